/*
 * Moves the object with the bus in x and z and turns it to the bus's heading, beginning once
 * TakeBus has fetched the bus a second after Start.
 */
#include "game/route/move_withbus.h"

#include "game/gameplay/game_manager_u.h"

namespace vantorra {

void moveWithbus::Start() {
    StartCoroutine(TakeBus(), "TakeBus");
}

vt::Task moveWithbus::TakeBus() {
    co_await vt::Wait(1);
    if (GameManagerU* gm = GameManagerU::instance.get()) bus = gm->setup().bus();
}

void moveWithbus::Update() {
    if (!bus) return;
    const glm::vec3 at = bus->transform().position();
    vt::Transform& own = transform();
    own.setPosition({at.x, own.position().y, at.z});
    const glm::vec3 angles = own.eulerAngles();
    // Pitch and roll stay the object's own, so slopes under the bus do not tilt it.
    own.setEulerAngles({angles.x, bus->transform().eulerAngles().y, angles.z});
}

VT_REGISTER_COMPONENT(moveWithbus)

} // namespace vantorra
