/*
 * Reads a picture back as packed RGB pixels and recovers the white-on-black text in its top left
 * corner by matching scaled 5 x 7 glyph cells against a bitmap table, then parses a "FPS: d.d"
 * figure from that text. shownText finds the first glyph's corner and the scale, cellRows reads
 * each cell block by block through litBlock, and characterOf names it. Picture stores rows top to
 * bottom, three bytes a pixel, read through at and count.
 */
#include "frame_rate_picture.h"

#include <array>
#include <cctype>
#include <iterator>
#include <optional>
#include <sstream>

#include "window_state.h"

namespace {

constexpr unsigned long kWhite = 0xffffff;
constexpr unsigned long kBlack = 0x000000;
constexpr int kColumns = 5;
constexpr int kRows = 7;
// A glyph's cell: its columns and one blank column after them.
constexpr int kCellColumns = kColumns + 1;

// Each row of a glyph, the leftmost column as the highest of five bits.
struct Glyph {
    char character;
    std::array<unsigned char, kRows> rows;
};

constexpr Glyph kFont[] = {
    {' ', {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}}, {'0', {0x0e, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0e}},
    {'1', {0x04, 0x0c, 0x04, 0x04, 0x04, 0x04, 0x0e}}, {'2', {0x0e, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1f}},
    {'3', {0x1f, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0e}}, {'4', {0x02, 0x06, 0x0a, 0x12, 0x1f, 0x02, 0x02}},
    {'5', {0x1f, 0x10, 0x1e, 0x01, 0x01, 0x11, 0x0e}}, {'6', {0x06, 0x08, 0x10, 0x1e, 0x11, 0x11, 0x0e}},
    {'7', {0x1f, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}}, {'8', {0x0e, 0x11, 0x11, 0x0e, 0x11, 0x11, 0x0e}},
    {'9', {0x0e, 0x11, 0x11, 0x0f, 0x01, 0x02, 0x0c}}, {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0c, 0x0c}},
    {':', {0x00, 0x0c, 0x0c, 0x00, 0x0c, 0x0c, 0x00}}, {'F', {0x1f, 0x10, 0x10, 0x1e, 0x10, 0x10, 0x10}},
    {'P', {0x1e, 0x11, 0x11, 0x1e, 0x10, 0x10, 0x10}}, {'S', {0x0f, 0x10, 0x10, 0x0e, 0x01, 0x01, 0x1e}},
};

// The colour of a `scale` x `scale` block of the font's pixels when all of
// it is white or all of it black.
std::optional<bool> litBlock(const Picture& picture, int left, int top, int scale) {
    const unsigned long colour = picture.at(left, top);
    if (colour != kWhite && colour != kBlack) return std::nullopt;
    // The whole block must be that one colour: at scale 2, all four pixels.
    if (picture.count(colour, left, top, left + scale, top + scale) != static_cast<long>(scale) * scale) {
        return std::nullopt;
    }
    return colour == kWhite;
}

// A cell's rows of bits; nothing when the cell leaves the picture or the
// black box, or its blank column is not blank.
std::optional<std::array<unsigned char, kRows>> cellRows(const Picture& picture, int left, int top, int scale) {
    // Bounds are checked before any pixel is read: at scale 2 a cell needs 12 pixels of width and
    // 14 of height from its corner.
    if (left + kCellColumns * scale > picture.width || top + kRows * scale > picture.height) return std::nullopt;
    std::array<unsigned char, kRows> rows{};
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kCellColumns; ++column) {
            const std::optional<bool> lit = litBlock(picture, left + column * scale, top + row * scale, scale);
            // A lit sixth column means the cell is no glyph followed by its gap, which ends the
            // text in shownText.
            if (!lit || (column == kColumns && *lit)) return std::nullopt;
            // Column 0 sets bit 4 (0x10), column 4 sets bit 0, matching the font table's rows.
            if (column < kColumns && *lit) rows[row] |= static_cast<unsigned char>(1 << (kColumns - 1 - column));
        }
    }
    return rows;
}

