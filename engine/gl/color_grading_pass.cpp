/*
 * Draws the scene off screen, then copies it through a colour table with one triangle. A frame
 * goes begin(), the camera draws, then finish(); begin() leaves this pass's own framebuffer bound,
 * so the caller must bind the destination before finish(). The targets follow the requested size
 * and are remade when it changes, while the table follows the look passed to finish(). init() must
 * have succeeded first, and the destructor needs the GL context still current.
 */
#include "engine/gl/color_grading_pass.h"

namespace vt::gl {
namespace {

// Needs no vertex buffer: vertex ids 0, 1 and 2 give p = (0,0), (2,0) and (0,2), so the corners
// land at (-1,-1), (3,-1) and (-1,3), and the part inside the screen has vUv from 0 to 1.
const char* const kVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// With a table of 32 entries a side, a channel of 0 samples at 0.5/32 and a channel of 1 at
// 31.5/32, so linear filtering never reaches past the outer entries.
const char* const kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler3D uLut;
uniform float uLutSize;
out vec4 fragColor;
void main() {
    vec3 c = texture(uScene, vUv).rgb;
    // Texel centres: 0 and 1 land on the first and last entries of the table.
    vec3 at = c * ((uLutSize - 1.0) / uLutSize) + 0.5 / uLutSize;
    fragColor = vec4(texture(uLut, at).rgb, 1.0);
}
)";

// Works on the texture bound to target. The minifying filter must be set because GL's default
// expects mipmaps, and a texture without them would be incomplete.
void ClampedLinear(GLenum target) {
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (target == GL_TEXTURE_3D) glTexParameteri(target, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
}

} // namespace

ColorGradingPass::~ColorGradingPass() {
    release();
    if (lut_) glDeleteTextures(1, &lut_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool ColorGradingPass::init(std::string& error) {
    // A failed build returns before any names are generated, so emptyVao_ and lut_ stay 0 and the
    // destructor skips them.
    if (!program_.build("colour grading", kVertex, kFragment, error)) return false;
    glGenVertexArrays(1, &emptyVao_);
    glGenTextures(1, &lut_);
    return true;
}

// Frees what depends on the size. Zeroing the names makes a second call harmless and makes the
// next resize() build again.
void ColorGradingPass::release() {
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteTextures(1, &depth_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool ColorGradingPass::resize(int width, int height) {
    if (fbo_ && width == width_ && height == height_) return true;
    release();
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    ClampedLinear(GL_TEXTURE_2D);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Nearest filtering returns stored depths; blending across an edge would invent a depth that
    // lies on neither surface.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!complete) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        release();
        return false;
    }
    // The size is recorded only once the framebuffer is complete, so a failed attempt is tried
    // again on the next call.
    width_ = width;
    height_ = height;
    return true;
}

bool ColorGradingPass::begin(int width, int height) {
    if (!program_.valid() || !resize(width, height)) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width, height);
    // glClear obeys the scissor box and the depth mask, so state left by an earlier pass could
    // keep part of the old picture or its depth.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

void ColorGradingPass::updateLut(const GradingLook& look) {
    // lutBuilt_ covers the first call, when the look may equal the default lutLook_ although
    // nothing has been uploaded yet.
    if (lutBuilt_ && look == lutLook_) return;
    const ColorLut lut = ColorLut::Build(look);
    glBindTexture(GL_TEXTURE_3D, lut_);
    // Rows are tightly packed RGB bytes. Under the default alignment of 4, a row of 33 texels (99
    // bytes) would be read as 100 and shear the table.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage3D(GL_TEXTURE_3D, 0, GL_RGB8, lut.size(), lut.size(), lut.size(), 0, GL_RGB, GL_UNSIGNED_BYTE,
                 lut.texels().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    ClampedLinear(GL_TEXTURE_3D);
    lutLook_ = look;
    lutBuilt_ = true;
}

void ColorGradingPass::finish(const GradingLook& look, FrameStats& stats) {
    updateLut(look);
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    program_.use();
    program_.set("uScene", 0);
    program_.set("uLut", 1);
    // The half-texel offset in the shader is right only while this equals the size that
    // updateLut() uploaded.
    program_.set("uLutSize", static_cast<float>(ColorLut::kDefaultSize));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_3D, lut_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_3D, 0);
    glActiveTexture(GL_TEXTURE0);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    ++stats.drawCalls;
    ++stats.triangles;
}

} // namespace vt::gl
