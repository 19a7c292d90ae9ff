/*
 * Publishes the newest level content as Level::instance, hands its destination to the GPS, and
 * marks the level's task done when it has none.
 */
#include "game/gameplay/level.h"

#include "game/gameplay/game_manager_u.h"
#include "game/route/gps_handler.h"

namespace vantorra {

vt::Ref<Level> Level::instance;

void Level::Fields(vt::FieldVisitor& f) {
    f("task", task);
    f("aiStartPoint", aiStartPoint);
    f("Go_Obj", Go_Obj);
    f("finistPosition", finistPosition);
}

void Level::Awake() {
    instance = this;
}

void Level::Start() {
    if (GpsHandler::instance && finistPosition)
        GpsHandler::instance->SetTargetPoint(finistPosition->transform().position());
    StartCoroutine(MarkTaskDoneWhenNone());
}

vt::Task Level::MarkTaskDoneWhenNone() {
    // Flow is reached only after 0.1 s, and a level with a task leaves the flag to
    // checkCoinTask().
    co_await vt::Wait(0.1);
    if (!task && GameManagerU::instance) GameManagerU::instance->flow().markTaskDone();
}

VT_REGISTER_COMPONENT(Level)

} // namespace vantorra
