#pragma once

#include "engine/render/mesh.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vt::meshes {

// Sub-mesh roles shared by the models: the paint takes the colour of the renderer's first material,
// the details keep their own colours (second material, white by default), the glass is see-through.
enum ModelPart { kPaint = 0, kDetails = 1, kGlass = 2 };

// The procedural low-poly models that a MeshRenderer can name ("mesh": "Bus/Body"). Every model is
// built facing +z, with +y up, standing on y = 0; wheels spin about their local x axis.
//   Bus/Body, Bus/Door, Bus/Wheel, Bus/Interior, Bus/SteeringWheel, Car/Body, Car/Wheel,
//   Person, Person/Torso, Person/Head, Person/Arm, Person/Leg, Sign/Exclamation,
//   BusStop/Shelter, BusStop/Marker, Zone/Area, Zone/Ring, Tree, Tree/Pine, Barrel,
//   TrafficLight, TrafficLight/Lamp, Coin, FuelPump, FuelCan, Cone, Barrier, Barrier/Post,
//   Barrier/Arm, Landmine,
//   Checkpoint, Gift, Lamppost, Bench, SpeedSign, FinishGate, Arrow, Hydrant
const std::vector<std::string>& ModelNames();
// A fresh copy of a model, or null for an unknown name.
std::shared_ptr<Mesh> BuildModel(std::string_view name);
// Registers every model with the mesh library (those already registered are kept).
void RegisterModels();

} // namespace vt::meshes
