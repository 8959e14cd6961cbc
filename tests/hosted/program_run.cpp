#include "program_run.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

double monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

namespace {

std::string temporaryFile(const char* kind) {
    std::string name = std::string("/tmp/velmaris-hosted-") + kind + "-XXXXXX";
    const int handle = mkstemp(name.data());
    close(handle);
    return name;
}

std::string fileText(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

ProgramRun::ProgramRun(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                       StandardOutput standardOutput)
    : errorFile_(temporaryFile("stderr")), outputFile_(temporaryFile("stdout")) {
    std::vector<std::string> argumentStrings{VELMARIS_PROGRAM};
    argumentStrings.insert(argumentStrings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : argumentStrings) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> environmentStrings(environment);
    for (char** entry = environ; *entry != nullptr; ++entry) environmentStrings.emplace_back(*entry);
    std::vector<char*> envp;
    for (std::string& entry : environmentStrings) envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int outputPipe[2] = {-1, -1};
    if (standardOutput == StandardOutput::Closed && pipe2(outputPipe, O_CLOEXEC) == 0) {
        posix_spawn_file_actions_adddup2(&actions, outputPipe[1], STDOUT_FILENO);
        // Nobody reads: the reading end is closed before the program starts.
        close(outputPipe[0]);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile_.c_str(), O_WRONLY | O_TRUNC, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile_.c_str(), O_WRONLY | O_TRUNC, 0);
    // Every signal as a shell leaves it for a program, whatever this test
    // process inherited: SIGPIPE must be able to end the program.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigfillset(&defaults);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t unblocked;
    sigemptyset(&unblocked);
    posix_spawnattr_setsigmask(&attributes, &unblocked);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    started_ = monotonicSeconds();
    if (posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (outputPipe[1] >= 0) close(outputPipe[1]);
}

ProgramRun::~ProgramRun() {
    if (running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    unlink(errorFile_.c_str());
    unlink(outputFile_.c_str());
}

bool ProgramRun::running() {
    if (pid_ < 0 || status_) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = status;
        return false;
    }
    return true;
}

std::optional<int> ProgramRun::exitCode(double seconds) {
    const double deadline = monotonicSeconds() + seconds;
    while (running() && monotonicSeconds() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        status_ = -1;
        return std::nullopt;
    }
    if (!status_ || !WIFEXITED(*status_)) return std::nullopt;
    return WEXITSTATUS(*status_);
}

void ProgramRun::signal(int number) {
    if (running()) kill(pid_, number);
}

std::string ProgramRun::errorOutput() const { return fileText(errorFile_); }

std::string ProgramRun::output() const { return fileText(outputFile_); }

bool ProgramRun::waitFor(const std::function<bool()>& condition, double seconds) {
    const double deadline = monotonicSeconds() + seconds;
    while (monotonicSeconds() < deadline && running()) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

double ProgramRun::elapsed() const { return monotonicSeconds() - started_; }
