// A window's picture read back, and the frame rate that -fps draws in its top
// left corner ("FPS: 29.9"), read from the pixels with the program's 5 x 7
// font, which this test knows as a table of bits of its own.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>

// A binary PPM's pixels.
struct Picture {
    int width = 0;
    int height = 0;
    std::string rgb;

    // The colour (0xRRGGBB) at a pixel.
    unsigned long at(int x, int y) const;
    // The rows from `top` down as a PPM of their own; given the whole
    // picture's size as the viewport, the reference keeps each row in its
    // place counted from the bottom.
    std::string rowsFrom(int top) const;
    // Pixels of exactly this colour in the rectangle.
    long count(unsigned long colour, int left, int top, int right, int bottom) const;
};

Picture pictureOf(const std::string& ppm);

// What the window shows now.
Picture pictureOfWindow(Display* display, Window window);

// The white text on the black box in the picture's top left corner, one
// character for each glyph cell, '?' for a cell that is no glyph of the font;
// empty without such a text.
std::string shownText(const Picture& picture);

// The figure of a shown text "FPS: <digits>.<digit>"; nothing while the text
// has no figure or is not of that form.
std::optional<double> shownFrameRate(const std::string& text);
