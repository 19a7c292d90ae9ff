/*
 * Applies one of two landscape looks, picked by EnvirementName. Start sets the sky once, while
 * Update repeats the rest of the dressing, so a change of EnvirementName at run time switches
 * road, roadsides and objects but not the sky. Road materials are looked up by name on each pass,
 * so they may appear after this component has started.
 */
#include "game/environment/environment_switch.h"

#include "engine/core/game_object.h"
#include "engine/render/render_settings.h"

namespace vantorra {

namespace {

void Show(const vt::Ref<vt::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

} // namespace

void EnvironmentSwitch::Fields(vt::FieldVisitor& f) {
    f("EnvirementName", EnvirementName);
    f("SnowSkyBox", SnowSkyBox);
    f("ForestSkyBox", ForestSkyBox);
    f("Road", Road);
    f("RoadSides", RoadSides);
    f("SnowRoadTexture", SnowRoadTexture);
    f("SnowTexture", SnowTexture);
    f("ForestRoadTexture", ForestRoadTexture);
    f("ForestSideTexture", ForestSideTexture);
    f("SnowFall", SnowFall);
    f("SnowEnvirementEelemets", SnowEnvirementEelemets);
    f("ForestEnvirementElements", ForestEnvirementElements);
}

void EnvironmentSwitch::Start() {
    // A snow scene turns the snowfall on again in its first Update.
    Show(SnowFall, false);
    // Each kind shows its own sky; without one the scene keeps the sky it has.
    const auto& sky = EnvirementName == EnvironmentKind::Forest ? ForestSkyBox : SnowSkyBox;
    if (sky) vt::RenderSettings::setSkybox(sky);
}

void EnvironmentSwitch::Update() {
    if (EnvirementName == EnvironmentKind::Snow) {
        SnowEnvirement();
        Show(ForestEnvirementElements, false);
    } else {
        ForestEnvirement();
        hideSnowEniverment();
    }
}

void EnvironmentSwitch::SnowEnvirement() {
    Show(SnowFall, true);
    dress(Road, SnowRoadTexture, &kSnowRoad);
    dress(RoadSides, SnowTexture, nullptr);
    Show(SnowEnvirementEelemets, true);
}

// Leaves the snow objects alone; Update pairs it with hideSnowEniverment, and any other caller has
// to do the same for a full switch.
void EnvironmentSwitch::ForestEnvirement() {
    dress(Road, ForestRoadTexture, &kForestRoad);
    dress(RoadSides, ForestSideTexture, nullptr);
    Show(ForestEnvirementElements, true);
}

void EnvironmentSwitch::hideSnowEniverment() {
    Show(SnowFall, false);
    Show(SnowEnvirementEelemets, false);
}

// Restyles the material found under the name. A null texture or colour leaves that property as it
// is, which is how the roadsides keep their own colour. An empty name or a failed lookup changes
// nothing, and the error text is dropped because the next Update tries again.
void EnvironmentSwitch::dress(const std::string& name, const vt::Asset<vt::Texture>& texture,
                              const vt::Color* colour) {
    if (name.empty()) return;
    std::string error;
    auto material = vt::Material::FindAsset(name, error);
    if (!material) return; // a material this scene does not have
    if (texture) material->setMainTexture(texture);
    if (colour) material->setColor(*colour);
}

VT_REGISTER_COMPONENT(EnvironmentSwitch)

} // namespace vantorra
