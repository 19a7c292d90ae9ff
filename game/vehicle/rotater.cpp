/*
 * Turns the object in fixed steps from a coroutine started on enable, for ever or, with stop set,
 * until it has slowed to a standstill. Step returns false to end the coroutine.
 */
#include "game/vehicle/rotater.h"

#include "engine/core/game_object.h"

namespace vantorra {

void Rotater::Fields(vt::FieldVisitor& f) {
    f("Speed", Speed);
    f("X", X);
    f("Y", Y);
    f("Z", Z);
    f("stop", stop);
    f("stoptime", stoptime);
    f("count", count);
}

void Rotater::OnEnable() {
    StartCoroutine(turn(), "turn");
}

bool Rotater::Step() {
    // Only one axis is used: Y wins over X, and X over Z.
    const glm::vec3 axis = Y   ? glm::vec3(0, 1, 0)
                           : X ? glm::vec3(1, 0, 0)
                           : Z ? glm::vec3(0, 0, 1)
                               : glm::vec3(0);
    transform().Rotate(axis * Speed);
    count += 0.02f;
    // With stoptime 5, full speed lasts until count passes 4. Each step then takes off 1% of
    // Speed, past 5 it takes off 30%, and past 5.5 Speed becomes 0.
    if (!stop || count <= stoptime - 1) return true;
    if (count > stoptime + 0.5f) {
        Speed = 0;
        return false;
    }
    // Slowing gently towards half speed, then firmly towards a standstill.
    Speed += ((count > stoptime ? 0.0f : Speed / 2) - Speed) * (count > stoptime ? 0.3f : 0.02f);
    return true;
}

vt::Task Rotater::turn() {
    while (Step())
        co_await vt::Wait(0.02);
}

VT_REGISTER_COMPONENT(Rotater)

} // namespace vantorra
