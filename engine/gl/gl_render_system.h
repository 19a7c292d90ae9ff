#pragma once

#include "engine/core/engine.h"
#include "engine/gl/color_grading_pass.h"
#include "engine/gl/flare_renderer.h"
#include "engine/gl/frame_stats.h"
#include "engine/gl/gl_texture.h"
#include "engine/gl/mesh_cache.h"
#include "engine/gl/scene_renderer.h"
#include "engine/gl/texture_cache.h"
#include "engine/gl/ui_renderer.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace vt {
class Camera;
class Graphic;
} // namespace vt

namespace vt::gl {

// Draws each frame in the window, last in the render phase: the cameras with a target texture
// (minimap, rear view) into their targets, then every screen camera in ascending depth (through the
// colour-grading pass and with lens flares over it when the look asks for them), then the user
// interface, then hands the picture to `present`. When the game asked for a lower resolution
// than the window's, the frame is drawn at that size and scaled up. Only window mode creates it;
// it needs a current OpenGL 3.3 context.
class GlRenderSystem : public EngineSystem {
public:
    // `present` shows the finished frame (swaps the window's buffers).
    GlRenderSystem(Engine& engine, std::function<void()> present);
    ~GlRenderSystem() override;

    // False when the shaders or the font engine did not start; the reason is in error().
    bool ready() const { return ready_; }
    const std::string& error() const { return error_; }

    void render() override;
    void sceneUnloading() override;

    // The size of the window's drawable surface; the frame is scaled to it.
    void setWindowSize(int width, int height);
    // Writes the next frame drawn as a PNG; the result is reported by screenshotResult().
    void requestScreenshot(std::string file);
    bool screenshotPending() const { return !screenshotFile_.empty(); }
    // Empty while none was taken; "ok" or the reason it failed.
    const std::string& screenshotResult() const { return screenshotResult_; }

    const FrameStats& lastFrame() const { return stats_; }
    std::int64_t framesDrawn() const { return frames_; }

private:
    SceneLighting gatherLighting() const;
    // The graphic of the control under the mouse that shows its hover look, with the tint of that look.
    const Graphic* hoveredControl(Color& tint) const;
    void drawCameras(const SceneLighting& lighting, bool targets, int width, int height);
    // The screen cameras drawn straight into the frame, or through the grading pass with flares.
    void drawScreenCameras(const SceneLighting& lighting, bool scaled, int width, int height);
    void bindFrame(bool scaled, int width, int height);
    // Whether a camera with a target texture draws this frame (see Camera::targetRedrawFrames).
    bool dueForRedraw(const Camera& camera);
    // The screen camera drawn last, which the flares belong to; null when there is none.
    static const Camera* flareCamera();
    void takeScreenshot();
    // The finished frame before it is shown, rows from the top.
    std::vector<std::uint8_t> readFrame(int& width, int& height) const;

    Engine& engine_;
    std::function<void()> present_;
    bool ready_ = false;
    std::string error_;
    MeshCache meshes_;
    std::unique_ptr<TextureCache> textures_;
    SceneRenderer scene_;
    ColorGradingPass grading_;
    FlareRenderer flares_;
    UiRenderer ui_;
    RenderTarget scaled_;
    FrameStats stats_;
    int windowWidth_ = 0, windowHeight_ = 0;
    std::int64_t frames_ = 0;
    std::unordered_map<const Camera*, unsigned> targetVersions_;
    std::string screenshotFile_;
    std::string screenshotResult_;
};

} // namespace vt::gl
