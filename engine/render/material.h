#pragma once

#include "engine/core/asset.h"
#include "engine/core/color.h"
#include "engine/render/texture.h"

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// Surface settings shared by the renderers that use it: a shader name, the main colour and texture
// (with offset and scale) and named colour, float and texture properties ("_Tint", "_Exposure").
// Materials are defined by name in a scene's "materials" section or in content/materials/<name>.json:
//   { "shader": "Standard", "color": "#808080", "mainTexture": "road", "mainTextureOffset": [0, 0],
//     "mainTextureScale": [1, 1], "colors": { "_Tint": "#7F7F7FFF" }, "floats": { "_Exposure": 1 },
//     "textures": { "_DetailTex": "noise" } }
class Material {
public:
    static constexpr const char* kAssetKind = "Material";
    static constexpr const char* kColor = "_Color";
    static constexpr const char* kMainTexture = "_MainTex";

    explicit Material(std::string name, std::string shader = "Standard");
    // A copy for one renderer; changes to it leave the original alone.
    std::shared_ptr<Material> Clone(std::string name) const;

    const std::string& name() const { return name_; }
    const std::string& shader() const { return shader_; }
    void setShader(std::string shader);

    Color color() const { return GetColor(kColor); }
    void setColor(const Color& c) { SetColor(kColor, c); }
    const Asset<Texture>& mainTexture() const { return GetTexture(kMainTexture); }
    void setMainTexture(Asset<Texture> texture) { SetTexture(kMainTexture, std::move(texture)); }
    glm::vec2 mainTextureOffset() const { return GetTextureOffset(kMainTexture); }
    void setMainTextureOffset(const glm::vec2& offset) { SetTextureOffset(kMainTexture, offset); }
    glm::vec2 mainTextureScale() const { return GetTextureScale(kMainTexture); }
    void setMainTextureScale(const glm::vec2& scale) { SetTextureScale(kMainTexture, scale); }

    bool HasProperty(std::string_view name) const;
    void SetColor(std::string_view name, const Color& c);
    // White when the material has no such colour.
    Color GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    // 0 when the material has no such float.
    float GetFloat(std::string_view name) const;
    void SetTexture(std::string_view name, Asset<Texture> texture);
    const Asset<Texture>& GetTexture(std::string_view name) const;
    void SetTextureOffset(std::string_view name, const glm::vec2& offset);
    glm::vec2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, const glm::vec2& scale);
    glm::vec2 GetTextureScale(std::string_view name) const;

    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    struct TextureSlot {
        Asset<Texture> texture;
        glm::vec2 offset{0.0f};
        glm::vec2 scale{1.0f};
    };
    const std::map<std::string, TextureSlot, std::less<>>& textures() const { return textures_; }
    // Bumped on every change, so the window backend can refresh what it uploaded.
    unsigned version() const { return version_; }

    // Reads the description above; faults are appended to `errors` and skipped.
    void ReadJson(const nlohmann::ordered_json& description, std::vector<std::string>& errors);

    static std::shared_ptr<Material> FindAsset(std::string_view name, std::string& error);
    // Defines (or redefines in place, so holders see the change) a named material.
    static std::shared_ptr<Material> Define(std::string name, const nlohmann::ordered_json& description,
                                            std::vector<std::string>& errors);
    static void Register(std::shared_ptr<Material> material);
    static void ClearLibrary();

private:
    std::string name_;
    std::string shader_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, TextureSlot, std::less<>> textures_;
    unsigned version_ = 1;
};

} // namespace vt
