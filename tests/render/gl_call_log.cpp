/*
 * Construction empties the shared name list that every shim appends to.
 */
#include "gl_call_log.h"

std::vector<std::string>& gl_call_log::noted() {
    static std::vector<std::string> names;
    return names;
}

GLCallLog::GLCallLog() { gl_call_log::noted().clear(); }

GLCallLog::~GLCallLog() {
    // Destruction undoes the pointer swaps newest first, so each entry point gets its real
    // function back.
    for (auto restore = restorers.rbegin(); restore != restorers.rend(); ++restore) (*restore)();
}

void GLCallLog::mark(const std::string& what) { gl_call_log::noted().push_back(what); }

const std::vector<std::string>& GLCallLog::calls() const { return gl_call_log::noted(); }
