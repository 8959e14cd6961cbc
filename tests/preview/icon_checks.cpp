/*
 * Reads back the big and small icons a window holds and compares them pixel by pixel with the
 * program's icon table. iconPixels copies an icon's colour bitmap out as top-down RGBA rows.
 * differingPixels counts the pixels that do not match the column-by-column table. checkProgramIcon
 * asks the window for each icon, checks its size and then its pixels.
 */
#include "icon_checks.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "checks.h"
#include "window_icon.h"

namespace iconchecks {
namespace {

// The icon's colour pixels as RGBA rows from the top; empty when it has none.
std::vector<unsigned char> iconPixels(HICON icon, int& width, int& height) {
    ICONINFO info{};
    // GetIconInfo creates copies of the icon's bitmaps that the caller owns, which is why both are
    // deleted below once they have been read.
    if (icon == nullptr || !GetIconInfo(icon, &info)) return {};
    BITMAP description{};
    GetObjectW(info.hbmColor, sizeof description, &description);
    width = description.bmWidth;
    height = description.bmHeight;
    BITMAPINFO request{};
    request.bmiHeader.biSize = sizeof request.bmiHeader;
    request.bmiHeader.biWidth = width;
    // A negative height asks for rows from the top, so row 0 of the result is the icon's top row.
    request.bmiHeader.biHeight = -height;
    request.bmiHeader.biPlanes = 1;
    request.bmiHeader.biBitCount = 32;
    request.bmiHeader.biCompression = BI_RGB;
    std::vector<unsigned char> bgra(static_cast<std::size_t>(width) * height * 4);
    HDC screen = GetDC(nullptr);
    // GetDIBits returns the number of rows it copied. Anything short of height leaves no usable
    // picture, so the result is then empty.
    const int rows = GetDIBits(screen, info.hbmColor, 0, height, bgra.data(), &request, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    if (rows != height) return {};
    // 32-bit DIB pixels are stored blue, green, red, alpha. Swapping bytes 0 and 2 of each pixel
    // gives RGBA.
    for (std::size_t i = 0; i < bgra.size(); i += 4) std::swap(bgra[i], bgra[i + 2]);
    return bgra;
}

int differingPixels(const std::vector<unsigned char>& rgba) {
    int differing = 0;
    for (int y = 0; y < kWindowIconSize; ++y) {
        for (int x = 0; x < kWindowIconSize; ++x) {
            // The table runs column by column with 64-pixel columns, so pixel x=1, y=0 is table
            // entry 64, while in rgba it is entry 1. A pixel counts once if any of its four bytes
            // differ, alpha included.
            const unsigned char* expected = &windowIconColumns[(static_cast<std::size_t>(x) * kWindowIconSize + y) * 4];
            const unsigned char* actual = &rgba[(static_cast<std::size_t>(y) * kWindowIconSize + x) * 4];
            differing += std::equal(expected, expected + 4, actual) ? 0 : 1;
        }
    }
    return differing;
}

}  // namespace

void checkProgramIcon(HWND window) {
    for (WPARAM which : {ICON_BIG, ICON_SMALL}) {
        const auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, which, 0));
        int width = 0;
        int height = 0;
        const std::vector<unsigned char> rgba = iconPixels(icon, width, height);
        // REQUIRE returns from the whole function, so a missing big icon also skips the check of
        // the small one.
        REQUIRE(!rgba.empty());
        // This is compared as text first so that a wrong size prints both sizes before REQUIRE
        // stops the check. differingPixels reads exactly kWindowIconSize squared pixels.
        CHECK_EQ(std::to_string(width) + "x" + std::to_string(height), "64x64");
        REQUIRE(width == kWindowIconSize && height == kWindowIconSize);
        CHECK_EQ(differingPixels(rgba), 0);
    }
}

}  // namespace iconchecks
