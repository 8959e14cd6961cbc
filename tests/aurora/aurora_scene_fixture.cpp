/*
 * Renders the program's scene once per suite in a hidden GLFW window and loads the CPU reference
 * alongside it, all held in file-level state shared by every test. SetUpTestSuite must run before
 * renderScene and renderReference, because those use the window's context and the loaded
 * reference. renderScene resizes the surface, sets GLFW's clock to the case's time, draws one
 * frame and reads it back. An exit handler turns any process exit before TearDownTestSuite into
 * status 1.
 */
#include "aurora_scene_fixture.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cstdlib>
#include <optional>
#include <string_view>

#include "gl_api.h"
#include "gl_loader.h"
#include "hidden_gl_window.h"
#include "scene.h"
#include "screensaver_app.h"

namespace {

GLFWwindow* window = nullptr;
std::optional<aurora::AuroraReference> reference;
bool suiteFinished = false;

// The scene ends the process with status 0 when a shader does not compile;
// for a test that is a failure.
void failIfEndedEarly() {
    // std::_Exit ends the process at once and does not return into the exit sequence that called
    // this handler.
    if (!suiteFinished) std::_Exit(1);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const FrameCase& frame) {
    return out << "t = " << frame.time << " at " << frame.width << " x " << frame.height;
}

void AuroraScene::SetUpTestSuite() {
    // Registered first, so an exit from inside setupScene is already caught.
    std::atexit(failIfEndedEarly);
    reference = aurora::AuroraReference::fromResources();
    ASSERT_TRUE(reference.has_value()) << "BITMAP 210 and 211";
    window = openHiddenGLWindow(kWindowWidth, kWindowHeight, "aurora scene test");
    ASSERT_NE(window, nullptr) << "no display: scene tests need Xvfb";
    ASSERT_EQ(loadOpenGLEntryPoints(), 0);
    setupScene();
}

void AuroraScene::TearDownTestSuite() {
    glfwTerminate();
    window = nullptr;
    suiteFinished = true;
}

Frame AuroraScene::renderScene(const FrameCase& frame) {
    setSurfaceSize(frame.width, frame.height);
    glfwSetTime(frame.time);
    updateFrame();
    // glReadPixels must see the completed frame, so the pipeline is drained first.
    glFinish();
    Frame result{frame.width, frame.height,
                 std::vector<std::uint8_t>(static_cast<std::size_t>(frame.width) * frame.height * 4)};
    glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, result.rgba.data());
    return result;
}

std::vector<aurora::AuroraPixel> AuroraScene::renderReference(const FrameCase& frame) {
    // Dereferences without a check, so it relies on SetUpTestSuite having asserted that the
    // reference loaded.
    return reference->render(frame.width, frame.height, frame.time);
}

bool AuroraScene::drawnByLlvmpipe() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer != nullptr && std::string_view(renderer).find("llvmpipe") != std::string_view::npos;
}
