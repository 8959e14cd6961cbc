// The scene as OpenGL draws it (llvmpipe on Xvfb) against the CPU reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "aurora_scene_fixture.h"

namespace {

bool lifted(const std::uint8_t* pixel, const aurora::AuroraPixel& expected) {
    return liftedAboveBand(pixel[0], pixel[1], pixel[2], expected.band);
}

// The band's height weight y: 1 at mid-height, 0 at the top and bottom.
float middleWeight(int row, int height) { return 1.0f - std::fabs(2.0f * (row + 0.5f) / height - 1.0f); }

TEST_P(AuroraSceneTest, MatchesTheReference) {
    const FrameComparison comparison = compareFrame(renderScene(GetParam()), renderReference(GetParam()));
    EXPECT_LE(comparison.bandMeanDifference, kMaxMeanDifference);
    EXPECT_LE(comparison.bandMaxDifference, kMaxDifference);
    EXPECT_NEAR(comparison.starShare, comparison.referenceStarShare,
                kStarShareMargin * comparison.referenceStarShare);
    EXPECT_GT(comparison.bandPixels, GetParam().width * GetParam().height * 9 / 10);
    EXPECT_TRUE(matchesReference(comparison));
    RecordProperty("band_mean_difference", std::to_string(comparison.bandMeanDifference));
    RecordProperty("band_max_difference", comparison.bandMaxDifference);
    RecordProperty("star_share", std::to_string(comparison.starShare));
    RecordProperty("reference_star_share", std::to_string(comparison.referenceStarShare));
}

// The gl tests run on Xvfb with Mesa's llvmpipe; another OpenGL
// fails this test without a fault of the program's.
TEST_P(AuroraSceneTest, LlvmpipeDrawsTheReferenceStarsPixelByPixel) {
    ASSERT_TRUE(drawnByLlvmpipe()) << "the star figures pixel by pixel are llvmpipe's";
    const FrameComparison comparison = compareFrame(renderScene(GetParam()), renderReference(GetParam()));
    EXPECT_GE(comparison.starAgreement, kMinStarAgreement);
    EXPECT_LE(comparison.brightStarMismatch, kMaxBrightStarMismatch);
    EXPECT_TRUE(llvmpipeStarsMatchReference(comparison));
    RecordProperty("star_agreement", std::to_string(comparison.starAgreement));
    RecordProperty("bright_star_mismatch", std::to_string(comparison.brightStarMismatch));
}

// Where no star adds light the band's blue is twice its red (x v against
// 0.5 x v): in 8-bit levels blue - 2 red is -1, 0 or 1 after rounding. A star
// too faint to lift a pixel by a whole level can still round red up and blue
// not, which gives -2 on a few pixels.
TEST_P(AuroraSceneTest, BlueIsTwiceRedWhereNoStarAddsLight) {
    const Frame frame = renderScene(GetParam());
    const std::vector<aurora::AuroraPixel> reference = renderReference(GetParam());
    long long checked = 0;
    long long twice = 0;
    for (std::size_t i = 0; i < reference.size(); ++i) {
        const std::uint8_t* pixel = &frame.rgba[i * 4];
        if (lifted(pixel, reference[i])) continue;
        const int difference = pixel[2] - 2 * pixel[0];
        ASSERT_GE(difference, -2) << "pixel " << i % frame.width << ", " << i / frame.width;
        ASSERT_LE(difference, 1) << "pixel " << i % frame.width << ", " << i / frame.width;
        if (difference >= -1) ++twice;
        ++checked;
    }
    EXPECT_GT(checked, static_cast<long long>(reference.size()) * 9 / 10);
    EXPECT_GE(twice, checked - checked / 200);
}

// At the left edge the band colour is (0.5, y, 1) times v, at the right edge
// (0.125, y, 0.25) times v: blue over green is x / y with x = 1 - 0.75 uv.x.
TEST_P(AuroraSceneTest, EdgeColumnsCarryTheLeftAndRightWeights) {
    const FrameCase& size = GetParam();
    const Frame frame = renderScene(size);
    const std::vector<aurora::AuroraPixel> reference = renderReference(size);
    int checked = 0;
    for (int column : {0, size.width - 1}) {
        const float across = 1.0f - 0.75f * (column + 0.5f) / size.width;
        for (int row = 0; row < size.height; ++row) {
            const std::uint8_t* pixel = frame.pixel(column, row);
            const aurora::AuroraPixel& expected = reference[static_cast<std::size_t>(row) * size.width + column];
            if (pixel[1] < 64 || lifted(pixel, expected)) continue;
            const float bandValue = pixel[1] / middleWeight(row, size.height);
            EXPECT_NEAR(pixel[2], across * bandValue, 3.0f) << "column " << column << ", row " << row;
            EXPECT_NEAR(pixel[0], 0.5f * across * bandValue, 3.0f) << "column " << column << ", row " << row;
            ++checked;
        }
    }
    EXPECT_GT(checked, size.height / 4);
}

// Where the distorted middle height is reached the band's value is 1 for
// every exponent: in each column the brightest pixel's green is close to
// y x 255.
TEST_P(AuroraSceneTest, BandReachesFullStrengthAtItsMiddle) {
    const FrameCase& size = GetParam();
    const Frame frame = renderScene(size);
    const std::vector<aurora::AuroraPixel> reference = renderReference(size);
    int fullColumns = 0;
    for (int column = 0; column < size.width; ++column) {
        float strongest = 0.0f;
        for (int row = size.height / 4; row < size.height * 3 / 4; ++row) {
            const std::uint8_t* pixel = frame.pixel(column, row);
            if (lifted(pixel, reference[static_cast<std::size_t>(row) * size.width + column])) continue;
            strongest = std::max(strongest, pixel[1] / (255.0f * middleWeight(row, size.height)));
        }
        if (strongest >= 0.95f) ++fullColumns;
    }
    EXPECT_GT(fullColumns, size.width * 9 / 10);
}

// The share of dark-sky pixels that a star lifts by a level or more, from the
// star formula alone, for a hash that spreads r.x and r.y evenly over 0 to 1
// (which holds whatever the precision of the GPU's sine): a star lifts a
// pixel where the band is 0 when mix(r.x, w, 0.04)^70 reaches half a level,
// that is where r.x >= (threshold - 0.04 w) / 0.96 with
// w = (0.5 sin((2.5 t + 60) r.y) + 0.5) r.y^4; averaged over r.y.
double formulaDarkSkyStarShare(float time) {
    const double threshold = std::pow(0.5 / 255.0, 1.0 / 70.0);
    constexpr int kSteps = 100000;
    double share = 0.0;
    for (int i = 0; i < kSteps; ++i) {
        const double hashY = (i + 0.5) / kSteps;
        const double twinkle = (0.5 * std::sin((2.5 * time + 60.0) * hashY) + 0.5) * std::pow(hashY, 4.0);
        share += std::clamp(1.0 - (threshold - 0.04 * twinkle) / 0.96, 0.0, 1.0);
    }
    return share / kSteps;
}

// A star count of the GPU's own frame against the formula: no pixel need
// agree with the CPU's sines for this.
TEST_P(AuroraSceneTest, DarkSkyHoldsTheFormulasShareOfStars) {
    const Frame frame = renderScene(GetParam());
    const std::vector<aurora::AuroraPixel> reference = renderReference(GetParam());
    long long dark = 0;
    long long lifted = 0;
    for (std::size_t i = 0; i < reference.size(); ++i) {
        const aurora::Rgb& band = reference[i].band;
        if (std::max({band.red, band.green, band.blue}) > 1e-4f) continue;
        ++dark;
        const std::uint8_t* pixel = &frame.rgba[i * 4];
        if (pixel[0] >= 1 && pixel[0] == pixel[1] && pixel[1] == pixel[2]) ++lifted;
    }
    ASSERT_GT(dark, static_cast<long long>(reference.size()) / 50) << "the band leaves dark sky";
    const double expected = formulaDarkSkyStarShare(GetParam().time);
    // Four standard deviations of a count of `dark` pixels.
    const double margin = 4.0 * std::sqrt(expected * (1.0 - expected) / static_cast<double>(dark));
    EXPECT_NEAR(static_cast<double>(lifted) / static_cast<double>(dark), expected, margin)
        << dark << " dark pixels";
    RecordProperty("dark_sky_star_share", std::to_string(static_cast<double>(lifted) / static_cast<double>(dark)));
    RecordProperty("formula_dark_sky_star_share", std::to_string(expected));
}

INSTANTIATE_TEST_SUITE_P(Frames, AuroraSceneTest, testing::ValuesIn(kFrameCases));

}  // namespace
