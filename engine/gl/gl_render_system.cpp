/*
 * Produces one window frame per render() call. Lighting is gathered once; cameras with a texture
 * target draw first, then the screen cameras, directly or through the grading pass, and the
 * interface goes on top. A picture smaller than the window is then stretched to it, and a
 * requested screenshot is read before the frame is presented. The steps pass work along through
 * the bound framebuffer and add to the shared stats_, so their order matters.
 */
#include "engine/gl/gl_render_system.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui.h"

#include <glm/geometric.hpp>

namespace vt::gl {
namespace {

glm::vec3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

} // namespace

GlRenderSystem::GlRenderSystem(Engine& engine, std::function<void()> present)
    : engine_(engine), present_(std::move(present)) {
    textures_ = std::make_unique<TextureCache>();
    std::string error;
    // Stops at the first part that fails, so error holds that part's message. ready_ then stays
    // false and render() does nothing.
    if (!scene_.init(error) || !ui_.init(error) || !grading_.init(error) || !flares_.init(error)) {
        error_ = error;
        Log::Error("the renderer did not start: " + error);
        return;
    }
    ready_ = true;
}

GlRenderSystem::~GlRenderSystem() = default;

void GlRenderSystem::setWindowSize(int width, int height) {
    windowWidth_ = width;
    windowHeight_ = height;
}

// Only notes the request; the file is written near the end of the next completed render(). Until
// then the result is empty, and another request replaces this one.
void GlRenderSystem::requestScreenshot(std::string file) {
    screenshotFile_ = std::move(file);
    screenshotResult_.clear();
}

void GlRenderSystem::sceneUnloading() {
    meshes_.sweep();
    scene_.sweep();
    // The keys are camera addresses. A later camera could reuse one and be taken for already
    // drawn, so the entries must not outlive the scene.
    targetVersions_.clear();
}

// Walks the objects twice: the main light has to be settled before the others can be listed as
// lamps without it. Directional lights that lose the choice are left out altogether.
SceneLighting GlRenderSystem::gatherLighting() const {
    SceneLighting lighting;
    const Light* best = nullptr;
    engine_.world().forEachObject([&](const GameObject& object) {
        if (!object.activeInHierarchy()) return;
        for (const Light* light : object.GetComponents<Light>()) {
            if (!light->enabled()) continue;
            // The brightest sun wins; a lamp only when there is no sun.
            const bool sun = light->type == LightType::Directional;
            const bool bestSun = best && best->type == LightType::Directional;
            // A sun of intensity 0.2 beats a lamp of 5; intensity decides only between two of a
            // kind, and on a tie the one found first stays.
            if (!best || (sun && !bestSun) || (sun == bestSun && light->intensity > best->intensity))
                best = light;
        }
    });
    engine_.world().forEachObject([&](const GameObject& object) {
        if (!object.activeInHierarchy()) return;
        for (const Light* light : object.GetComponents<Light>())
            if (light != best && light->enabled() && light->type != LightType::Directional)
                lighting.lamps.push_back(
                    {light->transform().position(), light->range, Rgb(light->color) * light->intensity});
    });
    lighting.windowLights = RenderSettings::windowLights();
    if (best) {
        lighting.color = Rgb(best->color) * best->intensity;
        if (best->type == LightType::Directional) {
            lighting.type = 1;
            // Negated so that it points from the scene towards the sun, which the flare code
            // relies on when it projects the sun and checks its height.
            lighting.direction = -glm::normalize(best->transform().forward());
        } else {
            lighting.type = 2;
            lighting.position = best->transform().position();
            lighting.range = best->range;
        }
    }
    lighting.ambient = Rgb(RenderSettings::ambientLight());
    if (RenderSettings::fog()) {
        lighting.fogColor = Rgb(RenderSettings::fogColor());
        lighting.fogDensity = RenderSettings::fogDensity();
    }
    return lighting;
}

const Graphic* GlRenderSystem::hoveredControl(Color& tint) const {
    // Touch screens have no hover; the window's mouse does, while no button is held.
    if (Input::GetPointerButton(0)) return nullptr;
    GameObject* hit = UI::Raycast(Input::pointerPosition());
    // The hit may be a label or icon inside a control, so the walk climbs to the nearest
    // Selectable. That one decides, even when its state means no hover tint.
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        const Selectable* control = t->gameObject().GetComponent<Selectable>();
        if (!control) continue;
        if (control->state() != SelectionState::Normal) return nullptr;
        const Color& n = control->normalColor;
        const Color& h = control->highlightedColor;
        // The factor that turns the normal colour into the highlighted one: 0.8 to 1.0 gives 1.25.
        // A channel near zero gets 1, which avoids a huge factor or a division by zero.
        auto ratio = [](float a, float b) { return b > 0.001f ? a / b : 1.0f; };
        tint = {ratio(h.r, n.r), ratio(h.g, n.g), ratio(h.b, n.b), ratio(h.a, n.a)};
        return control->targetGraphic ? control->targetGraphic.get() : control->GetComponent<Graphic>();
    }
    return nullptr;
}

// The targets flag selects one of two groups: cameras that draw into a texture, or those that draw
// to the framebuffer the caller has bound. Width and height matter just for the second, as a
// texture brings its own size.
void GlRenderSystem::drawCameras(const SceneLighting& lighting, bool targets, int width, int height) {
    for (Camera* camera : Camera::allCameras()) {
        RenderTexture* target = camera->targetTexture.get();
        if ((target != nullptr) != targets) continue;
        if (target) {
            // A skipped camera leaves its texture as last drawn.
            if (!dueForRedraw(*camera)) continue;
            RenderTarget* rt = textures_->targetFor(*target);
            if (!rt) continue;
            rt->bind();
            scene_.render(*camera, rt->width(), rt->height(), lighting, meshes_, *textures_, stats_);
        } else {
            scene_.render(*camera, width, height, lighting, meshes_, *textures_, stats_);
        }
    }
}

