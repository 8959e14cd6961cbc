/*
 * A flag pairs each timeBeginPeriod with one timeEndPeriod, so at most one one-millisecond request
 * is outstanding.
 */
#include "system_timer.h"

#include <windows.h>
#include <mmsystem.h>

namespace {

constexpr UINT kTimerTickMilliseconds = 1;

bool held = false;

}  // namespace

void holdFineSystemTimer(bool hold) {
    if (hold == held) return;
    held = hold;
    if (hold) {
        timeBeginPeriod(kTimerTickMilliseconds);
    } else {
        timeEndPeriod(kTimerTickMilliseconds);
    }
}
