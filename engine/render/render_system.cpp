/*
 * Connects scene content to the process-wide render stores. Three readers, one for each scene
 * section, turn JSON into materials, render textures and render settings. They report bad input to
 * the loader and go on with the next entry; only a section that is not an object is given up
 * whole. The system itself clears the stores when an engine is constructed and resets the render
 * settings between scenes.
 */
#include "engine/render/render_system.h"

#include "engine/content/content_loader.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"

namespace vt {

VT_REGISTER_SYSTEM(RenderSystem)

namespace {

void ReadMaterials(const Json& section, const std::string&, ContentLoader& loader) {
    if (!section.is_object()) {
        loader.error("(materials)", "'materials' must be an object of named materials");
        return;
    }
    for (auto it = section.begin(); it != section.end(); ++it) {
        // A fresh list for each material, so that errors are reported under the name they belong
        // to.
        std::vector<std::string> errors;
        Material::Define(it.key(), it.value(), errors);
        for (const auto& e : errors)
            loader.error("(materials)", "material '" + it.key() + "': " + e);
    }
}

void ReadRenderTextures(const Json& section, const std::string&, ContentLoader& loader) {
    if (!section.is_object()) {
        loader.error("(renderTextures)", "'renderTextures' must be an object of named textures");
        return;
    }
    for (auto it = section.begin(); it != section.end(); ++it) {
        const Json& d = it.value();
        int w = d.value("width", 512), h = d.value("height", 512), depth = d.value("depth", 24);
        if (w <= 0 || h <= 0) {
            loader.error("(renderTextures)",
                         "render texture '" + it.key() + "': width and height must be positive");
            continue;
        }
        std::string unused;
        // FindAsset returns the registered texture or creates one at 512 x 512, never null.
        // Resizing that shared object, instead of replacing it, lets fields that already hold it
        // see the new size.
        auto rt = RenderTexture::FindAsset(it.key(), unused);
        rt->resize(w, h);
        (void)depth;
    }
}

void ReadRenderSettings(const Json& section, const std::string&, ContentLoader& loader) {
    if (!section.is_object()) {
        loader.error("(renderSettings)", "'renderSettings' must be an object");
        return;
    }
    for (auto it = section.begin(); it != section.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        Color c;
        std::string error;
        auto fault = [&](const std::string& what) {
            loader.error("(renderSettings)", "'" + key + "': " + what);
        };
        if (key == "skybox") {
            // Loaded into a local first: when assign rejects the name, the current sky stays in
            // place.
            Asset<Material> sky;
            if (!v.is_string() && !v.is_null())
                fault("expected a material name");
            else if (!sky.assign(v.is_null() ? "" : v.get<std::string>(), error))
                fault(error);
            else
                RenderSettings::setSkybox(sky);
        } else if (key == "ambientLight" || key == "fogColor") {
            if (!ParseColor(v, c))
                fault("expected a colour");
            else if (key == "ambientLight")
                RenderSettings::setAmbientLight(c);
            else
                RenderSettings::setFogColor(c);
        } else if (key == "fog") {
            if (!v.is_boolean())
                fault("expected a bool");
            else
                RenderSettings::setFog(v.get<bool>());
        } else if (key == "fogDensity") {
            if (!v.is_number())
                fault("expected a number");
            else
                RenderSettings::setFogDensity(v.get<float>());
        } else {
            fault("no such render setting");
        }
    }
}

// The constant exists for its initialiser, which registers the readers during static
// initialisation.
[[maybe_unused]] const bool sectionsRegistered = [] {
    SceneManager::RegisterSection("materials", ReadMaterials);
    SceneManager::RegisterSection("renderTextures", ReadRenderTextures);
    SceneManager::RegisterSection("renderSettings", ReadRenderSettings);
    return true;
}();

} // namespace

// These stores outlive an engine, so a second one in the same process would otherwise start with
// the first one's content. The screen is reset only for headless runs; with a window its state is
// kept.
RenderSystem::RenderSystem(Engine& engine) {
    Material::ClearLibrary();
    Mesh::ClearLibrary();
    Texture::ClearLibrary();
    RenderSettings::Reset();
    QualitySettings::Reset();
    if (engine.options().headless) Screen::Reset();
}

// Only the scene's look is reset here; the libraries and the quality level are left alone.
void RenderSystem::sceneUnloading() {
    RenderSettings::Reset();
}

} // namespace vt
