/*
 * Sets up the aurora background once and then draws it each frame. setupScene creates the
 * registry, environment, camera, the two noise textures and the sky, and keeps them in the
 * file-scope pointers, so it must run before updateFrame, updateTime or renderFrame, which use
 * them. updateTime moves the environment's time to the library clock. renderFrame then draws: it
 * sets the projection and viewport, selects the program, points its two samplers at texture units
 * 0 and 1, binds the noise textures there and draws the sky.
 */
#include "scene.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "bitmap_texture.h"
#include "camera.h"
#include "gl_api.h"
#include "glfw_drawable_sky.h"
#include "vector_math.h"
#include "program_registry.h"
#include "render_environment.h"
#include "screensaver_app.h"

namespace {

// This key ties together the add, get and use calls, so all of them must pass the same name.
constexpr const char* kProgramName = "BackgroundProgram";
constexpr int kVertexShaderResource = 137;
constexpr int kFragmentShaderResource = 136;
constexpr int kModelResource = 141;
constexpr int kMaterialResource = 140;
constexpr float kModelScale = 1.0f;
// Bitmaps 210 and 211 are also the ones AuroraReference::fromResources loads, so the CPU reference
// samples the same noise as this scene.
constexpr int kNoise0Resource = 210;
constexpr int kNoise0Size = 512;
constexpr int kNoise1Resource = 211;
constexpr int kNoise1Size = 1024;

constexpr Float3 kCameraEye{0.0f, 0.0f, 100.0f};
constexpr float kCameraPitch = 1.0f;
constexpr int kViewSlot = 0;
constexpr float kFieldOfView = 50.0f;
constexpr float kNearPlane = 0.1f;
constexpr float kFarPlane = 1000.0f;
constexpr Float3 kSkyOffset{0.0f, 0.0f, -100.0f};
constexpr float kInitialTime = 0.0f;

// The scene's objects live until the process ends.
ProgramRegistry* registry = nullptr;
RenderEnvironment* environment = nullptr;
Camera* camera = nullptr;
BitmapTexture* noiseTexture0 = nullptr;
BitmapTexture* noiseTexture1 = nullptr;
GLFWDrawableSky* sky = nullptr;
// These stay -1 until setupScene looks them up, and GL ignores glUniform1i at location -1.
GLint texture0Location = -1;
GLint texture1Location = -1;

}  // namespace

void setupScene() {
    registry = new ProgramRegistry();
    environment = new RenderEnvironment(kInitialTime);
    camera = new Camera(kCameraEye.x, kCameraEye.y, kCameraEye.z);
    camera->pitch(kCameraPitch);
    camera->updateView(kViewSlot);
    noiseTexture0 = new BitmapTexture(kNoise0Resource, kNoise0Size);
    noiseTexture1 = new BitmapTexture(kNoise1Resource, kNoise1Size);
    registry->add(kProgramName, kVertexShaderResource, kFragmentShaderResource);
    sky = new GLFWDrawableSky(environment, camera, registry, kProgramName, kModelResource, kMaterialResource,
                              kModelScale);
    sky->prepare();
    // The sampler locations are read once, after the program is registered and the sky is
    // prepared, and reused every frame.
    texture0Location = registry->get(kProgramName)->uniformLocation("texture0");
    texture1Location = registry->get(kProgramName)->uniformLocation("texture1");
}

void updateFrame() {
    updateTime();
    renderFrame();
}

void updateTime() { environment->setTime(static_cast<float>(glfwGetTime())); }

void renderFrame() {
    // The projection is rebuilt every frame, so a change of screenAspect shows in the next frame.
    camera->setProjection(perspective(kFieldOfView, screenAspect, kNearPlane, kFarPlane));
    environment->setViewport(static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    camera->selectView(kViewSlot);
    sky->setModelMatrix(translation(kSkyOffset));

    // Draws into the window's default framebuffer at the full surface size.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth, screenHeight);

    registry->use(kProgramName);
    // glUniform targets the program made current just above. The values 0 and 1 are unit numbers
    // and must match the GL_TEXTURE0 and GL_TEXTURE1 bindings that follow.
    glUniform1i(texture0Location, 0);
    glUniform1i(texture1Location, 1);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, noiseTexture0->textureId());
    glActiveTexture(GL_TEXTURE1);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, noiseTexture1->textureId());

    sky->draw();
}
