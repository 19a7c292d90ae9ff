/*
 * Adds each direct child's object to the list unless it is already there, so entries set
 * beforehand keep their place and are not doubled.
 */
#include "game/gameplay/respawner_a.h"

#include "engine/core/game_object.h"

#include <algorithm>

namespace vantorra {

void RespawnerA::Start() {
    for (vt::Transform* child : transform().children()) {
        vt::GameObject* point = &child->gameObject();
        if (std::none_of(points.begin(), points.end(), [point](const auto& p) { return p.get() == point; }))
            points.emplace_back(point);
    }
}

VT_REGISTER_COMPONENT(RespawnerA)

} // namespace vantorra
