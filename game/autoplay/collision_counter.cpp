/*
 * Turns the collision events of the bus into a count of separate incidents, with a description of
 * the last one. An enter event is filtered to traffic and pedestrians, then identified by its root
 * object's id, so hits on several parts of one vehicle belong to one party. Enter and exit share
 * touching_, the number of open contacts, and the time of the last exit.
 */
#include "game/autoplay/collision_counter.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collision.h"
#include "engine/traffic/traffic_vehicle.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstdio>

namespace vantorra {

namespace {

const vt::TrafficVehicle* TrafficVehicleOf(const vt::GameObject& object) {
    for (const vt::Transform* t = &object.transform(); t; t = t->parent())
        if (const auto* v = t->gameObject().GetComponent<vt::TrafficVehicle>()) return v;
    return nullptr;
}

std::string StateOf(const vt::GameObject& object) {
    const vt::TrafficVehicle* v = TrafficVehicleOf(object);
    if (!v) return "pedestrian";
    char state[96];
    std::snprintf(state, sizeof state, "traffic vehicle at %.1f m/s%s%s%s", v->speed(),
                  v->braking() ? ", braking" : "", v->changingLane() ? ", changing lane" : "",
                  v->brokenDown ? ", broken down" : "");
    return state;
}

} // namespace

// A vehicle component counts at any level on the way up, the pedestrian tag only on the root.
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
    const vt::Transform* root = &other->transform();
    while (root->parent())
        root = root->parent();
    const std::uint64_t party = root->gameObject().instanceId();
    // Worked out before touching_ rises, or the contact just begun would pass for an ongoing one.
    // With one party, an exit at 10.0 s and an enter at 11.5 s continue the incident; an enter at
    // 12.5 s counts anew.
    const bool same = party == lastParty_ &&
                      (touching_ > 0 || vt::Time::timeAsDouble() - lastContactEnd_ < kSameContactSeconds);
    ++touching_;
    lastParty_ = party;
    if (same) return;
    ++count_;
    lastWith_ = other->name();
    lastState_ = StateOf(*other);
    if (TrafficVehicleOf(*other)) {
        // Seen from the bus, a vehicle going the same way reads 0 degrees and one crossing to the
        // right 90.
        const glm::vec3 heading = glm::inverse(transform().rotation()) * other->transform().forward();
        char turned[48];
        std::snprintf(turned, sizeof turned, ", heading %.0f degrees off the bus's",
                      glm::degrees(std::atan2(heading.x, heading.z)));
        lastState_ += turned;
    }
    lastAt_ = glm::inverse(transform().rotation()) * (other->transform().position() - transform().position());
}

void CollisionCounter::OnCollisionExit(const vt::Collision& collision) {
    // An exit with no contact open is ignored, which keeps touching_ from falling below zero.
    if (!collision.gameObject || !IsTrafficOrPedestrian(*collision.gameObject) || touching_ == 0) return;
    --touching_;
    lastContactEnd_ = vt::Time::timeAsDouble();
}

VT_REGISTER_COMPONENT(CollisionCounter)

} // namespace vantorra
