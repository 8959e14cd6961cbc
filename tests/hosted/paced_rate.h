// What the rates of a run paced at one frame per delay keep to: the rate of
// the frames the X server receives, and the figure that -fps shows.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "frame_rate_picture.h"

// The band of the rate that FrameCounter::rateOfNextFrames measures over two
// seconds or more of frames that are cheap next to the delay (a small window,
// a delay of 100 ms or more), as shares of one frame per delay:
// - at most 1.1: frames start a delay apart or more, and only the X server's
//   handling of the first and the last one can move their times, by far less
//   than a tenth of two seconds;
// - at least 0.8: a frame may start late by the time the program waits for
//   a processor and draws, on a loaded machine up to a quarter of the delay
//   (1 / 1.25 = 0.8), but no wait may be longer than the delay.
constexpr double kLeastPacedRate = 0.8;
constexpr double kMostPacedRate = 1.1;

inline testing::AssertionResult isPacedRate(double framesPerSecond, double delaySeconds,
                                            double leastShare = kLeastPacedRate) {
    const double share = framesPerSecond * delaySeconds;
    if (share >= leastShare && share <= kMostPacedRate) return testing::AssertionSuccess();
    return testing::AssertionFailure() << framesPerSecond << " frames per second, " << share
                                       << " frames per delay of " << delaySeconds << " s";
}

// The most that -fps may show at a delay: the figure is counted by the
// program's own clock from frame start to frame start, never above one frame
// per delay but for the rounding to one decimal.
inline double mostShownRate(double delaySeconds) { return 1.0 / delaySeconds + 0.05; }

// The figure of a run at its rate: at most mostShownRate, at least the least
// paced rate.
inline testing::AssertionResult showsPacedRate(const std::string& text, double delaySeconds) {
    const std::optional<double> figure = shownFrameRate(text);
    if (figure && *figure * delaySeconds >= kLeastPacedRate && *figure <= mostShownRate(delaySeconds)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "the picture shows \"" << text << "\" at a delay of " << delaySeconds
                                       << " s";
}
