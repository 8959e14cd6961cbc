// The program ends the process with exit code 0 where it cannot go on (no
// window, for one). A test that runs the program's start-up in its own
// process turns such an end into a failure: it calls failEarlyEnds before
// the start-up and testsFinished when its tests are done.
#pragma once

void failEarlyEnds();
void testsFinished();
