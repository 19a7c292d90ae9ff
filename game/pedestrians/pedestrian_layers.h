#pragma once

namespace vantorra {

// The physics layers of pedestrian sensing. The bus's interaction sphere and the spawn points'
// zones meet only each other: the sphere reaches far and must neither wake other zones nor test
// itself against the ground, and a spawn point must not hear the bus's own body.
inline constexpr int kPedestrianSensorLayer = 20;
inline constexpr int kPedestrianSpawnLayer = 21;

// Makes the two layers meet each other and nothing else.
void IsolatePedestrianSensing();

} // namespace vantorra
