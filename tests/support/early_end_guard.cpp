/*
 * Registers an exit handler that turns any exit before testsFinished into exit code 1.
 */
#include "early_end_guard.h"

#include <cstdlib>

namespace {

bool finished = false;

void exitWithFailureUnlessFinished() {
    if (!finished) std::_Exit(1);
}

}  // namespace

void failEarlyEnds() { std::atexit(exitWithFailureUnlessFinished); }

void testsFinished() { finished = true; }
