#pragma once

#include "engine/core/component.h"

namespace vantorra {

// A landmine beside the track: the first object tagged as the player's that enters its zone sets
// it off, and the bus's explosion sequence ends the level.
class landmines : public vt::Component {
    VT_COMPONENT(landmines)
public:
    void Fields(vt::FieldVisitor& f) override;
    void OnTriggerEnter(vt::Collider& other) override;

    static bool SetsOff(std::string_view tag) { return tag.find("Player") != std::string_view::npos; }

    vt::Ref<vt::GameObject> ExplosionEffect;
    vt::Ref<vt::GameObject> mesh;
    vt::Ref<vt::GameObject> afterExplosion;

private:
    bool spent_ = false;
};

} // namespace vantorra
