// The real program started as a child process, ended when the object goes.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct ProgramLaunch {
    // Standard output a pipe whose reading end is closed before the
    // program starts, instead of kept for output().
    bool closedOutput = false;
    // A signal sent before the program runs any code of its own: blocked
    // when it starts, sent at once, it arrives when the program unblocks it.
    int pendingSignal = 0;
};

class ProgramRun {
public:
    // `environment` entries ("NAME=value") are added to this process's own.
    ProgramRun(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {},
               ProgramLaunch launch = {});
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;
    ~ProgramRun();

    // The exit code once the process has ended normally within `seconds`;
    // nothing if it is still running then (it is killed) or died by a signal.
    std::optional<int> exitCode(double seconds);
    bool running();
    void signal(int number);
    // What the program wrote on standard error so far.
    std::string errorOutput() const;
    // What the program wrote on standard output so far.
    std::string output() const;
    // Checks `condition` until it holds (true), or until the program has
    // ended or `seconds` have passed (false).
    bool waitFor(const std::function<bool()>& condition, double seconds);
    // Seconds since the start.
    double elapsed() const;
    // Processor time (user and system, all threads) used so far, in seconds.
    double processorSeconds() const;

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::string errorFile_;
    std::string outputFile_;
    double started_ = 0.0;
};

double monotonicSeconds();
