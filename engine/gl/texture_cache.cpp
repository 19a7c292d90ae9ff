/*
 * Gives out GL textures for pictures, render textures and sprites, creating each on first request
 * and keeping it in a map. Picture rows are flipped after reading, while the drawn shapes are
 * computed from the bottom row up, so both reach the GPU the same way round. Shapes are signed
 * distance functions, negative inside, turned into alpha with a soft edge. Failed files and names
 * are remembered too, so a bad one does not cost a disk read in every frame. The returned ids
 * belong to the cache and end with it.
 */
#include "engine/gl/texture_cache.h"

#include "engine/content/resources.h"
#include "engine/core/log.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace vt::gl {
namespace {

// Swaps rows from both ends towards the middle: with a height of 5, rows 0 and 4, then 1 and 3,
// while row 2 stays. The buffer must hold width * height * 4 bytes.
void FlipRows(std::vector<std::uint8_t>& rgba, int width, int height) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
}

// Coverage of a pixel by a shape given as a signed distance (negative inside), in pixels.
std::uint8_t Coverage(float distance) {
    // The edge is one pixel wide: a distance of -0.5 or less gives 255, 0 gives 128 and 0.5 or
    // more gives 0.
    return static_cast<std::uint8_t>(std::clamp(0.5f - distance, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Measures to an inner box shrunk by the radius, then takes the radius off, which rounds the
// corners. With half 10 and radius 2, the point (10, 0) gives 2 - 2 = 0, on the edge, and the
// centre gives -8 - 2 = -10.
float RoundedBoxDistance(float x, float y, float half, float radius) {
    float qx = std::abs(x) - (half - radius), qy = std::abs(y) - (half - radius);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// The same measure with separate half sizes for the two axes; the radius should not be larger than
// either.
float BoxDistance(float x, float y, float halfWidth, float halfHeight, float radius) {
    float qx = std::abs(x) - (halfWidth - radius), qy = std::abs(y) - (halfHeight - radius);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// A triangle pointing right (a play sign), by its three edges' half-planes; s is the side.
float PlayDistance(float x, float y, float s) {
    const float back = -(x + 0.30f * s);
    // The two slanted edges run from (-0.30s, +-0.40s) to (0.40s, 0).
    const float nx = 0.40f, ny = 0.70f, length = std::hypot(nx, ny);
    // (0.40, 0.70) is the normal of the upper slanted edge, and abs(y) mirrors it for the lower
    // one. Dividing by its length turns the result into pixels, which Coverage relies on.
    const float slant = (nx * (x - 0.40f * s) + ny * std::abs(y)) / length;
    // The largest of the distances keeps what lies inside all the edges.
    return std::max(back, slant);
}

// A padlock: a rounded body with a keyhole and a shackle above it; y grows upwards.
float PadlockDistance(float x, float y, float s) {
    const float body = BoxDistance(x, y + 0.17f * s, 0.34f * s, 0.25f * s, 0.06f * s);
    const float radius = 0.21f * s, thickness = 0.065f * s, centre = 0.12f * s;
    // From the centre height upwards the shackle is an arc; below it, the distance depends on x
    // alone, which makes straight legs.
    const float shackle = y >= centre ? std::abs(std::hypot(x, y - centre) - radius) - thickness
                                      : std::abs(std::abs(x) - radius) - thickness;
    const float keyhole = std::hypot(x, y + 0.15f * s) - 0.065f * s;
    // The minimum joins body and shackle; the maximum with the negated keyhole cuts the hole out
    // of both.
    return std::max(std::min(body, shackle), -keyhole);
}

// A coin: a disc with a groove round its face.
float CoinDistance(float x, float y, float half) {
    const float r = std::hypot(x, y);
    // The groove is a ring from 0.62 to 0.74 of the half size, cut out like a hole. At 64 pixels
    // that is a radius of about 20 to 24.
    const float groove = std::abs(r - 0.68f * half) - 0.06f * half;
    return std::max(r - (half - 1), -groove);
}

} // namespace

std::vector<std::uint8_t> DrawSpriteShape(const std::string& name, int size) {
    enum class Shape { Circle, Ring, Rounded, Play, Padlock, Coin } shape;
    if (name == "Circle" || name == "Knob")
        shape = Shape::Circle;
    else if (name == "Ring")
        shape = Shape::Ring;
    else if (name == "Play")
        shape = Shape::Play;
    else if (name == "Padlock")
        shape = Shape::Padlock;
    else if (name == "Coin")
        shape = Shape::Coin;
    else if (name == "RoundedRect" || name == "Background" || name == "UISprite" ||
             name == "InputFieldBackground")
        shape = Shape::Rounded;
    else
        return {};
    // Everything starts as opaque white and only alpha is written below. Colour stays white under
    // clear pixels too, so filtering brings no dark fringe to the edges.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4, 255);
    const float half = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distances are taken at pixel centres, from the middle of the picture: at size 64,
            // column 0 is at -31.5.
            float px = x + 0.5f - half, py = y + 0.5f - half;
            float d = 0;
            switch (shape) {
            case Shape::Circle:
                d = std::hypot(px, py) - (half - 1);
                break;
            case Shape::Ring:
                // At size 64 the band has a middle radius of 25.6 and reaches 5.12 to either side,
                // which stays inside the picture.
                d = std::abs(std::hypot(px, py) - (half - size * 0.1f)) - size * 0.08f;
                break;
            case Shape::Rounded:
                d = RoundedBoxDistance(px, py, half - 0.5f, size * 0.18f);
                break;
            case Shape::Play:
                d = PlayDistance(px, py, static_cast<float>(size));
                break;
            case Shape::Padlock:
                d = PadlockDistance(px, py, static_cast<float>(size));
                break;
            case Shape::Coin:
                d = CoinDistance(px, py, half);
                break;
            }
            pixels[(static_cast<std::size_t>(y) * size + x) * 4 + 3] = Coverage(d);
        }
    return pixels;
}

// One white texel stands in wherever a picture is absent: multiplied with a colour, it leaves the
// colour as it is.
TextureCache::TextureCache() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_.upload(1, 1, white, true, false);
}

GLuint TextureCache::loadFile(const std::string& path, bool repeat) {
    // The entry is made before the file is read and stays without a texture on failure, so reading
    // and warning happen once per path. The repeat setting counts only on that first load.
    auto [it, inserted] = files_.try_emplace(path);
    if (inserted) {
        int w = 0, h = 0;
        std::vector<std::uint8_t> pixels;
        std::string error;
        if (ReadPng(path, w, h, pixels, error)) {
            FlipRows(pixels, w, h);
            it->second.texture = std::make_unique<GlTexture>();
            it->second.texture->upload(w, h, pixels.data(), repeat, true);
        } else {
            Log::Warning(error + "; it is drawn plain");
        }
    }
    return it->second.texture ? it->second.texture->id() : white_.id();
}

GLuint TextureCache::textureFor(const Texture* texture) {
    if (!texture) return white_.id();
    // Must come before the path test, as the picture of a render target is drawn by the GPU and
    // not read from a file.
    if (texture->isRenderTarget()) {
        RenderTarget* target = targetFor(static_cast<const RenderTexture&>(*texture));
        return target ? target->colorTexture() : white_.id();
    }
    if (texture->path().empty()) return white_.id();
    return loadFile(texture->path(), true);
}

RenderTarget* TextureCache::targetFor(const RenderTexture& texture) {
    auto& slot = targets_[&texture];
    if (!slot) slot = std::make_unique<Target>();
    // Storage is made again only when the version or the size differs, so asking in every frame is
    // cheap.
    if (slot->version != texture.version() || slot->target.width() != texture.width() ||
        slot->target.height() != texture.height()) {
        slot->version = texture.version();
        // Each side is at least 1, because a framebuffer with an empty attachment is not complete.
        if (!slot->target.resize(std::max(1, texture.width()), std::max(1, texture.height()))) {
            Log::Warning("render texture '" + texture.name() + "': the GPU refused a target of that size");
            return nullptr;
        }
    }
    return &slot->target;
}

// Looks for a picture in the sprites folder, then a drawn shape, then a texture asset, so a PNG
// named "Circle" replaces the drawn circle. When the result is zero, width and height are left
// untouched.
GLuint TextureCache::spriteFor(const std::string& name, int* width, int* height) {
    if (name.empty() || missingSprites_.count(name)) return 0;
    if (auto it = sprites_.find(name); it != sprites_.end()) {
        if (width) *width = it->second->width();
        if (height) *height = it->second->height();
        return it->second->id();
    }
    auto texture = std::make_unique<GlTexture>();
    const std::string file = Resources::PathOf("sprites/" + name + ".png");
    std::string error;
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    if (std::filesystem::exists(file) && ReadPng(file, w, h, pixels, error)) {
        FlipRows(pixels, w, h);
        texture->upload(w, h, pixels.data(), false, true);
    } else if (auto shape = DrawSpriteShape(name, 64); !shape.empty()) {
        texture->upload(64, 64, shape.data(), false, true);
    } else {
        std::string lookupError;
        auto named = Texture::FindAsset(name, lookupError);
        if (!named || named->path().empty() || !ReadPng(named->path(), w, h, pixels, error)) {
            // Remembered for the life of the cache: a sprite added later under this name is not
            // found.
            missingSprites_[name] = true;
            return 0;
        }
        FlipRows(pixels, w, h);
        texture->upload(w, h, pixels.data(), false, true);
    }
    // The id and the sizes are read before the texture is moved into the map, since the local
    // pointer is null afterwards.
    GLuint id = texture->id();
    if (width) *width = texture->width();
    if (height) *height = texture->height();
    sprites_.emplace(name, std::move(texture));
    return id;
}

std::size_t TextureCache::gpuBytes() const {
    // Starts with the 4 bytes of the white texel. The total is worked out from the sizes, not
    // asked of the driver.
    std::size_t total = 4;
    for (const auto& [path, loaded] : files_)
        if (loaded.texture)
            total += static_cast<std::size_t>(loaded.texture->width()) * loaded.texture->height() * 4;
    for (const auto& [tex, target] : targets_)
        total += static_cast<std::size_t>(target->target.width()) * target->target.height() * 8;
    for (const auto& [n, sprite] : sprites_)
        total += static_cast<std::size_t>(sprite->width()) * sprite->height() * 4;
    return total;
}

} // namespace vt::gl
