#pragma once

#include "engine/core/component.h"

namespace vantorra {

// On every bus template: the last respawn zone the bus drove through. Tracking the zones arrives
// with the respawn work; the reset is here.
class Respawner : public vt::Component {
    VT_COMPONENT(Respawner)
public:
    void Fields(vt::FieldVisitor& f) override { f("respawnPoint", respawnPoint); }
    // Moves the bus to respawnPoint (position and rotation); nothing without one.
    void ResetBus();

    vt::Ref<vt::GameObject> respawnPoint;
};

} // namespace vantorra