char characterOf(const std::array<unsigned char, kRows>& rows) {
    for (const Glyph& glyph : kFont) {
        if (glyph.rows == rows) return glyph.character;
    }
    return '?';
}

}  // namespace

unsigned long Picture::at(int x, int y) const {
    // Row-major offset: pixel (2, 1) in a picture 10 wide starts at byte (1 * 10 + 2) * 3 = 36.
    const std::size_t offset = (static_cast<std::size_t>(y) * width + x) * 3;
    return static_cast<unsigned long>(static_cast<unsigned char>(rgb[offset])) << 16 |
           static_cast<unsigned long>(static_cast<unsigned char>(rgb[offset + 1])) << 8 |
           static_cast<unsigned char>(rgb[offset + 2]);
}

std::string Picture::rowsFrom(int top) const {
    std::ostringstream out;
    // Skips `top` whole rows of bytes and shrinks the stated height to match.
    out << "P6\n" << width << " " << height - top << "\n255\n" << rgb.substr(static_cast<std::size_t>(top) * width * 3);
    return out.str();
}

long Picture::count(unsigned long colour, int left, int top, int right, int bottom) const {
    long found = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) found += at(x, y) == colour;
    }
    return found;
}

Picture pictureOf(const std::string& ppm) {
    std::istringstream in(ppm);
    std::string magic;
    int maxValue = 0;
    Picture picture;
    in >> magic >> picture.width >> picture.height >> maxValue;
    // Consumes the single whitespace byte after the maximum value; without it that byte would open
    // rgb and shift every channel by one.
    in.get();
    picture.rgb.assign(std::istreambuf_iterator<char>(in), {});
    return picture;
}

Picture pictureOfWindow(Display* display, Window window) {
    int width = 0;
    int height = 0;
    return pictureOf(windowPicture(display, window, width, height));
}

std::string shownText(const Picture& picture) {
    // The text's first white pixel, within the black and white pixels that
    // run from the left edge: the top left corner of the first glyph, "F",
    // whose top row is lit across.
    int originX = -1;
    int originY = -1;
    // The inner loop stops at the first non-black pixel of a row, so a white pixel counts only
    // when nothing but black lies between it and the left edge.
    for (int y = 0; y < picture.height && originX < 0; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const unsigned long colour = picture.at(x, y);
            if (colour == kWhite) {
                originX = x;
                originY = y;
            }
            if (colour != kBlack) break;
        }
    }
    if (originX < 0) return "";
    int run = 0;
    while (originX + run < picture.width && picture.at(originX + run, originY) == kWhite) ++run;
    // The first glyph's top row is five lit columns, so the white run is five times the scale: a
    // run of 10 gives scale 2; any other length means no text.
    if (run % kColumns != 0) return "";
    const int scale = run / kColumns;

    std::string text;
    // Steps one cell (six columns times the scale) at a time until a cell leaves the picture or
    // fails its checks.
    for (int left = originX;; left += kCellColumns * scale) {
        const std::optional<std::array<unsigned char, kRows>> rows = cellRows(picture, left, originY, scale);
        if (!rows) break;
        text += characterOf(*rows);
    }
    // Blank cells of the black box read as spaces; an all-space text gives npos + 1 = 0 and is
    // cleared to empty.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::optional<double> shownFrameRate(const std::string& text) {
    const std::string prefix = "FPS: ";
    // rfind at position 0 only tests whether the text starts with the prefix.
    if (text.rfind(prefix, 0) != 0) return std::nullopt;
    const std::string figure = text.substr(prefix.size());
    const std::size_t point = figure.find('.');
    // Needs at least one digit before the point and exactly one after it: in "29.9" the point is
    // at 2 and 2 + 2 equals the size 4.
    if (point == 0 || point == std::string::npos || point + 2 != figure.size()) return std::nullopt;
    for (std::size_t i = 0; i < figure.size(); ++i) {
        if (i != point && !std::isdigit(static_cast<unsigned char>(figure[i]))) return std::nullopt;
    }
    return std::stod(figure);
}
