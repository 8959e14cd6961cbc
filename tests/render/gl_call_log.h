// Makes the order of OpenGL calls observable: while a log lives, the entry
// points it watches (process-wide function pointers) go through recording
// shims that note the call's name and pass it on to OpenGL.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace gl_call_log {

// The names noted so far, shared by every shim; one log at a time.
std::vector<std::string>& noted();

template <auto* Entry>
struct Shim;

template <typename Result, typename... Args, Result (**Entry)(Args...)>
struct Shim<Entry> {
    static inline Result (*real)(Args...) = nullptr;
    static inline const char* name = nullptr;

    static Result call(Args... args) {
        noted().emplace_back(name);
        return real(args...);
    }
};

}  // namespace gl_call_log

class GLCallLog {
public:
    GLCallLog();
    ~GLCallLog();
    GLCallLog(const GLCallLog&) = delete;
    GLCallLog& operator=(const GLCallLog&) = delete;

    // Records every call of *Entry under `name` until the log ends.
    template <auto* Entry>
    void watch(const char* name) {
        using Shim = gl_call_log::Shim<Entry>;
        Shim::real = *Entry;
        Shim::name = name;
        *Entry = &Shim::call;
        restorers.push_back([] { *Entry = Shim::real; });
    }

    // Notes something that is not an OpenGL call, in its place among them.
    void mark(const std::string& what);
    const std::vector<std::string>& calls() const;

private:
    std::vector<std::function<void()>> restorers;
};
