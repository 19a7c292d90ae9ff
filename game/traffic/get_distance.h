#pragma once

#include "engine/core/component.h"

namespace vantorra {

// On a scripted car: it waits while it is in the player's bus's car zone ("PlayerTrafic") or in the
// zone another car carries ("trafic"). Once it has left, it sets off again 0.5 s after the bus is at
// least `distance` metres away.
class get_distance : public vt::Component {
    VT_COMPONENT(get_distance)
public:
    static constexpr double kRestartDelay = 0.5;

    void Fields(vt::FieldVisitor& f) override;
    void Update() override;
    void OnTriggerEnter(vt::Collider& other) override;
    void OnTriggerExit(vt::Collider& other) override;

    float distance = 20;
    bool released() const { return released_; }

private:
    bool holdsMe(vt::Collider& other);
    float distanceToBus() const;
    vt::Task Restart();
    bool released_ = false;
};

} // namespace vantorra
