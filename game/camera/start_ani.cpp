/*
 * Switches on one random entry of a configured list in Awake; the static pointer keeps the first
 * component until that one is destroyed.
 */
#include "game/camera/start_ani.h"

#include "engine/core/random.h"

namespace vantorra {

start_Ani* start_Ani::instance = nullptr;

void start_Ani::Fields(vt::FieldVisitor& f) {
    f("StartAni", StartAni);
}

void start_Ani::Awake() {
    if (!instance) instance = this;
    // With an empty list there is no index to draw.
    if (StartAni.empty()) return;
    const int chosen = vt::Random::Range(0, static_cast<int>(StartAni.size()));
    if (vt::GameObject* shown = StartAni[static_cast<std::size_t>(chosen)].get()) shown->SetActive(true);
}

void start_Ani::OnDestroy() {
    if (instance == this) instance = nullptr;
}

VT_REGISTER_COMPONENT(start_Ani)

} // namespace vantorra
