/*
 * Measures the numbered bus templates by placing each one briefly in the world, reading its
 * vehicle controller and box colliders, and destroying it again. The largest width and the largest
 * turn are kept apart, so the result can join the width of one bus to the turn of another. Buses
 * are placed in the current world, so an engine has to be running when ReadBusSpec is called.
 */
#include "game/validation/bus_spec.h"

#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/vehicle/vehicle_controller.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace vantorra::validation {
namespace {

// Front to rear axle: the mean of the steered wheels to the mean of the others, along the bus.
float WheelBase(const vt::VehicleController& vehicle) {
    float front = 0, rear = 0;
    int fronts = 0, rears = 0;
    for (const vt::WheelSetup& wheel : vehicle.wheelSetups()) {
        (wheel.steers ? front : rear) += wheel.position.z;
        ++(wheel.steers ? fronts : rears);
    }
    // With no steered or no fixed wheel one mean would be 0 / 0, so the controller's own figure
    // stands in.
    if (fronts == 0 || rears == 0) return vehicle.wheelBase;
    return std::abs(front / static_cast<float>(fronts) - rear / static_cast<float>(rears));
}

float BodyWidth(const vt::GameObject& bus, const vt::VehicleController& vehicle) {
    float width = 0;
    // The widest single solid box counts, not the span of all boxes together; triggers are left
    // out because nothing bumps into them.
    for (const vt::BoxCollider* box : bus.GetComponentsInChildren<vt::BoxCollider>(true))
        if (!box->isTrigger()) width = std::max(width, box->size().x * bus.transform().lossyScale().x);
    return width > 0 ? width : vehicle.track + 0.3f;
}

} // namespace

BusSpec ReadBusSpec() {
    BusSpec spec;
    float widest = 0, widestTurn = 0;
    for (int n = 0;; ++n) {
        const std::string path = "player/" + std::to_string(n) + "Bus";
        if (!std::filesystem::exists(vt::Resources::PathOf("templates/" + path + ".json"))) break;
        // Counted before loading, so a template that exists but does not load is still a bus, only
        // without measures.
        ++spec.count;
        const vt::Template* source = vt::Resources::LoadTemplate(path);
        if (!source) continue;
        // Far from the level, for the moment it takes to read it.
        vt::GameObject* bus =
            vt::GameObject::Instantiate(*source, glm::vec3(0, -1000, 0), glm::quat(1, 0, 0, 0));
        if (!bus) continue;
        if (const auto* vehicle = bus->GetComponentInChildren<vt::VehicleController>(true)) {
            // At least one degree keeps the tangent above zero. A wheel base of 6 m at 45 degrees
            // gives 6 / tan(45) = 6 m.
            const float steer = glm::radians(std::max(1.0f, vehicle->maxSteerAngle));
            widestTurn = std::max(widestTurn, WheelBase(*vehicle) / std::tan(steer));
            widest = std::max(widest, BodyWidth(*bus, *vehicle));
        }
        vt::GameObject::Destroy(bus);
        vt::World::Current()->flushDestroyed();
    }
    // With nothing measured the defaults of BusSpec stay.
    if (widest > 0) spec.width = widest;
    if (widestTurn > 0) spec.turnRadius = widestTurn;
    return spec;
}

} // namespace vantorra::validation
