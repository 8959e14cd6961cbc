/*
 * Starts the program at VELMARIS_PROGRAM with fork and execve, sending standard error to a
 * temporary file and standard output to another one (or to a pipe nobody reads). It then follows
 * the child by its pid. running() reaps it with WNOHANG and keeps the wait status in status_,
 * which exitCode, signal and the destructor rely on. The destructor kills a child that still runs
 * and removes both files.
 */
#include "program_run.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

extern char** environ;

double monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // For example, tv_sec 12 and tv_nsec 500000000 give 12.5.
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

namespace {

std::string temporaryFile(const char* kind) {
    // mkstemp swaps the six X's for a unique suffix and creates the file, so the child can later
    // open it without O_CREAT.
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
                       ProgramLaunch launch)
    : errorFile_(temporaryFile("stderr")), outputFile_(temporaryFile("stdout")) {
    std::vector<std::string> argumentStrings{VELMARIS_PROGRAM};
    argumentStrings.insert(argumentStrings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : argumentStrings) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> environmentStrings(environment);
    // The given entries are placed before the inherited ones, so a name in both appears first with
    // the given value.
    for (char** entry = environ; *entry != nullptr; ++entry) environmentStrings.emplace_back(*entry);
    std::vector<char*> envp;
    for (std::string& entry : environmentStrings) envp.push_back(entry.data());
    envp.push_back(nullptr);

    int outputPipe[2] = {-1, -1};
    // Without closedOutput, outputPipe[1] stays -1 and the child writes to the output file;
    // O_CLOEXEC does not reach the child's standard output, because dup2 clears it on the copy.
    if (launch.closedOutput && pipe2(outputPipe, O_CLOEXEC) == 0) {
        // Nobody reads: the reading end is closed before the program starts.
        close(outputPipe[0]);
    }
    const char* const outputPath = outputFile_.c_str();
    const char* const errorPath = errorFile_.c_str();
    started_ = monotonicSeconds();
    pid_ = fork();
    if (pid_ == 0) {
        // Only async-signal-safe calls until the program runs.
        const int output = outputPipe[1] >= 0 ? outputPipe[1] : open(outputPath, O_WRONLY | O_TRUNC);
        dup2(output, STDOUT_FILENO);
        dup2(open(errorPath, O_WRONLY | O_TRUNC), STDERR_FILENO);
        // Every signal as a shell leaves it for a program, whatever this test
        // process inherited: SIGPIPE must be able to end the program.
        struct sigaction defaultAction {};
        defaultAction.sa_handler = SIG_DFL;
        for (int number = 1; number < NSIG; ++number) sigaction(number, &defaultAction, nullptr);
        sigset_t blocked;
        sigemptyset(&blocked);
        if (launch.pendingSignal != 0) sigaddset(&blocked, launch.pendingSignal);
        // The mask is set as a whole, so only the pending signal stays blocked, and execve keeps
        // that mask.
        sigprocmask(SIG_SETMASK, &blocked, nullptr);
        // Stays pending through execve.
        if (launch.pendingSignal != 0) kill(getpid(), launch.pendingSignal);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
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
    // Once status_ is set, the child has been reaped, so waitpid is not called on that pid again.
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
        // WIFEXITED(-1) is false, so this and any later call return nothing.
        status_ = -1;
        return std::nullopt;
    }
    // A death by signal leaves WIFEXITED false and likewise gives nothing.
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
    // The condition is checked only while the program lives, so a run that has ended returns false
    // even if the condition now holds.
    while (monotonicSeconds() < deadline && running()) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

double ProgramRun::elapsed() const { return monotonicSeconds() - started_; }

double ProgramRun::processorSeconds() const {
    std::ifstream file("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), {});
    // The fields after the name, which ends with the last ')': utime and
    // stime are the 12th and 13th of them.
    std::istringstream fields(text.substr(text.rfind(')') + 1));
    std::string field;
    unsigned long long ticks = 0;
    for (int i = 1; i <= 13 && fields >> field; ++i) {
        if (i >= 12) ticks += std::stoull(field);
    }
    // For example, utime 150 and stime 50 ticks at a clock rate of 100 give 2.0 seconds.
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}
