#pragma once

#include "engine/core/component.h"

namespace vantorra {

// On every bus template: the last respawn zone (tagged "respawn") the bus drove through. Until the
// first one it is the template's value, else the level's start where the bus was placed.
class Respawner : public vt::Component {
    VT_COMPONENT(Respawner)
public:
    void Fields(vt::FieldVisitor& f) override { f("respawnPoint", respawnPoint); }
    void OnTriggerEnter(vt::Collider& other) override;
    // Moves the bus to respawnPoint (position and rotation); nothing without one.
    void ResetBus();

    vt::Ref<vt::GameObject> respawnPoint;
};

} // namespace vantorra
