/*
 * Starts a private Xvfb in a forked child and learns its display number through a close-on-exec
 * pipe whose write end is passed by -displayfd. The constructor blocks until a newline-terminated
 * number arrives, the pipe reports end of file, or the deadline passes; name_ stays empty
 * otherwise. end() sends SIGTERM, escalates to SIGKILL after kEndSeconds, and sets pid_ to -1, so
 * the destructor's call after an explicit end does nothing.
 */
#include "own_x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "program_run.h"

namespace {

// Xvfb ends within a moment of SIGTERM; one that does not is killed.
constexpr double kEndSeconds = 10.0;

}  // namespace

OwnXServer::OwnXServer(double seconds) {
    int numberPipe[2] = {-1, -1};
    if (pipe2(numberPipe, O_CLOEXEC) != 0) return;
    const std::string numberFd = std::to_string(numberPipe[1]);
    pid_ = fork();
    if (pid_ == 0) {
        // Only async-signal-safe calls until Xvfb runs.
        fcntl(numberPipe[1], F_SETFD, 0);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execlp("Xvfb", "Xvfb", "-displayfd", numberFd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        // If exec fails the child exits with 127, its write end closes, and the parent's read
        // returns 0, ending the wait early.
        _exit(127);
    }
    close(numberPipe[1]);
    // Xvfb writes its display number and a newline once it takes connections.
    std::string number;
    const double deadline = monotonicSeconds() + seconds;
    pollfd reading{numberPipe[0], POLLIN, 0};
    while (pid_ > 0 && number.find('\n') == std::string::npos) {
        const double left = deadline - monotonicSeconds();
        // The +1 keeps a remainder under a millisecond from becoming a zero timeout: 0.0004 s left
        // gives 1 ms.
        if (left <= 0 || poll(&reading, 1, static_cast<int>(left * 1000) + 1) <= 0) break;
        char buffer[16];
        const ssize_t count = read(numberPipe[0], buffer, sizeof(buffer));
        if (count <= 0) break;
        number.append(buffer, static_cast<std::size_t>(count));
    }
    close(numberPipe[0]);
    // For example, "3\n" gives ":3"; text without a newline leaves the name empty.
    if (number.find('\n') != std::string::npos) name_ = ":" + number.substr(0, number.find('\n'));
}

OwnXServer::~OwnXServer() { end(); }

void OwnXServer::end() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    const double deadline = monotonicSeconds() + kEndSeconds;
    while (waitpid(pid_, nullptr, WNOHANG) == 0) {
        if (monotonicSeconds() > deadline) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid_ = -1;
}
