/*
 * Advances the live clip directors once per update, each inside its own World::Guarded call.
 */
#include "engine/sequencer/sequencer_system.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/sequencer/clip_director.h"

namespace vt {

VT_REGISTER_SYSTEM(SequencerSystem)

void SequencerSystem::update() {
    ClipDirector::Instances::ForEachLive([](ClipDirector& d) {
        // Unscaled time keeps a director's pace steady while a dilation track changes the time
        // scale.
        double dt = d.updateMode == DirectorUpdate::UnscaledTime ? Time::state().unscaledDeltaTime
                                                                 : Time::state().deltaTime;
        World::Guarded(d, "sequence", [&] { d.Advance(dt); });
    });
}

} // namespace vt
