#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace vt {

// A picture named in content: content/textures/<name>(.png). Headless runs need only its name;
// the window backend loads the pixels from `path` (empty: not found, drawn plain white).
class Texture {
public:
    static constexpr const char* kAssetKind = "Texture";

    explicit Texture(std::string name, std::string path = {})
        : name_(std::move(name)), path_(std::move(path)) {}
    virtual ~Texture() = default;

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void setSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    virtual bool isRenderTarget() const { return false; }

    // A render texture of that name, a texture defined in code, or the file texture of that name.
    static std::shared_ptr<Texture> FindAsset(std::string_view name, std::string& error);
    // Registers a texture made in code (generated content) under its name.
    static void Define(std::shared_ptr<Texture> texture);
    static void ClearLibrary();

private:
    std::string name_;
    std::string path_;
    int width_ = 0;
    int height_ = 0;
};

// A texture that a camera draws into (the minimap, the rear view) and that images can show.
// Named render textures are shared: every field that names "Minimap" gets the same one.
class RenderTexture : public Texture {
public:
    static constexpr const char* kAssetKind = "RenderTexture";

    RenderTexture(std::string name, int width, int height, int depthBits = 24);
    bool isRenderTarget() const override { return true; }
    int depthBits() const { return depthBits_; }
    // Bumped when its size changes, so the window backend can reallocate it.
    unsigned version() const { return version_; }
    void resize(int width, int height);

    // The render texture of that name, created at 512 x 512 when no scene defined it.
    static std::shared_ptr<RenderTexture> FindAsset(std::string_view name, std::string& error);
    static std::shared_ptr<RenderTexture> Create(std::string name, int width, int height, int depthBits = 24);

private:
    int depthBits_;
    unsigned version_ = 1;
};

} // namespace vt
