// Reads each fixture bitmap twice under Wine: with platform::loadBitmapResource,
// which textures are made from, and with GetPixel through a memory device
// context. Prints both, one line a row, for test_bitmap_read.py to compare
// with the pictures the fixtures were made from:
//   bitmap <id> <width>x<height>
//   getpixel <row> <colour> ...    (0x00BBGGRR, as GetPixel returns it)
//   read <row> <colour> ...
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "fixture_ids.h"
#include "platform.h"

namespace {

void printRow(const char* source, int row, const std::uint32_t* colours, int width) {
    std::printf("%s %d", source, row);
    for (int x = 0; x < width; ++x) std::printf(" %06x", static_cast<unsigned>(colours[x]));
    std::printf("\n");
}

bool report(int id) {
    platform::BitmapPixels pixels;
    if (!platform::loadBitmapResource(id, pixels)) {
        std::printf("bitmap %d missing\n", id);
        return false;
    }
    std::printf("bitmap %d %dx%d\n", id, pixels.width, pixels.height);
    HBITMAP bitmap = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    for (int y = 0; y < pixels.height; ++y) {
        std::vector<std::uint32_t> row(static_cast<std::size_t>(pixels.width));
        for (int x = 0; x < pixels.width; ++x) row[static_cast<std::size_t>(x)] = GetPixel(memory, x, y);
        printRow("getpixel", y, row.data(), pixels.width);
        printRow("read", y, &pixels.colours[static_cast<std::size_t>(y) * pixels.width], pixels.width);
    }
    SelectObject(memory, previous);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    DeleteObject(bitmap);
    return true;
}

}  // namespace

int main() {
    bool found = true;
    for (int id : {kPicture24Bit, kPicture8Bit, kPadded24Bit, kPadded8Bit}) found = report(id) && found;
    std::fflush(stdout);
    return found ? 0 : 1;
}
