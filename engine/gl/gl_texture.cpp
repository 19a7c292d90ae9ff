/*
 * Moves RGBA pictures between PNG files, memory and the GPU, and builds the off-screen surfaces a
 * camera can draw into. A file goes through ReadPng into a byte vector and from there into a
 * texture by upload; a drawn frame goes the other way, through ReadPixels and WritePng. GL objects
 * are created on demand and an id of 0 means there is none. Creating, binding and destroying them
 * needs a current GL context.
 */
#include "engine/gl/gl_texture.h"

#include <cstring>

// The decoders are compiled into this file only, with internal linkage, so that no other part of
// the program can clash with their symbols.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace vt::gl {

GlTexture::~GlTexture() {
    if (id_) glDeleteTextures(1, &id_);
}

void GlTexture::upload(int width, int height, const std::uint8_t* rgba, bool repeat, bool mipmaps) {
    // A second upload keeps the id, so whoever holds it sees the new picture. The texture stays
    // bound to the active unit afterwards.
    if (!id_) glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GL's default minifying filter reads mipmaps, so without them it must be set to plain linear,
    // or the texture counts as incomplete and cannot be sampled.
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    width_ = width;
    height_ = height;
}

bool GlTexture::load(const std::string& file, bool repeat, std::string& error) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels;
    // On failure the texture keeps the picture it had.
    if (!ReadPng(file, w, h, pixels, error)) return false;
    upload(w, h, pixels.data(), repeat, true);
    return true;
}

void GlTexture::bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, id_);
}

RenderTarget::~RenderTarget() {
    release();
}

void RenderTarget::release() {
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (color_) glDeleteTextures(1, &color_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    fbo_ = color_ = depth_ = 0;
}

bool RenderTarget::resize(int width, int height) {
    // An unchanged size returns at once and keeps the bindings. After a failed build fbo_ is 0, so
    // the same size is tried again rather than taken as done.
    if (fbo_ && width == width_ && height == height_) return true;
    release();
    width_ = width;
    height_ = height;
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // A rebuild leaves the default framebuffer bound, so the caller has to bind() the target
    // before drawing into it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) release();
    return complete;
}

void RenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
}

std::vector<std::uint8_t> ReadPixels(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows start at the bottom; pictures start at the top.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> line(row);
    // Swaps rows from both ends towards the middle: with 5 rows, 0 and 4, then 1 and 3, while row
    // 2 stays in place.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = pixels.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = pixels.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::memcpy(line.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, line.data(), row);
    }
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255; // the screen is opaque
    return pixels;
}

bool WritePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    // The encoder is given no buffer length, so a vector that is too short must be refused here: 2
    // x 2 pixels need 16 bytes.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        error = "no picture to write to '" + file + "'";
        return false;
    }
    if (!stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write the picture '" + file + "'";
        return false;
    }
    return true;
}

bool ReadPng(const std::string& file, int& width, int& height, std::vector<std::uint8_t>& rgba,
             std::string& error) {
    int channels = 0;
    // Asking for 4 channels makes the decoder expand other layouts, with 255 for a missing alpha;
    // the file's own channel count is not used.
    stbi_uc* data = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!data) {
        error = "cannot read the picture '" + file + "': " + stbi_failure_reason();
        return false;
    }
    rgba.assign(data, data + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(data);
    return true;
}

} // namespace vt::gl
