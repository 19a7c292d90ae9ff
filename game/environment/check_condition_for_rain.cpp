/*
 * Casts a ray upwards at intervals and sets the emission of the listed particle systems by what it
 * finds.
 */
#include "game/environment/check_condition_for_rain.h"

#include "engine/anim/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"

namespace vantorra {

void CheckConditionForRain::Fields(vt::FieldVisitor& f) {
    f("length", length);
    f("partical", partical);
    f("fireRate", fireRate);
}

void CheckConditionForRain::FixedUpdate() {
    // nextFire starts at 0, so the first step checks at once. With fireRate 1, a check at 12.5 s
    // allows the next from 13.5 s.
    if (vt::Time::time() < nextFire) return;
    nextFire = vt::Time::time() + fireRate;
    const bool openSky = !RoofAbove();
    for (const auto& system : partical)
        if (system) system->emission.enabled = openSky;
}

bool CheckConditionForRain::RoofAbove() {
    const vt::Transform* own = transform().root();
    // All hits are needed, not just the nearest: the vehicle's own roof may be struck first with a
    // bridge above it. Comparing root transforms leaves out every part of that vehicle.
    for (const vt::RaycastHit& hit :
         vt::Physics::RaycastAll(transform().position(), transform().up(), length, vt::Physics::AllLayers,
                                 vt::QueryTriggers::Ignore)) {
        vt::Transform* struck = hit.transform();
        if (struck && struck->root() != own) return true;
    }
    return false;
}

VT_REGISTER_COMPONENT(CheckConditionForRain)

} // namespace vantorra
