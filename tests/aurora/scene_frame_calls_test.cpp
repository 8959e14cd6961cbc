// What one updateFrame asks of OpenGL, in order, recorded on the way.
#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "aurora_scene_fixture.h"
#include "gl_api.h"
#include "scene.h"
#include "screensaver_app.h"

namespace {

// Arguments are widened to double so calls of different signatures fit in one list. The defaulted
// == compares the name and every argument exactly.
struct Call {
    std::string name;
    std::vector<double> arguments;

    bool operator==(const Call&) const = default;
};

// Lets gtest print a Call when an expectation fails.
std::ostream& operator<<(std::ostream& out, const Call& call) {
    out << call.name << "(";
    for (double argument : call.arguments) out << argument << " ";
    return out << ")";
}

// Filled by the recording wrappers and cleared by each startRecording.
std::vector<Call> calls;

// A template on a reference to the entry-point variable gives each entry point its own static
// slot. The captureless replacement lambdas reach the saved pointer through that slot.
template <auto& entry>
struct Original {
    static inline std::remove_reference_t<decltype(entry)> function = nullptr;
};

template <typename... Arguments>
void record(const char* name, Arguments... arguments) {
    // GL enums, ids and sizes convert to double exactly, so comparisons with expected values are
    // exact.
    calls.push_back({name, {static_cast<double>(arguments)...}});
}

// Replaces an entry point with one that records its call and then makes it.
#define RECORD(entry, parameters, ...)          \
    Original<entry>::function = entry;          \
    entry = [] parameters {                     \
        record(#entry, __VA_ARGS__);            \
        Original<entry>::function(__VA_ARGS__); \
    }

void startRecording() {
    calls.clear();
    // Each entry point is a variable holding a function pointer, which lets a captureless lambda
    // stand in for it until stopRecording puts the saved pointer back.
    RECORD(glBindFramebuffer, (GLenum target, GLuint framebuffer), target, framebuffer);
    RECORD(glViewport, (GLint x, GLint y, GLsizei width, GLsizei height), x, y, width, height);
    RECORD(glUseProgram, (GLuint program), program);
    RECORD(glUniform1i, (GLint location, GLint value), location, value);
    RECORD(glUniform1f, (GLint location, GLfloat value), location, value);
    RECORD(glActiveTexture, (GLenum unit), unit);
    RECORD(glEnable, (GLenum capability), capability);
    RECORD(glBindTexture, (GLenum target, GLuint texture), target, texture);
    RECORD(glClear, (GLbitfield mask), mask);
    // Written out by hand because the indices pointer cannot be widened to double, so only mode
    // and count are recorded.
    Original<glDrawElements>::function = glDrawElements;
    glDrawElements = [](GLenum mode, GLsizei count, GLenum type, const void* indices) {
        record("glDrawElements", mode, count);
        Original<glDrawElements>::function(mode, count, type, indices);
    };
}

// Must follow every startRecording. A second start without a stop would save the recording lambda
// as the original, and the wrapper would then call itself forever.
void stopRecording() {
    glBindFramebuffer = Original<glBindFramebuffer>::function;
    glViewport = Original<glViewport>::function;
    glUseProgram = Original<glUseProgram>::function;
    glUniform1i = Original<glUniform1i>::function;
    glUniform1f = Original<glUniform1f>::function;
    glActiveTexture = Original<glActiveTexture>::function;
    glEnable = Original<glEnable>::function;
    glBindTexture = Original<glBindTexture>::function;
    glClear = Original<glClear>::function;
    glDrawElements = Original<glDrawElements>::function;
}

// The GLFW time just before and just after a recorded frame, as the frame
// converts it to float.
struct TimeSpan {
    float before;
    float after;
};

// The recorded frame's glfwGetTime falls between the two reads. Both reads are rounded to float,
// as the frame rounds its time, so the uploaded iTime can be bounded by them.
std::vector<Call> recordFrame(float time, int width, int height, TimeSpan& span) {
    setSurfaceSize(width, height);
    glfwSetTime(time);
    span.before = static_cast<float>(glfwGetTime());
    startRecording();
    updateFrame();
    stopRecording();
    span.after = static_cast<float>(glfwGetTime());
    return calls;
}

// Runs after stopRecording, so its glBindTexture is not recorded. It leaves the texture bound on
// whichever unit is active.
GLint textureWidth(GLuint texture) {
    GLint width = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    return width;
}

using SceneFrameCalls = AuroraScene;

TEST_F(SceneFrameCalls, BindTheTexturesThenDrawTheSkyOnce) {
    for (const FrameCase& frame : {FrameCase{42.0f, 320, 200}, FrameCase{43.5f, 200, 300}}) {
        TimeSpan span{};
        const std::vector<Call> frameCalls = recordFrame(frame.time, frame.width, frame.height, span);
        // At least the eleven setup calls in expected plus the final draw.
        ASSERT_GE(frameCalls.size(), 12u) << frame;
        // The program and texture ids are read from the recorded calls themselves: the third call,
        // and the binds at indices 7 and 10. The expected list then checks only order and the
        // remaining arguments.
        const GLuint program = static_cast<GLuint>(frameCalls[2].arguments.at(0));
        const GLuint noise0 = static_cast<GLuint>(frameCalls[7].arguments.at(1));
        const GLuint noise1 = static_cast<GLuint>(frameCalls[10].arguments.at(1));
        const auto uniform = [program](const char* name) {
            return static_cast<double>(glGetUniformLocation(program, name));
        };
        const std::vector<Call> expected = {
            {"glBindFramebuffer", {GL_FRAMEBUFFER, 0}},
            {"glViewport", {0, 0, static_cast<double>(frame.width), static_cast<double>(frame.height)}},
            {"glUseProgram", {static_cast<double>(program)}},
            {"glUniform1i", {uniform("texture0"), 0}},
            {"glUniform1i", {uniform("texture1"), 1}},
            {"glActiveTexture", {GL_TEXTURE0}},
            {"glEnable", {GL_TEXTURE_2D}},
            {"glBindTexture", {GL_TEXTURE_2D, static_cast<double>(noise0)}},
            {"glActiveTexture", {GL_TEXTURE1}},
            {"glEnable", {GL_TEXTURE_2D}},
            {"glBindTexture", {GL_TEXTURE_2D, static_cast<double>(noise1)}},
        };
        // Only the first eleven calls must match exactly; other calls, such as the float uniforms,
        // may come between them and the draw.
        EXPECT_EQ(std::vector<Call>(frameCalls.begin(), frameCalls.begin() + expected.size()), expected) << frame;
        EXPECT_EQ(frameCalls.back(), (Call{"glDrawElements", {GL_TRIANGLES, 6}})) << "one draw of two triangles";

        std::vector<Call> floats;
        int draws = 0;
        for (const Call& call : frameCalls) {
            EXPECT_NE(call.name, "glClear") << "the sky covers the viewport";
            if (call.name == "glDrawElements") ++draws;
            if (call.name == "glUniform1f") floats.push_back(call);
        }
        EXPECT_EQ(draws, 1);
        EXPECT_NE(uniform("texture0"), uniform("texture1"));
        EXPECT_EQ(textureWidth(noise0), 512);
        EXPECT_EQ(textureWidth(noise1), 1024);
        // Exactly three float uniforms are set, in the order iTime, viewportWidth, viewportHeight.
        ASSERT_EQ(floats.size(), 3u);
        EXPECT_EQ(floats[0].arguments.at(0), uniform("iTime"));
        const double uploadedTime = floats[0].arguments.at(1);
        EXPECT_GE(uploadedTime, span.before) << "the frame's glfwGetTime";
        EXPECT_LE(uploadedTime, span.after) << "the frame's glfwGetTime";
        GLfloat drawnTime = 0.0f;
        // Reading the uniform back from the program confirms that the uploaded value is the one
        // the draw used.
        glGetUniformfv(program, static_cast<GLint>(uniform("iTime")), &drawnTime);
        EXPECT_EQ(drawnTime, uploadedTime) << "the program holds the uploaded time";
        EXPECT_EQ(floats[1], (Call{"glUniform1f", {uniform("viewportWidth"), static_cast<double>(frame.width)}}));
        EXPECT_EQ(floats[2], (Call{"glUniform1f", {uniform("viewportHeight"), static_cast<double>(frame.height)}}));
    }
}

}  // namespace
