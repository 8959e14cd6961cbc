#include "system_timer.h"

#include <windows.h>
#include <mmsystem.h>

namespace {

constexpr UINT kTimerTickMilliseconds = 1;

}  // namespace

void requestFineSystemTimer() { timeBeginPeriod(kTimerTickMilliseconds); }

void releaseFineSystemTimer() { timeEndPeriod(kTimerTickMilliseconds); }
