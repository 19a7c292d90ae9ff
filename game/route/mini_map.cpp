/*
 * Follows the player's bus from above: a coroutine launched in Start takes the bus after one
 * second, and until then LateUpdate leaves the object where it is.
 */
#include "game/route/mini_map.h"

#include "game/gameplay/game_manager_u.h"

namespace vantorra {

namespace {

constexpr double kTakeBusDelay = 1;

vt::GameObject* PlayerBus() {
    GameManagerU* gm = GameManagerU::instance.get();
    return gm ? gm->setup().bus() : nullptr;
}

} // namespace

void miniMap::Start() {
    StartCoroutine(TakePlayer(), "TakePlayer");
}

vt::Task miniMap::TakePlayer() {
    co_await vt::Wait(kTakeBusDelay);
    Player = PlayerBus();
}

void miniMap::LateUpdate() {
    if (!Player) return;
    const glm::vec3 bus = Player->transform().position();
    vt::Transform& own = transform();
    own.setPosition({bus.x, own.position().y, bus.z});
    // Pitch is fixed at 90 degrees and roll at 0, so the bus leaning or climbing does not tilt the
    // map.
    own.setRotation(vt::EulerDegrees({90, Player->transform().eulerAngles().y, 0}));
}

VT_REGISTER_COMPONENT(miniMap)

} // namespace vantorra
