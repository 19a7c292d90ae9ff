#include "game/environment/partical_quality.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "game/environment/quality_setting_script.h"

namespace vantorra {

bool TopQuality() {
    return !QualitySettingScript::instance || QualitySettingScript::instance->QualityLevel > 2;
}

void Partical_Quality::Fields(vt::FieldVisitor& f) {
    f("trails", trails);
}

void Partical_Quality::Start() {
    if (trails) trails->SetActive(TopQuality());
}

City_Optimization* City_Optimization::instance = nullptr;

void City_Optimization::Fields(vt::FieldVisitor& f) {
    f("city", city);
    f("probs", probs);
}

void City_Optimization::Awake() {
    instance = this;
    if (city) city->SetActive(true);
}

void City_Optimization::Start() {
    if (!probs) return;
    if (TopQuality())
        probs->SetActive(true);
    else
        vt::GameObject::Destroy(probs.get());
}

void City_Optimization::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void DestroyCustom::Start() {
    sceneName_ = vt::SceneManager::GetActiveScene().name;
}

void DestroyCustom::FixedUpdate() {
    if (sceneName_ != "Menu") vt::GameObject::Destroy(&gameObject());
}

VT_REGISTER_COMPONENT(Partical_Quality)
VT_REGISTER_COMPONENT(City_Optimization)
VT_REGISTER_COMPONENT(DestroyCustom)

} // namespace vantorra
