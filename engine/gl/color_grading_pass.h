#pragma once

#include "engine/gl/frame_stats.h"
#include "engine/gl/shader_program.h"
#include "engine/render/color_lut.h"

#include <string>

namespace vt::gl {

// Grades the screen cameras' picture through a 3D lookup table: the cameras draw into this pass's
// own colour and depth textures, then one full-screen triangle writes the graded picture to the
// frame. The table is rebuilt when the look changes. The depth texture stays readable afterwards,
// for effects that test what the scene covers.
class ColorGradingPass {
public:
    ColorGradingPass() = default;
    ~ColorGradingPass();
    ColorGradingPass(const ColorGradingPass&) = delete;
    ColorGradingPass& operator=(const ColorGradingPass&) = delete;

    bool init(std::string& error);
    // Binds the scene target of the given size, cleared; false when it cannot be made.
    bool begin(int width, int height);
    // Writes the graded picture to the framebuffer bound now (of the same size).
    void finish(const GradingLook& look, FrameStats& stats);

    GLuint depthTexture() const { return depth_; }

private:
    bool resize(int width, int height);
    void updateLut(const GradingLook& look);
    void release();

    ShaderProgram program_;
    GLuint emptyVao_ = 0;
    GLuint fbo_ = 0, color_ = 0, depth_ = 0, lut_ = 0;
    int width_ = 0, height_ = 0;
    GradingLook lutLook_;
    bool lutBuilt_ = false;
};

} // namespace vt::gl
