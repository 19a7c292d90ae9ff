#include "game/autoplay/collision_counter.h"

#include "engine/core/game_object.h"
#include "engine/physics/collision.h"
#include "engine/traffic/traffic_vehicle.h"

#include <glm/gtc/quaternion.hpp>

namespace vantorra {

bool CollisionCounter::IsTrafficOrPedestrian(const vt::GameObject& object) {
    const vt::Transform* t = &object.transform();
    for (; t; t = t->parent()) {
        if (t->gameObject().GetComponent<vt::TrafficVehicle>()) return true;
        if (!t->parent()) return t->gameObject().CompareTag(kPedestrianTag);
    }
    return false;
}

void CollisionCounter::OnCollisionEnter(const vt::Collision& collision) {
    const vt::GameObject* other = collision.gameObject;
    if (!other || !IsTrafficOrPedestrian(*other)) return;
    ++count_;
    ++touching_;
    lastWith_ = other->name();
    lastAt_ = glm::inverse(transform().rotation()) * (other->transform().position() - transform().position());
}

void CollisionCounter::OnCollisionExit(const vt::Collision& collision) {
    if (collision.gameObject && IsTrafficOrPedestrian(*collision.gameObject) && touching_ > 0) --touching_;
}

VT_REGISTER_COMPONENT(CollisionCounter)

} // namespace vantorra
