// The program's scene drawn with noise textures whose samples are known,
// read back at the pixels worked out by hand from the shader's formula.
#include <gtest/gtest.h>

#include "aurora_scene_fixture.h"
#include "gl_api.h"
#include "hand_computed_frames.h"

namespace {

// Rounding to 8 bits, and the GPU's own float arithmetic.
constexpr float kLevelTolerance = 1.5f;

class HandComputedFrameTest : public AuroraScene {
protected:
    // The texture that updateFrame left bound on `unit`.
    static GLuint boundTexture(GLenum unit) {
        glActiveTexture(unit);
        GLint texture = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        return static_cast<GLuint>(texture);
    }

    static void fill(GLuint texture, NoiseFill fill, int side) {
        glBindTexture(GL_TEXTURE_2D, texture);
        const std::vector<float> texels = noiseTexels(fill, side);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, side, side, GL_RGBA, GL_FLOAT, texels.data());
    }
};

TEST_F(HandComputedFrameTest, PictureGivesTheHandValues) {
    for (const HandFrame& hand : kHandFrames) {
        SCOPED_TRACE(hand.name);
        const FrameCase frameCase{hand.time, hand.width, hand.height};
        renderScene(frameCase);
        // A frame leaves GL_INVALID_VALUE behind (an attribute the shader
        // does not use has no location); only the uploads' own errors count.
        while (glGetError() != GL_NO_ERROR) {
        }
        const GLuint noise0 = boundTexture(GL_TEXTURE0);
        const GLuint noise1 = boundTexture(GL_TEXTURE1);
        ASSERT_NE(noise0, noise1);
        fill(noise0, hand.noise0, kNoise0Side);
        fill(noise1, hand.noise1, kNoise1Side);
        ASSERT_EQ(glGetError(), GL_NO_ERROR);

        const Frame frame = renderScene(frameCase);
        for (const HandPixel& pixel : hand.pixels) {
            const std::uint8_t* levels = frame.pixel(pixel.column, pixel.row);
            EXPECT_NEAR(levels[0], 255.0f * pixel.band.red, kLevelTolerance) << pixel.column << ", " << pixel.row;
            EXPECT_NEAR(levels[1], 255.0f * pixel.band.green, kLevelTolerance) << pixel.column << ", " << pixel.row;
            EXPECT_NEAR(levels[2], 255.0f * pixel.band.blue, kLevelTolerance) << pixel.column << ", " << pixel.row;
        }
    }
}

}  // namespace
