/*
 * Checks the program's window icon data. iconRowsFromColumns turns a square of RGBA pixels stored
 * column by column into one stored row by row. The built-in windowIconColumns, once turned, shows
 * opaque quadrant colours at the spots listed by iconquadrants::kSpots, with transparent corners.
 */
#include <gtest/gtest.h>

#include "../support/icon_quadrants.h"
#include "window_icon.h"

namespace {

// Pixel (x, y) of row-major data starts (y * kWindowIconSize + x) * 4 bytes in; with a size of 64,
// pixel (2, 1) starts at byte 264.
const unsigned char* rowsPixel(const std::vector<unsigned char>& rows, int x, int y) {
    return &rows[(static_cast<std::size_t>(y) * kWindowIconSize + x) * 4];
}

TEST(WindowIcon, TransposesColumnsIntoRows) {
    // Column x, row y holds (x, y, x + y, 255).
    std::vector<unsigned char> columns(kWindowIconSize * kWindowIconSize * 4);
    for (int x = 0; x < kWindowIconSize; ++x) {
        for (int y = 0; y < kWindowIconSize; ++y) {
            // Column-major: column x comes first, so the same pixel sits at (x * kWindowIconSize +
            // y) * 4.
            unsigned char* p = &columns[(static_cast<std::size_t>(x) * kWindowIconSize + y) * 4];
            p[0] = static_cast<unsigned char>(x);
            p[1] = static_cast<unsigned char>(y);
            p[2] = static_cast<unsigned char>(x + y);
            p[3] = 255;
        }
    }
    const std::vector<unsigned char> rows = iconRowsFromColumns(columns.data(), kWindowIconSize);
    ASSERT_EQ(rows.size(), columns.size());
    for (int y = 0; y < kWindowIconSize; ++y) {
        for (int x = 0; x < kWindowIconSize; ++x) {
            const unsigned char* p = rowsPixel(rows, x, y);
            ASSERT_EQ(p[0], x);
            ASSERT_EQ(p[1], y);
            // x + y can pass 255, so the expected blue is cast to wrap the same way it did when it
            // was stored.
            ASSERT_EQ(p[2], static_cast<unsigned char>(x + y));
        }
    }
}

TEST(WindowIcon, ShowsAMonitorWithFourQuadrantsOnATransparentBackground) {
    const std::vector<unsigned char> rows = iconRowsFromColumns(windowIconColumns, kWindowIconSize);
    EXPECT_EQ(rowsPixel(rows, 0, 0)[3], 0) << "corner is transparent";
    EXPECT_EQ(rowsPixel(rows, 63, 63)[3], 0) << "corner is transparent";
    for (const iconquadrants::Spot& spot : iconquadrants::kSpots) {
        const unsigned char* p = rowsPixel(rows, spot.x, spot.y);
        EXPECT_EQ(p[3], 255);
        EXPECT_EQ(iconquadrants::colourName(p), spot.colour) << spot.x << "," << spot.y;
    }
    const unsigned char* frame = rowsPixel(rows, 6, 8);
    EXPECT_EQ(frame[3], 255);
    EXPECT_GT(frame[2], frame[0]) << "the monitor's frame is light blue";
}

}  // namespace
