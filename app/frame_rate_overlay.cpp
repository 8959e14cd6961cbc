/*
 * Draws the frame-rate box by clearing scissored rectangles. It clears a black box, then makes one
 * white fill for each horizontal run of lit pixels in each glyph of a built-in 5 by 7 font. draw
 * counts frames and works out the rate again once at least a second has passed since the last
 * count began. Before the first rate, the text is the label alone. The clear colour is left white,
 * and the scissor test is switched off again at the end.
 */
#include "frame_rate_overlay.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "gl_api.h"

namespace {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
constexpr int kGlyphAdvance = kGlyphWidth + 1;
// Padding around the text, in font pixels before scaling.
constexpr int kPadding = 2;
// Every this many rows of the surface make the letters one pixel larger.
constexpr int kRowsPerScale = 360;
constexpr double kUpdateSeconds = 1.0;

struct Glyph {
    char character;
    std::array<const char*, kGlyphHeight> rows;
};

constexpr Glyph kGlyphs[] = {
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
    {':', {"     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
};

const Glyph* glyphOf(char character) {
    for (const Glyph& glyph : kGlyphs) {
        if (glyph.character == character) return &glyph;
    }
    return nullptr;
}

// Fills a rectangle given from the top left of the surface.
void fill(int surfaceHeight, int left, int top, int width, int height) {
    // The scissor counts rows from the bottom of the surface. For example, a box at top 2 with
    // height 11 on a 720-row surface starts at row 720 - 2 - 11 = 707.
    glScissor(left, surfaceHeight - top - height, width, height);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Each row of a glyph as runs of lit pixels, one fill per run.
void drawGlyph(const Glyph& glyph, int surfaceHeight, int left, int top, int scale) {
    for (int row = 0; row < kGlyphHeight; ++row) {
        const std::string_view pixels = glyph.rows[row];
        for (int column = 0; column < kGlyphWidth;) {
            if (pixels[column] != '#') {
                ++column;
                continue;
            }
            int end = column;
            while (end < kGlyphWidth && pixels[end] == '#') ++end;
            fill(surfaceHeight, left + column * scale, top + row * scale, (end - column) * scale, scale);
            column = end;
        }
    }
}

}  // namespace

void FrameRateOverlay::draw(double seconds, int height) {
    // A span of the count starts with a frame and counts the frames after it.
    if (countStart_ < 0.0) {
        countStart_ = seconds;
    } else {
        ++framesCounted_;
    }
    if (seconds - countStart_ >= kUpdateSeconds) {
        // For example, 30 frames counted over 1.02 s give 29.4.
        framesPerSecond_ = framesCounted_ / (seconds - countStart_);
        countStart_ = seconds;
        framesCounted_ = 0;
    }

    // The label shows alone until the first rate is known, which takes at least a second of
    // frames.
    char text[32] = "FPS:";
    if (framesPerSecond_ >= 0.0) std::snprintf(text, sizeof(text), "FPS: %.1f", framesPerSecond_);
    // For example, 1080 rows give scale 3, and any height under 720 gives scale 1.
    const int scale = std::max(1, height / kRowsPerScale);
    const int length = static_cast<int>(std::string_view(text).size());
    // The last glyph's trailing gap is left out. "FPS: 29.9" has 9 characters, so at scale 1 the
    // box is 4 + 54 - 1 = 57 pixels wide.
    const int boxWidth = (2 * kPadding + length * kGlyphAdvance - 1) * scale;
    const int boxHeight = (2 * kPadding + kGlyphHeight) * scale;

    glEnable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    fill(height, 0, 0, boxWidth, boxHeight);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    for (int i = 0; i < length; ++i) {
        // The blank and any character without a glyph are skipped, so the black box shows through
        // there.
        if (const Glyph* glyph = glyphOf(text[i])) {
            drawGlyph(*glyph, height, (kPadding + i * kGlyphAdvance) * scale, kPadding * scale, scale);
        }
    }
    glDisable(GL_SCISSOR_TEST);
}
