#pragma once

#include "engine/core/component.h"
#include "game/passengers/zone_contacts.h"

namespace vt {
class Image;
}

namespace vantorra {

class Iintractable;

// The bus's interaction sender and dashboard holder, one on every bus template: every object the
// bus collides with, or whose trigger zone it enters or leaves, is told so through the first
// Iintractable component on it.
class PassengerTrigger : public vt::Component {
    VT_COMPONENT(PassengerTrigger)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Awake() override;
    void OnTriggerEnter(vt::Collider& other) override;
    void OnTriggerExit(vt::Collider& other) override;
    void OnCollisionEnter(const vt::Collision& collision) override;

    // The first Iintractable component of an object, or null.
    static Iintractable* InteractionOf(const vt::GameObject& object);

    vt::Ref<vt::GameObject> KMH_DashNeedle;
    vt::Ref<vt::GameObject> RPM_DashNeedle;
    float speedMultiplier = 1;
    float rpmMultiplier = 1;
    vt::Ref<vt::Image> Dash_FuelBar;
    // The city level number passed to every touched object.
    int tempLevelNum = 0;

private:
    void tell(vt::GameObject* object, bool b);

    ZoneContacts zones_;
};

} // namespace vantorra
