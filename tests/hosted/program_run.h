// The real program started as a child process, ended when the object goes.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

class ProgramRun {
public:
    // `environment` entries ("NAME=value") are added to this process's own.
    ProgramRun(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {});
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
    // Seconds since the start.
    double elapsed() const;
    // Processor time (user and system, all threads) used so far, in seconds.
    double processorSeconds() const;

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::string errorFile_;
    double started_ = 0.0;
};

double monotonicSeconds();
