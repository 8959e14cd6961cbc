// Windows ends a wait only on a tick of its system timer, 1/64 s apart unless
// a program asks for finer ones: too coarse to start frames 1/60 s apart,
// where a wait for the next frame would end as much as a tick late. A
// full-screen run holds ticks a millisecond apart while it draws. Before
// Windows 10 (2004) finer ticks are the whole system's and cost power, so
// the run gives them back while the display is off and when it ends.
#pragma once

// Asks for ticks a millisecond apart, or gives them back; asking for them
// while holding them changes nothing.
void holdFineSystemTimer(bool hold);
