/*
 * Publishes the scene's instance, shows the city and decides once at start whether the props stay.
 * Below the top level they are destroyed, not hidden, so this component cannot bring them back
 * later.
 */
#include "game/environment/city_optimization.h"

#include "engine/core/game_object.h"
#include "game/environment/quality_setting_script.h"

namespace vantorra {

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
    if (QualitySettingScript::TopLevel())
        probs->SetActive(true);
    else
        vt::GameObject::Destroy(probs.get());
}

void City_Optimization::OnDestroy() {
    // Another instance may have taken over the pointer since, and must keep it.
    if (instance == this) instance = nullptr;
}

VT_REGISTER_COMPONENT(City_Optimization)

} // namespace vantorra
