/*
 * Resolves texture names through a process-wide library that keeps plain and render textures in
 * separate maps. A lookup returns the shared object stored under the name, or makes one and stores
 * it, so it does not come back empty. Define and Create replace the entry under a name, while
 * holders of the earlier object keep that one.
 */
#include "engine/render/texture.h"

#include "engine/content/resources.h"

#include <filesystem>
#include <map>

namespace vt {
namespace {

struct Library {
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
    std::map<std::string, std::shared_ptr<RenderTexture>, std::less<>> renderTextures;
};
Library& TheLibrary() {
    static Library library;
    return library;
}

std::string FindTextureFile(std::string_view name) {
    std::string base = Resources::PathOf("textures/" + std::string(name));
    for (const char* ext : {"", ".png", ".jpg"}) {
        // With an error code the check does not throw; a path that cannot be examined counts as
        // not found.
        std::error_code ec;
        if (std::filesystem::is_regular_file(base + ext, ec)) return base + ext;
    }
    return {};
}

} // namespace

std::shared_ptr<Texture> Texture::FindAsset(std::string_view name, std::string&) {
    Library& lib = TheLibrary();
    // Render textures come first, so one hides a file texture of the same name.
    if (auto it = lib.renderTextures.find(name); it != lib.renderTextures.end()) return it->second;
    if (auto it = lib.textures.find(name); it != lib.textures.end()) return it->second;
    // Textures are looked up leniently: generated content may name a texture the window draws
    // plain, so a name without a file still gives a texture (with an empty path).
    auto texture = std::make_shared<Texture>(std::string(name), FindTextureFile(name));
    // A miss is stored too: a file added later is not picked up while this entry stays.
    lib.textures.emplace(std::string(name), texture);
    return texture;
}

void Texture::Define(std::shared_ptr<Texture> texture) {
    if (!texture) return;
    if (auto rt = std::dynamic_pointer_cast<RenderTexture>(texture))
        TheLibrary().renderTextures[rt->name()] = rt;
    else
        TheLibrary().textures[texture->name()] = std::move(texture);
}

void Texture::ClearLibrary() {
    TheLibrary().textures.clear();
    TheLibrary().renderTextures.clear();
}

RenderTexture::RenderTexture(std::string name, int width, int height, int depthBits)
    : Texture(std::move(name)), depthBits_(depthBits) {
    // Calls setSize, not resize, so that a new texture stays at version 1.
    setSize(width, height);
}

void RenderTexture::resize(int width, int height) {
    if (width == this->width() && height == this->height()) return;
    setSize(width, height);
    ++version_;
}

std::shared_ptr<RenderTexture> RenderTexture::FindAsset(std::string_view name, std::string&) {
    Library& lib = TheLibrary();
    if (auto it = lib.renderTextures.find(name); it != lib.renderTextures.end()) return it->second;
    return Create(std::string(name), 512, 512);
}

std::shared_ptr<RenderTexture> RenderTexture::Create(std::string name, int width, int height, int depthBits) {
    // The name is copied here because the next line moves it into the map key.
    auto rt = std::make_shared<RenderTexture>(name, width, height, depthBits);
    TheLibrary().renderTextures[std::move(name)] = rt;
    return rt;
}

} // namespace vt
