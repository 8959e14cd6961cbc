// The program's scene in a hidden window, rendered at chosen times and
// viewport sizes and read back, with the CPU reference of the same frames.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "aurora_reference.h"
#include "frame_comparison.h"

struct FrameCase {
    float time;
    int width;
    int height;
};

std::ostream& operator<<(std::ostream& out, const FrameCase& frame);

// Times from the first frame to a long run, at a landscape and a portrait size.
// The long run is no whole number of the textures' scroll periods (40 s and
// 50 s), so the scroll constants show in it.
inline constexpr FrameCase kFrameCases[] = {{0.0f, 640, 360}, {7.5f, 640, 360}, {1003.7f, 640, 360},
                                            {0.0f, 300, 400}, {7.5f, 300, 400}, {1003.7f, 300, 400}};

// The scene set up once in a hidden window, shared by every test of a suite.
class AuroraScene : public testing::Test {
protected:
    // Large enough for every frame case.
    static constexpr int kWindowWidth = 640;
    static constexpr int kWindowHeight = 400;

    // Opens the window, loads the entry points and runs setupScene once.
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    // One updateFrame at the case's time and size, read back from the back buffer.
    static Frame renderScene(const FrameCase& frame);
    static std::vector<aurora::AuroraPixel> renderReference(const FrameCase& frame);
    // Whether the scene's OpenGL is Mesa's llvmpipe, whose frames are held to
    // llvmpipeStarsMatchReference too.
    static bool drawnByLlvmpipe();
};

class AuroraSceneTest : public AuroraScene, public testing::WithParamInterface<FrameCase> {};
