#pragma once

namespace vt {
class Collider;
class GameObject;
} // namespace vt

namespace vantorra::scripted_vehicle {

// A scripted car or bus: the object that carries its path mover. A collider reaches it through its
// rigid body (a zone or the body of a car), else it is the collider's own object.
vt::GameObject* Of(vt::Collider& collider);

// Stops the vehicle: its path mover pauses and every wheel spin in its children stops.
void Hold(vt::GameObject& vehicle);
// Sets it off again: the mover resumes and the wheels spin.
void Release(vt::GameObject& vehicle);

// The layers that keep the zones vehicles carry apart from the rest of the world.
// The player's bus's car zone meets only scripted cars; a car's headlight zone only the default
// layer, where the bus is (so neither touches fares, stops, mines or the car's own zones).
inline constexpr int kCarZoneLayer = 12;
inline constexpr int kCarLayer = 13;
inline constexpr int kHeadlightZoneLayer = 14;
// Sets the layer pairs above in the current physics world.
void ApplyLayers();

} // namespace vantorra::scripted_vehicle
