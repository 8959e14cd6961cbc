// Windows ends a wait only on a tick of its system timer, 1/64 s apart unless
// a program asks for finer ones: too coarse to start frames 1/60 s apart,
// where a wait for the next frame would end as much as a tick late. A
// full-screen run asks for ticks a millisecond apart while it draws.
#pragma once

void requestFineSystemTimer();
// Gives back what requestFineSystemTimer asked for.
void releaseFineSystemTimer();
