/*
 * Reports the display as always on and watches nothing for it.
 */
#include "display_state.h"

void watchDisplayState(GLFWwindow*) {}

bool isDisplayOn() { return true; }
