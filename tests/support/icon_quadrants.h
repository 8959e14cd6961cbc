#pragma once

// What the program's icon shows, as a viewer names it: a monitor whose
// screen has four coloured quadrants, red top left, green top right, blue
// bottom left and yellow bottom right. The exact shades are the icon's own.
#include <string>

namespace iconquadrants {

struct Spot {
    int x, y;  // in 64ths of the icon's side
    const char* colour;
};

inline constexpr Spot kSpots[] = {{18, 18, "red"}, {45, 18, "green"}, {18, 34, "blue"}, {45, 34, "yellow"}};

// The primary or yellow colour an RGB pixel shows: each channel counts when
// it is above half its range.
inline std::string colourName(const unsigned char* rgb) {
    const bool red = rgb[0] > 128, green = rgb[1] > 128, blue = rgb[2] > 128;
    if (red && green && !blue) return "yellow";
    if (red && !green && !blue) return "red";
    if (green && !red && !blue) return "green";
    if (blue && !red && !green) return "blue";
    return "other";
}

}  // namespace iconquadrants
