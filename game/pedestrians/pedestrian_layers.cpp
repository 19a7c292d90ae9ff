/*
 * Gives each of the two sensing layers a collision mask holding only the other's bit, so the
 * pairing is symmetric.
 */
#include "game/pedestrians/pedestrian_layers.h"

#include "engine/physics/physics.h"

namespace vantorra {

void IsolatePedestrianSensing() {
    vt::Physics::SetLayerCollisionMask(kPedestrianSensorLayer, 1u << kPedestrianSpawnLayer);
    vt::Physics::SetLayerCollisionMask(kPedestrianSpawnLayer, 1u << kPedestrianSensorLayer);
}

} // namespace vantorra
