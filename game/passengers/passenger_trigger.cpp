/*
 * Passes the bus's contacts on to the objects it touches. Awake settles the level number once, and
 * each trigger or collision event then goes through tell, which looks up the receiver and hands it
 * that number with true for a start or false for an end.
 */
#include "game/passengers/passenger_trigger.h"

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/ui/image.h"
#include "game/core/save_data.h"
#include "game/gameplay/game_manager_u.h"
#include "game/passengers/iintractable.h"

namespace vantorra {

void PassengerTrigger::Fields(vt::FieldVisitor& f) {
    f("KMH_DashNeedle", KMH_DashNeedle);
    f("RPM_DashNeedle", RPM_DashNeedle);
    f("speedMultiplier", speedMultiplier);
    f("rpmMultiplier", rpmMultiplier);
    f("Dash_FuelBar", Dash_FuelBar);
}

void PassengerTrigger::Awake() {
    // The bus is created by the controller's own Awake, so the controller is already known here.
    const GameManagerU* controller = GameManagerU::instance.get();
    // A test run takes its level from the controller, otherwise the saved selection counts. With
    // neither, the number stays 0.
    if (controller && controller->test)
        tempLevelNum = controller->testLevels;
    else if (SaveData::Instance)
        tempLevelNum = SaveData::Instance->Mode1_LastSelectedLevel;
}

Iintractable* PassengerTrigger::InteractionOf(const vt::GameObject& object) {
    // Destroyed components can still be in the list, so they are skipped before the cast.
    for (const auto& component : object.components())
        if (component && !component->destroyed())
            if (auto* interaction = dynamic_cast<Iintractable*>(component.get())) return interaction;
    return nullptr;
}

void PassengerTrigger::tell(vt::GameObject* object, bool b) {
    if (!object) return;
    if (Iintractable* interaction = InteractionOf(*object)) interaction->Intract(tempLevelNum, b);
}

void PassengerTrigger::OnTriggerEnter(vt::Collider& other) {
    // With two colliders in one zone the count goes 1, 2 and back 1, 0: the object hears true at
    // the first and false at the last.
    if (zones_.enter(other.gameObject().instanceId())) tell(&other.gameObject(), true);
}

void PassengerTrigger::OnTriggerExit(vt::Collider& other) {
    if (zones_.exit(other.gameObject().instanceId())) tell(&other.gameObject(), false);
}

void PassengerTrigger::OnCollisionEnter(const vt::Collision& collision) {
    // Solid contacts are not counted, and no matching false is sent when they end.
    tell(collision.gameObject, true);
}

VT_REGISTER_COMPONENT(PassengerTrigger)

} // namespace vantorra
