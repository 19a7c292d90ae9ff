#include "engine/sequencer/sequencer_system.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/sequencer/clip_director.h"

#include <memory>

namespace vt {

VT_REGISTER_SYSTEM(SequencerSystem, 520)

void SequencerSystem::update() {
    std::vector<std::pair<ClipDirector*, std::shared_ptr<Lifetime>>> snapshot;
    for (ClipDirector* d : ClipDirector::All())
        snapshot.emplace_back(d, d->lifetime());
    for (auto& [d, life] : snapshot) {
        if (!life->alive || !d->isActiveAndEnabled()) continue;
        double dt = d->updateMode == DirectorUpdate::UnscaledTime ? Time::state().unscaledDeltaTime
                                                                  : Time::state().deltaTime;
        World::Guarded(*d, "sequence", [&] { d->Advance(dt); });
    }
}

} // namespace vt
