/*
 * Keeps named materials in one shared library and fills them from JSON. A lookup tries the library
 * first and then a file under materials/; a file that parses goes to Define(), which stores the
 * material and has ReadJson() apply its settings. ReadJson() works through the public setters, so
 * the version rises with each setting it applies. Materials are handed out as shared pointers: a
 * change reaches all holders, and Clone() is the way to a separate copy. The library has no lock,
 * so it must not be used from several threads at once.
 */
#include "engine/render/material.h"

#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/io/json_fields.h"

#include <map>

namespace vt {
namespace {

// Built on first use, so it is ready even for calls made during static initialisation. std::less<>
// lets find() take a string_view without making a string.
std::map<std::string, std::shared_ptr<Material>, std::less<>>& Library() {
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> library;
    return library;
}

// GetTexture() returns a reference, so a missing texture needs an object that outlives the call.
const Asset<Texture>& NoTexture() {
    static const Asset<Texture> none;
    return none;
}

// Leaves `out` untouched unless the value is a list of exactly two numbers.
bool ReadVec2(const Json& v, glm::vec2& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
}

Asset<Texture> TextureNamed(const Json& v, const std::string& field, std::vector<std::string>& errors) {
    Asset<Texture> texture;
    // Null is no fault: it gives an unset texture, which lets a description clear a slot.
    if (v.is_null()) return texture;
    std::string error;
    if (!v.is_string())
        errors.push_back("'" + field + "': expected a texture name");
    else if (!texture.assign(v.get<std::string>(), error))
        errors.push_back("'" + field + "': " + error);
    return texture;
}

} // namespace

Material::Material(std::string name, std::string shader)
    : name_(std::move(name)), shader_(std::move(shader)) {
    // The main colour exists from the start, so HasProperty(kColor) holds before anyone sets it.
    colors_[kColor] = Color::White();
}

// Copies the shader and all properties, then restarts the version at 1. The clone is not entered
// in the library, so FindAsset() does not find it by its new name.
std::shared_ptr<Material> Material::Clone(std::string name) const {
    auto copy = std::make_shared<Material>(*this);
    copy->name_ = std::move(name);
    copy->version_ = 1;
    return copy;
}

void Material::setShader(std::string shader) {
    shader_ = std::move(shader);
    ++version_;
}

bool Material::HasProperty(std::string_view name) const {
    // A slot made only by setting an offset or scale counts too, even while it has no texture.
    return colors_.count(name) || floats_.count(name) || textures_.count(name);
}

void Material::SetColor(std::string_view name, const Color& c) {
    colors_[std::string(name)] = c;
    ++version_;
}

Color Material::GetColor(std::string_view name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Color::White() : it->second;
}

void Material::SetFloat(std::string_view name, float value) {
    floats_[std::string(name)] = value;
    ++version_;
}

float Material::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetTexture(std::string_view name, Asset<Texture> texture) {
    // Replaces only the texture: an existing slot keeps its offset and scale, and a new one starts
    // with 0 and 1. Texture, offset and scale can therefore be set in any order.
    textures_[std::string(name)].texture = std::move(texture);
    ++version_;
}

const Asset<Texture>& Material::GetTexture(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? NoTexture() : it->second.texture;
}

void Material::SetTextureOffset(std::string_view name, const glm::vec2& offset) {
    textures_[std::string(name)].offset = offset;
    ++version_;
}

glm::vec2 Material::GetTextureOffset(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? glm::vec2(0.0f) : it->second.offset;
}

void Material::SetTextureScale(std::string_view name, const glm::vec2& scale) {
    textures_[std::string(name)].scale = scale;
    ++version_;
}

glm::vec2 Material::GetTextureScale(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? glm::vec2(1.0f) : it->second.scale;
}

// Applies only the settings that are present; the others keep their values. Keys are taken in the
// order they are written, so when "color" and a "_Color" inside "colors" both appear, the later
// one wins.
void Material::ReadJson(const Json& d, std::vector<std::string>& errors) {
    if (!d.is_object()) {
        errors.push_back("a material must be an object");
        return;
    }
    for (auto it = d.begin(); it != d.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        Color c;
        glm::vec2 v2;
        if (key == "shader") {
            if (v.is_string())
                setShader(v.get<std::string>());
            else
                errors.push_back("'shader': expected a string");
        } else if (key == "color") {
            if (ParseColor(v, c))
                setColor(c);
            else
                errors.push_back("'color': expected a colour");
        } else if (key == "mainTexture") {
            setMainTexture(TextureNamed(v, key, errors));
        } else if (key == "mainTextureOffset") {
            if (ReadVec2(v, v2))
                setMainTextureOffset(v2);
            else
                errors.push_back("'mainTextureOffset': expected a list of 2 numbers");
        } else if (key == "mainTextureScale") {
            if (ReadVec2(v, v2))
                setMainTextureScale(v2);
            else
                errors.push_back("'mainTextureScale': expected a list of 2 numbers");
        } else if (key == "colors" && v.is_object()) {
            for (auto c2 = v.begin(); c2 != v.end(); ++c2) {
                if (ParseColor(c2.value(), c))
                    SetColor(c2.key(), c);
                else
                    errors.push_back("'colors." + c2.key() + "': expected a colour");
            }
        } else if (key == "floats" && v.is_object()) {
            for (auto f = v.begin(); f != v.end(); ++f) {
                if (f.value().is_number())
                    SetFloat(f.key(), f.value().get<float>());
                else
                    errors.push_back("'floats." + f.key() + "': expected a number");
            }
        } else if (key == "textures" && v.is_object()) {
            for (auto t = v.begin(); t != v.end(); ++t)
                SetTexture(t.key(), TextureNamed(t.value(), "textures." + t.key(), errors));
        } else {
            // Also reached by "colors", "floats" and "textures" when their value is not an object.
            errors.push_back("'" + key + "': no such material setting");
        }
    }
}

// An existing material is first reset to a fresh one with the Standard shader and a white main
// colour, so settings absent from the new description do not survive from the old one. The object
// stays the same, which keeps pointers to it valid.
std::shared_ptr<Material> Material::Define(std::string name, const Json& description,
                                           std::vector<std::string>& errors) {
    auto& lib = Library();
    auto it = lib.find(name);
    std::shared_ptr<Material> material;
    if (it != lib.end()) {
        // Redefined in place, so that everything holding it sees the new settings.
        material = it->second;
        *material = Material(name);
    } else {
        material = std::make_shared<Material>(name);
        lib.emplace(name, material);
    }
    // Faults do not undo the definition: the material stays in the library with the settings that
    // could be read.
    material->ReadJson(description, errors);
    return material;
}

void Material::Register(std::shared_ptr<Material> material) {
    // Unlike Define(), this swaps the pointer, so holders of an earlier material of that name keep
    // the old one. std::move is only a cast here; the name is read before the assignment takes the
    // pointer.
    if (material) Library()[material->name()] = std::move(material);
}

void Material::ClearLibrary() {
    // Drops only the library's share; a material lives on while something else holds it.
    Library().clear();
}

// Returns null and sets `error` only if the file cannot be read or parsed. A material that loads
// is in the library afterwards, so the file is not read again; a failed lookup is not remembered
// and tries the file each time.
std::shared_ptr<Material> Material::FindAsset(std::string_view name, std::string& error) {
    auto& lib = Library();
    if (auto it = lib.find(name); it != lib.end()) return it->second;
    std::string file = Resources::PathOf("materials/" + std::string(name) + ".json");
    std::string text, parseError;
    Json description;
    if (!Resources::ReadText(file, text)) {
        error = "no material named '" + std::string(name) + "' (define it in the scene's materials or in " +
                file + ")";
        return nullptr;
    }
    if (!ParseJson(text, description, parseError)) {
        error = file + ": " + parseError;
        return nullptr;
    }
    // Faults in single settings are logged and leave `error` alone, because the material is still
    // usable.
    std::vector<std::string> errors;
    auto material = Define(std::string(name), description, errors);
    for (const auto& e : errors)
        Log::Error(file + ": " + e);
    return material;
}

} // namespace vt
