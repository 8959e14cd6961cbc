/*
 * Tests GLFWDrawableSky with the quad fixtures. One draw must make the program current, upload
 * three matrices and then three floats, and draw six indices. SetUp saves the real OpenGL entry
 * points; recordDraw swaps in static recording wrappers around a single sky.draw(), and they
 * append to the shared calls list. The parameterised cases compare the model,
 * projection-times-view and product matrices with hand-worked values. Other tests cover the
 * identity default model, the camera slot the view comes from, the vertex attributes and buffer
 * sizes, the exact call order through GLCallLog, and whether the drawn quad fills the viewport.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "camera.h"
#include "fixture_ids.h"
#include "gl_api.h"
#include "gl_call_log.h"
#include "gl_test_context.h"
#include "glfw_drawable_sky.h"
#include "vector_math.h"
#include "program_registry.h"
#include "render_environment.h"
#include "vertex_layout_checks.h"

namespace {

// SetUp registers the program under this name, and every sky in the file looks it up by it.
constexpr const char* kProgram = "QuadProgram";
// This is handed to RenderEnvironment, and the iTime upload must equal it.
constexpr float kTime = 12.5f;

// A translation by zero is the identity matrix.
Float4x4 identity() { return translation(0.0f, 0.0f, 0.0f); }

// The draw-time calls of one frame, in the order they reach OpenGL.
struct Call {
    std::string what;  // "use", "matrix", "float" or "draw"
    GLint target;      // program, uniform location or index count
    std::vector<float> values;
};

class DrawableSkyTest : public GLContextTest {
protected:
    // The wrappers are plain function pointers with no object, so this log and the saved pointers
    // are static and shared; SetUp clears them for each test.
    static inline std::vector<Call> calls;
    // These are captured in SetUp, before any replacement, so the wrappers always forward to the
    // real OpenGL functions.
    static inline decltype(glUseProgram) realUseProgram = nullptr;
    static inline decltype(glUniformMatrix4fv) realUniformMatrix = nullptr;
    static inline decltype(glUniform1f) realUniform1f = nullptr;
    static inline decltype(glDrawElements) realDrawElements = nullptr;

    static void recordingUseProgram(GLuint program) {
        calls.push_back({"use", static_cast<GLint>(program), {}});
        realUseProgram(program);
    }

    static void recordingUniformMatrix(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value) {
        // This checks that the sky uploads a single column-major matrix.
        EXPECT_EQ(count, 1);
        EXPECT_EQ(transpose, GL_FALSE);
        // The 16 floats are copied at upload time, so later checks see exactly what was sent.
        calls.push_back({"matrix", location, std::vector<float>(value, value + 16)});
        realUniformMatrix(location, count, transpose, value);
    }

    static void recordingUniform1f(GLint location, GLfloat value) {
        calls.push_back({"float", location, {value}});
        realUniform1f(location, value);
    }

    static void recordingDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
        EXPECT_EQ(mode, static_cast<GLenum>(GL_TRIANGLES));
        EXPECT_EQ(type, static_cast<GLenum>(GL_UNSIGNED_INT));
        // A null indices pointer is offset 0 into the bound element buffer.
        EXPECT_EQ(indices, nullptr);
        calls.push_back({"draw", count, {}});
        realDrawElements(mode, count, type, indices);
    }

    // The program must be registered before prepare(). The identity view and projection make the
    // uploaded matrices equal to the model matrix.
    void SetUp() override {
        registry.add(kProgram, kQuadVertexShader, kQuadFragmentShader);
        camera.updateView(0);  // the eye at the origin looking down -z: the identity
        camera.setProjection(identity());
        environment.setViewport(kWindowWidth, kWindowHeight);
        glViewport(0, 0, kWindowWidth, kWindowHeight);
        calls.clear();
        realUseProgram = glUseProgram;
        realUniformMatrix = glUniformMatrix4fv;
        realUniform1f = glUniform1f;
        // The pointers are re-read in every test, after the context has loaded them.
        realDrawElements = glDrawElements;
    }

    // Draws once while recording, and returns what reached OpenGL.
    std::vector<Call> recordDraw() {
        // Only these four entry points push entries, so the other calls made by draw() do not
        // appear in the result.
        ReplacedEntryPoint use(glUseProgram, &recordingUseProgram);
        ReplacedEntryPoint matrix(glUniformMatrix4fv, &recordingUniformMatrix);
        ReplacedEntryPoint scalar(glUniform1f, &recordingUniform1f);
        ReplacedEntryPoint drawing(glDrawElements, &recordingDrawElements);
        sky.draw();
        // This returns a copy of the shared list.
        return calls;
    }

    GLint uniform(const char* name) { return registry.get(kProgram)->uniformLocation(name); }
    GLint programId() { return static_cast<GLint>(registry.get(kProgram)->programId()); }

    ProgramRegistry registry;
    RenderEnvironment environment{kTime};
    Camera camera{0.0f, 0.0f, 0.0f};
    // Members are built in declaration order, so registry, environment and camera exist before the
    // sky takes pointers to them.
    GLFWDrawableSky sky{&environment, &camera, &registry, kProgram, kQuadModel, kQuadMaterial, 1.0f};
};

std::vector<float> floatsOf(const Float4x4& matrix) { return std::vector<float>(matrix.data(), matrix.data() + 16); }

// The uploaded 16 floats against a matrix, each to a relative 1e-4.
testing::AssertionResult uploadedAs(const std::vector<float>& uploaded, const Float4x4& expected) {
    const std::vector<float> floats = floatsOf(expected);
    if (uploaded.size() != floats.size()) return testing::AssertionFailure() << uploaded.size() << " floats";
    for (std::size_t i = 0; i < floats.size(); ++i) {
        // The allowed error is 1e-4 when the expected value's magnitude is at most 1, and 1e-4
        // times the magnitude above that; for 99.81998 that is about 0.00998.
        if (std::fabs(uploaded[i] - floats[i]) > 1e-4f * std::max(1.0f, std::fabs(floats[i]))) {
            return testing::AssertionFailure() << "float " << i << " is " << uploaded[i] << ", expected " << floats[i];
        }
    }
    return testing::AssertionSuccess();
}

TEST_F(DrawableSkyTest, OneDrawUploadsTheUniformsInOrderThenDrawsTheIndices) {
    sky.prepare();
    sky.setModelMatrix(translation(0.0f, 0.0f, -100.0f));
    const std::vector<Call> frame = recordDraw();

    // The eight entries are one use, three matrices, three floats and one draw; a two-triangle
    // quad gives 6 indices.
    ASSERT_EQ(frame.size(), 8u);
    const std::vector<std::pair<std::string, GLint>> expected = {
        {"use", programId()},
        {"matrix", uniform("model_world")},
        {"matrix", uniform("world_projection")},
        {"matrix", uniform("model_projection")},
        {"float", uniform("iTime")},
        {"float", uniform("viewportWidth")},
        {"float", uniform("viewportHeight")},
        {"draw", 6},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(frame[i].what, expected[i].first) << i;
        EXPECT_EQ(frame[i].target, expected[i].second) << i;
        if (frame[i].what == "matrix" || frame[i].what == "float") {
            // A missing uniform name would give the same location on both sides, so each location
            // must also be non-negative.
            EXPECT_GE(frame[i].target, 0) << i;
        }
    }
    EXPECT_EQ(frame[4].values, std::vector<float>{kTime});
    // The viewport size comes from environment.setViewport in SetUp.
    EXPECT_EQ(frame[5].values, std::vector<float>{static_cast<float>(kWindowWidth)});
    EXPECT_EQ(frame[6].values, std::vector<float>{static_cast<float>(kWindowHeight)});
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

// eye, pitch and projection configure the camera and model goes to the sky; the last three fields
// are the expected uploads in order.
struct MatrixCase {
    const char* label;
    Float3 eye;
    float pitch;
    Float4x4 projection;
    Float4x4 model;
    Float4x4 modelWorld;
    Float4x4 worldProjection;
    Float4x4 modelProjection;
};

void PrintTo(const MatrixCase& matrixCase, std::ostream* out) { *out << matrixCase.label; }

class MatrixUniformTest : public DrawableSkyTest, public testing::WithParamInterface<MatrixCase> {};

TEST_P(MatrixUniformTest, UploadsModelThenProjectionTimesViewThenTheirProduct) {
    const MatrixCase& matrices = GetParam();
    // This assigns to the camera member, which the sky reads through its pointer.
    camera = Camera(matrices.eye.x, matrices.eye.y, matrices.eye.z);
    camera.pitch(matrices.pitch);
    camera.updateView(0);
    camera.setProjection(matrices.projection);
    sky.prepare();
    sky.setModelMatrix(matrices.model);
    const std::vector<Call> frame = recordDraw();
    ASSERT_EQ(frame.size(), 8u);
    // Entries 1–3 are the three matrix uploads that follow "use".
    EXPECT_TRUE(uploadedAs(frame[1].values, matrices.modelWorld));
    EXPECT_TRUE(uploadedAs(frame[2].values, matrices.worldProjection));
    EXPECT_TRUE(uploadedAs(frame[3].values, matrices.modelProjection));
}

// The last column of kPerspectiveAwayFromTheEye is z' = -1.0002 × -100 - 0.20002 = 99.81998 and w'
// = 100.
const Float4x4 kPerspective = perspective(50.0f, 16.0f / 9.0f, 0.1f, 1000.0f);
const Float4x4 kAwayFromTheEye = translation(0.0f, 0.0f, -100.0f);
const Float4x4 kShifted = translation(3.0f, -2.0f, 5.0f);
// perspective(50, 16/9, 0.1, 1000) x translation(0, 0, -100), worked out by hand.
const Float4x4 kPerspectiveAwayFromTheEye({1.2062851f, 0, 0, 0}, {0, 2.1445069f, 0, 0}, {0, 0, -1.0002f, -1},
                                          {0, 0, 99.81998f, 100});

// The scene's camera: at (0, 0, 100), pitched by 1 degree. Its view V has
// the rows (1, 0, 0), (0, c, s), (0, -s, c) with c = cos 1 degree and
// s = sin 1 degree, and the offset column (0, ty, tz, 1). The perspective P
// scales x by px and y by py, gives z' = pz z + pw and w' = -z. P x V below is
// P applied to each column of V by hand; P x V x model adds -100 times
// column 2 to column 3.
constexpr float c = 0.9998477f, s = 0.0174524f, ty = -1.74524f, tz = -99.98477f;
// With near 0.1 and far 1000, pz = -1000.1/999.9 = -1.0002 and pw = -200/999.9 = -0.20002. px is
// py times 9/16. The view offsets are ty = -100 s and tz = -100 c.
constexpr float px = 1.2062851f, py = 2.1445069f, pz = -1.0002f, pw = -0.20002f;
// The arguments are columns. For example, V's column 1 is (0, c, -s, 0), and P maps it to (0, py
// c, -pz s, s).
const Float4x4 kSceneWorldProjection({px, 0, 0, 0}, {0, py * c, -pz * s, s}, {0, py * s, pz * c, -c},
                                     {0, py * ty, pz * tz + pw, -tz});
// Only the last column changes: it is the last column of P x V minus 100 times column 2 (0, py s,
// pz c, -c).
const Float4x4 kSceneModelProjection({px, 0, 0, 0}, {0, py * c, -pz * s, s}, {0, py * s, pz * c, -c},
                                     {0, py * (ty - 100 * s), pz * (tz - 100 * c) + pw, 100 * c - tz});

constexpr Float3 kOrigin{0, 0, 0};
constexpr Float3 kSceneEye{0, 0, 100};

// The cases are a pass-through camera, a perspective at the origin, and the pitched scene camera.
INSTANTIATE_TEST_SUITE_P(
    Cameras, MatrixUniformTest,
    testing::Values(MatrixCase{"identityCamera", kOrigin, 0, identity(), kShifted, kShifted, identity(), kShifted},
                    MatrixCase{"perspective", kOrigin, 0, kPerspective, kAwayFromTheEye, kAwayFromTheEye,
                               kPerspective, kPerspectiveAwayFromTheEye},
                    MatrixCase{"sceneCamera", kSceneEye, 1, kPerspective, kAwayFromTheEye, kAwayFromTheEye,
                               kSceneWorldProjection, kSceneModelProjection}),
    [](const testing::TestParamInfo<MatrixCase>& info) { return std::string(info.param.label); });

// setModelMatrix is never called before this draw.
TEST_F(DrawableSkyTest, BeforeTheFirstModelMatrixTheModelIsTheIdentity) {
    sky.prepare();
    const std::vector<Call> frame = recordDraw();
    ASSERT_EQ(frame.size(), 8u);
    EXPECT_EQ(frame[1].values, floatsOf(identity()));
}

TEST_F(DrawableSkyTest, TheViewComesFromTheCamerasActiveSlot) {
    Camera raised(0.0f, 0.0f, 100.0f);
    // Slot 2 holds the eye at z 100. If the draw used slot 0, world_projection would be all zeros,
    // not a translation by -100.
    raised.updateView(2);  // slot 0 stays all zeros
    raised.setProjection(identity());
    GLFWDrawableSky seen(&environment, &raised, &registry, kProgram, kQuadModel, kQuadMaterial, 1.0f);
    seen.prepare();
    seen.setModelMatrix(identity());
    calls.clear();
    {
        ReplacedEntryPoint matrix(glUniformMatrix4fv, &recordingUniformMatrix);
        seen.draw();
    }
    // Only matrix uploads are recorded here, so calls[1] is world_projection.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_TRUE(uploadedAs(calls[1].values, translation(0.0f, 0.0f, -100.0f)));
}

TEST_F(DrawableSkyTest, PrepareUploadsTheModelAndDrawPointsItsAttributes) {
    sky.prepare();
    sky.setModelMatrix(identity());
    AttributeCallRecorder recorder;
    sky.draw();
    const std::vector<AttributeCall> expectedCalls = skyAttributeCalls(*registry.get(kProgram));
    EXPECT_EQ(recorder.pointed(), expectedCalls);
    ASSERT_EQ(recorder.enabled().size(), expectedCalls.size());
    for (std::size_t i = 0; i < expectedCalls.size(); ++i) EXPECT_EQ(recorder.enabled()[i], expectedCalls[i].index);
    GLint vertexBytes = 0;
    GLint indexBytes = 0;
    // These queries read the buffers that draw() left bound.
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &vertexBytes);
    glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &indexBytes);
    // 4 vertices take 384 bytes, 96 bytes each; the index buffer is six 4-byte unsigned ints.
    EXPECT_EQ(vertexBytes, 4 * 96);
    EXPECT_EQ(indexBytes, 6 * 4);

    expectSkyLayout(*registry.get(kProgram));
}

// A sky that notes its beforeDraw among the OpenGL calls of a log.
class RecordingSky : public GLFWDrawableSky {
public:
    RecordingSky(RenderEnvironment* environment, Camera* camera, ProgramRegistry* registry, GLCallLog& log)
        : GLFWDrawableSky(environment, camera, registry, kProgram, kQuadModel, kQuadMaterial, 1.0f), log(log) {}

protected:
    // Noting the hook's name puts it in its place among the watched OpenGL calls.
    void beforeDraw() override { log.mark("beforeDraw"); }

private:
    GLCallLog& log;
};

// The program is current and beforeDraw has run before any uniform is set;
// the mesh is bound only after the uniforms, right before the draw call.
TEST_F(DrawableSkyTest, DrawsInItsFixedOrder) {
    // The log is declared before the sky, so the sky is destroyed first and the log restores the
    // real entry points last.
    GLCallLog log;
    RecordingSky recording(&environment, &camera, &registry, log);
    recording.prepare();
    recording.setModelMatrix(identity());
    // Watching starts after prepare(), so only the draw's calls are logged.
    log.watch<&glUseProgram>("glUseProgram");
    log.watch<&glUniformMatrix4fv>("glUniformMatrix4fv");
    log.watch<&glUniform1f>("glUniform1f");
    log.watch<&glBindBuffer>("glBindBuffer");
    log.watch<&glEnableVertexAttribArray>("glEnableVertexAttribArray");
    log.watch<&glVertexAttribPointer>("glVertexAttribPointer");
    log.watch<&glDrawElements>("glDrawElements");
    recording.draw();
    const std::vector<std::string> attribute = {"glEnableVertexAttribArray", "glVertexAttribPointer"};
    std::vector<std::string> expected = {"glUseProgram",       "beforeDraw",         "glUniformMatrix4fv",
                                         "glUniformMatrix4fv", "glUniformMatrix4fv", "glUniform1f",
                                         "glUniform1f",        "glUniform1f",        "glBindBuffer",
                                         "glBindBuffer"};
    // Three enable/pointer pairs follow the two buffer binds: one pair for each attribute.
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), attribute.begin(), attribute.end());
    expected.push_back("glDrawElements");
    EXPECT_EQ(log.calls(), expected);
}

// The test shader colours each pixel (u, v, normal z): the rectangle must
// cover the whole viewport with its texture coordinates running 0 to 1.
TEST_F(DrawableSkyTest, TheDrawCoversTheViewport) {
    sky.prepare();
    sky.setModelMatrix(identity());
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    sky.draw();
    // The rows are read tightly packed, bottom row first, one RGBA byte quadruple per pixel.
    std::vector<std::array<unsigned char, 4>> pixels(kWindowWidth * kWindowHeight);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWindowWidth, kWindowHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int wrong = 0;
    for (int y = 0; y < kWindowHeight; ++y) {
        for (int x = 0; x < kWindowWidth; ++x) {
            const auto& pixel = pixels[y * kWindowWidth + x];
            // The expected u and v are taken at pixel centres and scaled to bytes. A 1.5 tolerance
            // absorbs interpolation and rounding; blue 255 means normal z is 1.
            const float u = (x + 0.5f) / kWindowWidth * 255.0f;
            const float v = (y + 0.5f) / kWindowHeight * 255.0f;
            const bool right = std::fabs(pixel[0] - u) <= 1.5f && std::fabs(pixel[1] - v) <= 1.5f && pixel[2] == 255;
            // Every wrong pixel is counted, but only the first five are reported.
            if (!right && wrong++ < 5) {
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << int{pixel[0]} << "," << int{pixel[1]} << ","
                              << int{pixel[2]};
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

}  // namespace
