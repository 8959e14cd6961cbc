// An Xvfb of a test's own, for a test that ends the server under a running
// program. It is ended, if still running, when the object goes.
#pragma once

#include <sys/types.h>

#include <string>

class OwnXServer {
public:
    // Starts Xvfb (640 x 480, 24 bits) and waits up to `seconds` for it to
    // take connections.
    explicit OwnXServer(double seconds);
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;
    ~OwnXServer();

    // The display name (":N"); empty if the server did not start in time.
    const std::string& name() const { return name_; }
    // Ends the server, which closes every client's connection, and waits
    // for it to go (it removes its socket and lock files itself).
    void end();

private:
    pid_t pid_ = -1;
    std::string name_;
};
