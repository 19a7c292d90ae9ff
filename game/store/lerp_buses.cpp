/*
 * Loads the showroom a moment after start, then slides its row of buses toward a goal object.
 * PlaceShowroom fills AllBuses, hands the parts to the store, publishes `instance` and sets `b`
 * last, so Update does nothing until then. Next and Previous move the goal's x and, at either end
 * of the row, first jump the row; Update does the gliding.
 */
#include "game/store/lerp_buses.h"

#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/preferences.h"
#include "game/core/preference_keys.h"
#include "game/store/bus_showroom.h"
#include "game/store/store_manager.h"

#include <algorithm>

namespace vantorra {

vt::Ref<LerpBuses> LerpBuses::instance;

void LerpBuses::Fields(vt::FieldVisitor& f) {
    f("AllBuses", AllBuses);
    f("TargetTransform", TargetTransform);
}

void LerpBuses::Start() {
    StartCoroutine(PlaceShowroom(), "PlaceShowroom");
}

// Clears the shared pointer only if it still names this object, so a successor that has already
// registered itself is kept.
void LerpBuses::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

vt::Task LerpBuses::PlaceShowroom() {
    co_await vt::Wait(kLoadDelay);
    const vt::Template* showroom = vt::Resources::LoadTemplate(kShowroomTemplate);
    // Without the template the coroutine ends here: `instance` stays unset and `b` stays false, so
    // the row never slides.
    if (!showroom) {
        vt::Log::Error(gameObject().name() + ": LerpBuses: no showroom template " + kShowroomTemplate);
        co_return;
    }
    vt::GameObject* placed = vt::GameObject::Instantiate(*showroom, &gameObject());
    Bus* parts = placed ? placed->GetComponent<Bus>() : nullptr;
    StoreManager* store = StoreManager::instance.get();
    if (parts) {
        AllBuses = parts->allBuses;
        if (store) {
            store->bus = parts;
            store->Tyres = parts->wheelModel;
        }
    }
    instance = this;
    // The saved index picks the first goal; a negative one counts as bus 0. A saved 2 gives 37 +
    // 160 = 197.
    const int shown = vt::Preferences::GetInt(PreferenceKeys::Ind);
    targetx = GoalFor(std::max(0, shown));
    setGoal(targetx);
    if (store) store->First();
    b = true;
}

void LerpBuses::Update() {
    if (!b || !AllBuses || !TargetTransform) return;
    const glm::vec3 at = AllBuses->transform().position();
    const glm::vec3 goal = TargetTransform->transform().position();
    if (at == goal) return;
    // Covers a share of the remaining way, so the row slows as it arrives: a 0.02 s frame moves it
    // 4%. The cap at 1 keeps frames longer than half a second from overshooting.
    const float step = std::min(1.0f, 2 * vt::Time::deltaTime());
    AllBuses->transform().setPosition(at + (goal - at) * step);
}

void LerpBuses::Next() {
    // Bus 5, the last, has goal 437; the margin of 1 on both sides absorbs float error. The row
    // jumps to -43, one spacing of 80 before bus 0's goal of 37, so it glides in as in a normal
    // step.
    if (targetx > GoalFor(5) - 1 && targetx < GoalFor(5) + 1) {
        jumpRowTo(-43);
        setGoal(GoalFor(0));
    } else {
        setGoal(targetx + 80);
    }
}

void LerpBuses::Previous() {
    // At bus 0 the row jumps to 480, beyond bus 5's goal of 437, and slides back to it.
    if (targetx >= GoalFor(0) - 1 && targetx < GoalFor(0) + 1.5f) {
        jumpRowTo(480);
        setGoal(GoalFor(5));
    } else {
        setGoal(targetx - 80);
    }
}

void LerpBuses::stopbuses() {
    vt::Time::setTimeScale(0);
}

void LerpBuses::MoveBuses() {
    vt::Time::setTimeScale(1);
}

void LerpBuses::setGoal(float x) {
    targetx = x;
    if (!TargetTransform) return;
    // Takes y and z from the row so that the slide runs along x alone. Without a row the goal
    // object keeps its own y and z.
    const glm::vec3 row =
        AllBuses ? AllBuses->transform().position() : TargetTransform->transform().position();
    TargetTransform->transform().setPosition({x, row.y, row.z});
}

void LerpBuses::jumpRowTo(float x) {
    if (!AllBuses) return;
    glm::vec3 at = AllBuses->transform().position();
    at.x = x;
    AllBuses->transform().setPosition(at);
}

VT_REGISTER_COMPONENT(LerpBuses, [](vt::Operations<LerpBuses>& ops) {
    ops("stopbuses", &LerpBuses::stopbuses);
    ops("MoveBuses", &LerpBuses::MoveBuses);
})

} // namespace vantorra
