// Built with a fragment shader that differs from the program's in one
// constant: the comparison with the reference, band or stars, must see the
// difference in every frame of VELMARIS_FAULT_FRAMES.
#include <gtest/gtest.h>

#include "aurora_scene_fixture.h"

namespace {

TEST_P(AuroraSceneTest, ChangedShaderFailsTheComparison) {
    const FrameComparison comparison = compareFrame(renderScene(GetParam()), renderReference(GetParam()));
    EXPECT_FALSE(matchesReference(comparison) && starsMatchReference(comparison))
        << "band mean " << comparison.bandMeanDifference << ", max " << comparison.bandMaxDifference << ", stars "
        << comparison.starShare << " against " << comparison.referenceStarShare << ", agreement "
        << comparison.starAgreement << ", bright star mismatch " << comparison.brightStarMismatch;
}

INSTANTIATE_TEST_SUITE_P(Frames, AuroraSceneTest, VELMARIS_FAULT_FRAMES);

}  // namespace
