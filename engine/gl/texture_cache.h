#pragma once

#include "engine/gl/gl_texture.h"
#include "engine/render/texture.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace vt::gl {

// The GPU side of textures: pictures loaded from their files, the render targets of render
// textures, the user interface's sprites by name and a few drawn shapes. Every picture is stored
// with its bottom row first, so texture coordinate (0, 0) is the bottom-left corner everywhere.
class TextureCache {
public:
    TextureCache();

    // The texture to sample for a material or raw image; plain white when it has no picture.
    GLuint textureFor(const Texture* texture);
    // The render target of a render texture, sized to it. Render textures are shared by name and
    // few, so their targets stay until the cache goes.
    RenderTarget* targetFor(const RenderTexture& texture);
    // A sprite by name: a picture under content (sprites/<name>.png or a texture of that name),
    // or one of the drawn shapes "Circle", "Knob", "Ring", "RoundedRect", "Background",
    // "UISprite", "InputFieldBackground". Zero when there is no such sprite (drawn as a plain box).
    GLuint spriteFor(const std::string& name, int* width = nullptr, int* height = nullptr);
    GLuint white() const { return white_.id(); }

    std::size_t gpuBytes() const;

private:
    struct Target {
        unsigned version = 0;
        RenderTarget target;
    };
    struct Loaded {
        std::unique_ptr<GlTexture> texture; // null: failed, drawn white
    };
    GLuint loadFile(const std::string& path, bool repeat);

    GlTexture white_;
    std::unordered_map<std::string, Loaded> files_;
    std::unordered_map<const Texture*, std::unique_ptr<Target>> targets_;
    std::map<std::string, std::unique_ptr<GlTexture>, std::less<>> sprites_;
    std::map<std::string, bool, std::less<>> missingSprites_;
};

// A drawn sprite shape of the given size in pixels, RGBA rows from the bottom; empty for an
// unknown shape name.
std::vector<std::uint8_t> DrawSpriteShape(const std::string& name, int size);

} // namespace vt::gl
