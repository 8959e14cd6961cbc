// A frame read back from OpenGL against the CPU reference of the same frame.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "aurora_reference.h"

// RGBA bytes of a width x height frame, rows from the bottom (as
// glReadPixels gives them).
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    const std::uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

struct FrameComparison {
    // Pixels compared with the reference's band colour: every pixel that the
    // star term does not visibly lift.
    long long bandPixels = 0;
    // Mean and largest absolute difference per channel of those pixels, in
    // levels of 1/255.
    double bandMeanDifference = 0.0;
    int bandMaxDifference = 0;
    // Share of all pixels that the star term lifts by at least one level in
    // every channel, on the GPU and in the reference.
    double starShare = 0.0;
    double referenceStarShare = 0.0;
    // Of the pixels lifted on the GPU, the share that the reference lifts
    // too: the same stars in the same places.
    double starAgreement = 0.0;
    // Of the stars lifted in both by at least kBrightStarLift levels in the
    // reference, where the twinkle shows, the share whose green differs from
    // the reference's by kBrightStarMismatchLevels or more.
    double brightStarMismatch = 0.0;
};

// Whether the star term has visibly lifted a pixel above the band colour:
// each channel is at least one level higher, all by about the same amount
// (rounding each channel apart lets the lifts differ by up to two levels),
// except channels cut short at full brightness.
constexpr int kStarLiftSpread = 2;
bool liftedAboveBand(int red, int green, int blue, const aurora::Rgb& band);

// The star term adds the same amount to all three channels, and the hash
// behind it takes the sine of large arguments, which GPU and CPU may evaluate
// differently on a few pixels: stars are compared as a population, the band
// pixel by pixel.
FrameComparison compareFrame(const Frame& frame, const std::vector<aurora::AuroraPixel>& reference);

// What a frame must meet: band pixels within kMaxMeanDifference on average
// and kMaxDifference each, the star population within kStarShareMargin of
// the reference's (relative). The program's frames, read back in-process or
// from the screen (under Wine, in a depth-24 host window, in the daemon's
// depth-32 window), differ from the reference by 0.008 to 0.010 levels on
// average and by 1 at most: the limits sit just above, so that the band's
// exponent misread by 2.5 % fails (its amplitude: 0.03 to 0.19 on average,
// depending on the frame's time; its base: 0.6 to 0.9).
constexpr double kMaxMeanDifference = 0.02;
constexpr int kMaxDifference = 2;
constexpr double kStarShareMargin = 0.15;
bool bandMatchesReference(const FrameComparison& comparison);
bool matchesReference(const FrameComparison& comparison);

// What the stars of a frame drawn by llvmpipe meet besides: nearly all of
// them where the reference has them (its sines agree with the CPU's on all
// but about 1 % of the star pixels), and nearly all of the bright ones as
// bright (about 6 to 12 % of them differ, from sines of large arguments).
// Each constant of the star hash or the twinkle breaks one or the other.
// Another correct OpenGL need not meet them: the hash scales its sine by
// 43758, so one step of a driver's sine moves a star. Only frames known to
// come from llvmpipe are held to them (see drawnByLlvmpipe).
constexpr double kMinStarAgreement = 0.975;
constexpr int kBrightStarLift = 6;
constexpr int kBrightStarMismatchLevels = 2;
constexpr double kMaxBrightStarMismatch = 0.18;
bool llvmpipeStarsMatchReference(const FrameComparison& comparison);

// Every figure, for messages.
std::ostream& operator<<(std::ostream& out, const FrameComparison& comparison);