bool GlRenderSystem::dueForRedraw(const Camera& camera) {
    // This also keeps zero and negative intervals away from the remainder below.
    if (camera.targetRedrawFrames <= 1) return true;
    // Spread over the frames by the camera's id, so that several such cameras take turns.
    const std::int64_t phase = static_cast<std::int64_t>(camera.instanceId()) + frames_;
    const RenderTexture* target = camera.targetTexture.get();
    // A target drawn for the first time, or resized, is drawn at once.
    auto [it, first] = targetVersions_.try_emplace(&camera, target->version());
    if (first || it->second != target->version()) {
        it->second = target->version();
        return true;
    }
    // With an interval of 4, a camera with id 8 is due on frames 0, 4, 8 and one with id 7 on
    // frames 1, 5, 9.
    return phase % camera.targetRedrawFrames == 0;
}

void GlRenderSystem::bindFrame(bool scaled, int width, int height) {
    if (scaled && scaled_.resize(width, height))
        scaled_.bind();
    else
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

// Takes the last screen camera in the order drawCameras() uses, since flares are added once, over
// the finished picture.
const Camera* GlRenderSystem::flareCamera() {
    const Camera* last = nullptr;
    for (const Camera* camera : Camera::allCameras())
        if (!camera->targetTexture) last = camera;
    return last;
}

void GlRenderSystem::drawScreenCameras(const SceneLighting& lighting, bool scaled, int width, int height) {
    const GradingLook& look = RenderSettings::grading();
    const bool grade = !ColorLut::IsIdentity(look);
    // Flares are a detail of the upper quality levels, like the grading.
    const Camera* camera = QualitySettings::GetQualityLevel() >= 2 ? flareCamera() : nullptr;
    // Collected before anything is drawn, because the answer decides whether the scene must go
    // through the pass that keeps a readable depth texture.
    const bool flares = camera && flares_.collect(*camera, lighting);
    // If the pass cannot make its target, control falls through to plain drawing, and the frame
    // appears without grading or flares.
    if ((grade || flares) && grading_.begin(width, height)) {
        drawCameras(lighting, false, width, height);
        // The pass's own framebuffer is still bound here; finish() must write to the frame, not
        // into the texture it is reading.
        bindFrame(scaled, width, height);
        // Flares alone still need this copy, so a default look is used then. They are drawn
        // afterwards and are not graded themselves.
        grading_.finish(grade ? look : GradingLook{}, stats_);
        if (flares) flares_.draw(grading_.depthTexture(), width, height, stats_);
        return;
    }
    bindFrame(scaled, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawCameras(lighting, false, width, height);
}

void GlRenderSystem::render() {
    if (!ready_) return;
    // Reset before the size check, so a window with no area reports zeros rather than the previous
    // frame's counts.
    stats_ = FrameStats{};
    if (windowWidth_ <= 0 || windowHeight_ <= 0) return;
    // The picture is at most as large as the window: 2560 asked for in a 1920 window gives 1920.
    // The return above guarantees the upper limit is at least 1, as clamp requires.
    const int width = std::clamp(Screen::width(), 1, windowWidth_);
    const int height = std::clamp(Screen::height(), 1, windowHeight_);
    const bool scaled = width != windowWidth_ || height != windowHeight_;

    const SceneLighting lighting = gatherLighting();
    // Texture targets come first so that screen cameras showing them can sample this frame's
    // picture.
    drawCameras(lighting, true, width, height);

    drawScreenCameras(lighting, scaled, width, height);
    // Taken before the interface draws, so it also includes the grading and flare draws.
    stats_.sceneDrawCalls = stats_.drawCalls;
    Color hoverTint;
    const Graphic* hovered = hoveredControl(hoverTint);
    ui_.render(UI::DrawList(), width, height, *textures_, stats_, hovered, hoverTint);

    if (scaled) {
        scaled_.bind();
        // Redirects just the draw side to the window; the scaled picture stays bound for reading.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, windowWidth_, windowHeight_, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        ++stats_.drawCalls;
    }
    stats_.gpuBytes = meshes_.gpuBytes() + scene_.gpuBytes() + textures_->gpuBytes() + ui_.text().gpuBytes();
    // Must precede present_(): the back buffer's contents are undefined after a swap.
    if (!screenshotFile_.empty()) takeScreenshot();
    if (present_) present_();
    ++frames_;
    // Between scene unloads, a sweep runs once every 300 frames instead of on each one.
    if (frames_ % 300 == 0) {
        meshes_.sweep();
        scene_.sweep();
    }
}

std::vector<std::uint8_t> GlRenderSystem::readFrame(int& width, int& height) const {
    // Reports the window's size, not the render size, since the back buffer holds the stretched
    // picture by now.
    width = windowWidth_;
    height = windowHeight_;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    return ReadPixels(width, height);
}

void GlRenderSystem::takeScreenshot() {
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels = readFrame(w, h);
    std::string error;
    if (WritePng(screenshotFile_, w, h, pixels, error)) {
        screenshotResult_ = "ok";
        Log::Info("screenshot written to " + screenshotFile_);
    } else {
        screenshotResult_ = error;
        Log::Error(error);
    }
    // Cleared after a failure too, so a path that cannot be written is not tried again each frame.
    screenshotFile_.clear();
}

} // namespace vt::gl
