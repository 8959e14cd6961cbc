// Checks of the icons a window received through glfwSetWindowIcon.
#pragma once

#include <windows.h>

namespace iconchecks {

// Both the big and the small icon of `window` are the program's 64 x 64
// icon: every pixel, alpha included, row y and column x being entry
// x * 64 + y of the column-by-column table.
void checkProgramIcon(HWND window);

}  // namespace iconchecks
