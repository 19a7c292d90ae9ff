#pragma once

#include "engine/gl/gl_api.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vt::gl {

// An RGBA picture on the GPU.
class GlTexture {
public:
    GlTexture() = default;
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    // Rows from the top; `repeat` tiles the picture (roads, terrain), otherwise its edges stretch.
    void upload(int width, int height, const std::uint8_t* rgba, bool repeat, bool mipmaps);
    // Reads a PNG (or any format the image decoder knows); false with the reason when it cannot.
    bool load(const std::string& file, bool repeat, std::string& error);
    void bind(int unit) const;
    GLuint id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    GLuint id_ = 0;
    int width_ = 0, height_ = 0;
};

// Where a camera draws when it has a target texture: a colour texture and a depth buffer.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    bool resize(int width, int height);
    void bind() const;
    GLuint colorTexture() const { return color_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void release();
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

// The pixels of the current read framebuffer, rows from the top, RGBA.
std::vector<std::uint8_t> ReadPixels(int width, int height);

// Writes RGBA pixels (rows from the top) as a PNG; false with the reason when it cannot.
bool WritePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

// Reads a PNG into RGBA pixels, rows from the top.
bool ReadPng(const std::string& file, int& width, int& height, std::vector<std::uint8_t>& rgba,
             std::string& error);

} // namespace vt::gl
