#pragma once

#include "engine/core/asset.h"
#include "engine/core/color.h"
#include "engine/render/color_lut.h"
#include "engine/render/material.h"

namespace vt {

// The scene's sky and ambient look. A scene sets them in its "renderSettings" section:
//   "renderSettings": { "skybox": "Sky_Day", "ambientLight": "#6E7680", "fog": true,
//                       "fogColor": "#A0A8B0", "fogDensity": 0.01 }
// They return to these defaults when a scene unloads.
class RenderSettings {
public:
    static const Asset<Material>& skybox() { return state().skybox; }
    static void setSkybox(Asset<Material> sky) { state().skybox = std::move(sky); }
    static Color ambientLight() { return state().ambientLight; }
    static void setAmbientLight(const Color& c) { state().ambientLight = c; }
    static bool fog() { return state().fog; }
    static void setFog(bool on) { state().fog = on; }
    static Color fogColor() { return state().fogColor; }
    static void setFogColor(const Color& c) { state().fogColor = c; }
    static float fogDensity() { return state().fogDensity; }
    static void setFogDensity(float d) { state().fogDensity = d; }
    // How brightly the windows of buildings shine (0: dark, daytime).
    static float windowLights() { return state().windowLights; }
    static void setWindowLights(float strength) { state().windowLights = strength; }
    // The colour grading of the finished picture, applied through a lookup table built from it.
    static const GradingLook& grading() { return state().grading; }
    static void setGrading(const GradingLook& look) { state().grading = look; }

    struct State {
        Asset<Material> skybox;
        Color ambientLight{0.21f, 0.23f, 0.26f, 1.0f};
        bool fog = false;
        Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
        float fogDensity = 0.01f;
        float windowLights = 0;
        GradingLook grading;
    };
    static State& state();
    static void Reset() { state() = State{}; }
};

} // namespace vt
