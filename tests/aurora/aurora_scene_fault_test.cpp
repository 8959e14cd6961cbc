// The program's scene drawn with its fragment shader changed in one constant:
// the change is made at run time in the shader text the program carries, and
// the comparison with the reference, band or stars, must see it in every
// frame (in every frame after the first for what only time changes). A text
// that the shader no longer holds fails its own case.
#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "aurora_scene_fixture.h"
#include "gl_api.h"
#include "glfw_program.h"

namespace {

constexpr int kFragmentShaderResource = 136;

// Which comparison must see a change: the band's pixels, or the stars (or
// the band: a change of the stars may also show there).
enum class SeenIn { Band, Picture };

struct ShaderFault {
    const char* name;
    const char* original;
    const char* changed;
    SeenIn seenIn;
    // Only time shows the change: the first frame (t = 0) is left out.
    bool onlyOverTime = false;
};

void PrintTo(const ShaderFault& fault, std::ostream* out) { *out << fault.name; }

const ShaderFault kShaderFaults[] = {
    {"band_width", "uv.y + 0.1 * d", "uv.y + 0.11 * d", SeenIn::Band},
    // The band's exponent misread by 2.5 %, which moves few pixels by more
    // than a few levels.
    {"band_exponent_base", "2.0 + 0.5 * sin", "2.05 + 0.5 * sin", SeenIn::Band},
    {"band_exponent_amplitude", "2.0 + 0.5 * sin", "2.0 + 0.5125 * sin", SeenIn::Band},
    {"star_power", "pow(s, 70.0)", "pow(s, 60.0)", SeenIn::Picture},
    {"star_fade", "* (1.0 - v)", "* (1.1 - v)", SeenIn::Picture},
    // Each constant of the star hash (the scale changes by 0.1: around 43758
    // a 32-bit float steps by 0.004).
    {"hash_x", "12.9898", "12.9899", SeenIn::Picture},
    {"hash_y", "78.2330", "78.2331", SeenIn::Picture},
    {"hash_x2", "53.7842", "53.7843", SeenIn::Picture},
    {"hash_y2", "47.5134", "47.5135", SeenIn::Picture},
    {"hash_scale", "43758.5453 * sin(12.9898", "43758.6453 * sin(12.9898", SeenIn::Picture},
    {"hash_scale2", "43758.5453 * sin(53.7842", "43758.6453 * sin(53.7842", SeenIn::Picture},
    // Each constant of the twinkle.
    {"twinkle_speed", "2.5 * iTime", "2.6 * iTime", SeenIn::Picture, true},
    {"twinkle_phase", "iTime + 60.0", "iTime + 61.0", SeenIn::Picture},
    {"twinkle_depth", "(0.5 * sin((", "(0.4 * sin((", SeenIn::Picture},
    {"twinkle_offset", "+ 0.5) * pow(r.y", "+ 0.6) * pow(r.y", SeenIn::Picture},
    {"twinkle_weight", "pow(r.y, 4.0)", "pow(r.y, 3.0)", SeenIn::Picture},
    {"twinkle_mix", "mix(r.x, w, 0.04)", "mix(r.x, w, 0.05)", SeenIn::Picture},
    // The scroll of each texture.
    {"scroll", "- (0.02 * iTime", "- (0.025 * iTime", SeenIn::Band, true},
    {"offset_scroll", "+ 0.025 * iTime", "+ 0.0375 * iTime", SeenIn::Band, true},
};

// The fragment shader as the program loads it from its resources.
std::string fragmentShaderText() {
    std::vector<char> buffer(SHADER_TEXT_CAPACITY + 4);
    GLFWProgram::loadTextResource(kFragmentShaderResource, buffer.data(), SHADER_TEXT_CAPACITY);
    return buffer.data();
}

GLuint compiledFragmentShader(const std::string& text) {
    const GLuint shader = glCreateShader(GL_FRAGMENT_SHADER);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

bool compiled(GLuint shader) {
    GLint status = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    return status != 0;
}

bool linked(GLuint program) {
    GLint status = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    return status != 0;
}

// Every location the scene uses, which the program's objects keep from the
// first link.
std::vector<GLint> locations(GLuint program) {
    std::vector<GLint> result;
    for (const char* uniform : {"texture0", "texture1", "iTime", "viewportWidth", "viewportHeight"}) {
        result.push_back(glGetUniformLocation(program, uniform));
    }
    for (const char* attribute : {"position", "position_tex"}) result.push_back(glGetAttribLocation(program, attribute));
    return result;
}

// The scene's program object relinked with another fragment shader while this
// object lives, then with its own again.
class FragmentShaderSwap {
public:
    explicit FragmentShaderSwap(const std::string& text) {
        GLint current = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &current);
        program = static_cast<GLuint>(current);
        GLuint attached[2] = {};
        GLsizei count = 0;
        glGetAttachedShaders(program, 2, &count, attached);
        for (GLsizei i = 0; i < count; ++i) {
            GLint type = 0;
            glGetShaderiv(attached[i], GL_SHADER_TYPE, &type);
            if (type == GL_FRAGMENT_SHADER) original = attached[i];
        }
        if (original == 0) {
            failure = "the scene's program has no fragment shader";
            return;
        }
        const std::vector<GLint> before = locations(program);
        replacement = compiledFragmentShader(text);
        if (!compiled(replacement)) {
            failure = "the changed shader does not compile";
            return;
        }
        relink(original, replacement);
        swapped = true;
        if (!linked(program)) failure = "the changed shader does not link";
        else if (locations(program) != before) failure = "the changed shader moved a uniform or attribute";
    }

    ~FragmentShaderSwap() {
        if (swapped) {
            relink(replacement, original);
            EXPECT_TRUE(linked(program)) << "the scene's own shader after the swap";
        }
        if (replacement != 0) glDeleteShader(replacement);
    }

    FragmentShaderSwap(const FragmentShaderSwap&) = delete;
    FragmentShaderSwap& operator=(const FragmentShaderSwap&) = delete;

    // Empty when the scene draws with the changed shader.
    std::string failure;

private:
    void relink(GLuint from, GLuint to) const {
        glDetachShader(program, from);
        glAttachShader(program, to);
        glLinkProgram(program);
    }

    GLuint program = 0;
    GLuint original = 0;
    GLuint replacement = 0;
    bool swapped = false;
};

class ShaderFaultTest : public AuroraScene, public testing::WithParamInterface<ShaderFault> {};

TEST_P(ShaderFaultTest, ChangedShaderFailsTheComparison) {
    const ShaderFault& fault = GetParam();
    std::string shader = fragmentShaderText();
    const std::size_t at = shader.find(fault.original);
    ASSERT_NE(at, std::string::npos) << "\"" << fault.original << "\" is not in the fragment shader";
    shader.replace(at, std::strlen(fault.original), fault.changed);

    // A change of the stars is seen pixel by pixel, in figures of llvmpipe's.
    if (fault.seenIn == SeenIn::Picture) ASSERT_TRUE(drawnByLlvmpipe());
    // The scene's program is current after a frame.
    renderScene(kFrameCases[0]);
    const FragmentShaderSwap swap(shader);
    ASSERT_EQ(swap.failure, "");
    for (const FrameCase& frame : kFrameCases) {
        if (fault.onlyOverTime && frame.time == 0.0f) continue;
        const FrameComparison comparison = compareFrame(renderScene(frame), renderReference(frame));
        std::cout << "  " << frame << ": " << comparison << std::endl;
        if (fault.seenIn == SeenIn::Band) {
            EXPECT_FALSE(bandMatchesReference(comparison)) << frame << ": " << comparison;
        } else {
            EXPECT_FALSE(matchesReference(comparison) && llvmpipeStarsMatchReference(comparison)) << frame << ": " << comparison;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, ShaderFaultTest, testing::ValuesIn(kShaderFaults),
                         [](const testing::TestParamInfo<ShaderFault>& info) { return std::string(info.param.name); });

}  // namespace
