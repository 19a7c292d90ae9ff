/*
 * Builds hidden light poles once the lane graph exists, then keeps those near the bus in step with
 * the traffic system. A timed distance check fills `shown_` and `shownJunctions_`; each frame the
 * phase keys of those junctions are compared, and only heads whose junction changed or that were
 * just switched on ask for their light. `shown_` holds indices into `heads_`, which stays fixed
 * after the build.
 */
#include "game/traffic/traffic_signal_heads.h"

#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/traffic/traffic_system.h"
#include "game/gameplay/game_manager_u.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <set>
#include <utility>

namespace vantorra {

void TrafficSignalHeads::Fields(vt::FieldVisitor& f) {
    f("headTemplate", headTemplate);
    f("trafficSystem", trafficSystem);
    f("kerbOffset", kerbOffset);
    f("showDistance", showDistance);
    f("checkEvery", checkEvery);
}

TrafficSignalHeads::Placement TrafficSignalHeads::PlaceFor(const vt::TrafficLane& lane, float kerbOffset) {
    const glm::vec3 end = lane.positionAt(lane.length());
    glm::vec3 direction = lane.directionAt(lane.length());
    // A sloping lane end must not tilt the pole or shorten the sideways offset, so the height is
    // dropped before normalising.
    direction.y = 0;
    direction = glm::normalize(direction);
    // A lane heading along +z gives (1, 0, 0), so an offset of 3.2 puts the pole 3.2 m along +x
    // from the lane's end.
    const glm::vec3 right(direction.z, 0, -direction.x);
    // The head looks back along the lane: its +x arm then reaches to the lane's left, over the road.
    return {end + right * kerbOffset, glm::quatLookAtLH(-direction, glm::vec3(0, 1, 0))};
}

// Update calls this only when the system returns a lane graph, which the loop relies on.
void TrafficSignalHeads::build() {
    // Set before the template is loaded, so that a missing one is warned about once and not tried
    // again each frame.
    built_ = true;
    const vt::LaneGraph* graph = trafficSystem ? trafficSystem->lanes() : nullptr;
    const vt::Template* source = vt::Resources::LoadTemplate(headTemplate);
    if (!source) {
        vt::Log::Warning("TrafficSignalHeads on '" + gameObject().path() +
                         "': field 'headTemplate': no template '" + headTemplate + "'");
        return;
    }
    std::set<std::pair<int, int>> placed;
    for (const vt::TrafficLane& lane : graph->lanes) {
        // Only a real lane that ends at a junction counts, and of those only lane 0, from which
        // the kerb offset is measured.
        if (lane.isConnector() || lane.junction < 0 || lane.laneIndex != 0) continue;
        if (!graph->junctions[static_cast<std::size_t>(lane.junction)].signalled) continue;
        // The set admits each junction and approach pair once, so further lanes of the same
        // approach add no second pole.
        if (!placed.insert({lane.junction, lane.approach}).second) continue;
        const Placement at = PlaceFor(lane, kerbOffset);
        Head head;
        head.object = vt::GameObject::Instantiate(*source, at.position, at.rotation, &gameObject());
        head.junction = lane.junction;
        head.approach = lane.approach;
        // The order must match the numeric light state, which Update uses as the index into the
        // lamps.
        const char* names[3] = {"Green", "Yellow", "Red"};
        for (int i = 0; i < 3; ++i)
            if (vt::Transform* lamp = head.object->transform().Find(names[i]))
                head.lamps[i] = &lamp->gameObject();
        head.object->SetActive(false);
        heads_.push_back(std::move(head));
    }
}

void TrafficSignalHeads::showNearBus() {
    GameManagerU* gm = GameManagerU::instance.get();
    const vt::GameObject* bus = gm ? gm->setup().bus() : nullptr;
    // Without a bus the previous selection stays in force until a later check.
    if (!bus) return;
    const glm::vec3 centre = bus->transform().position();
    shown_.clear();
    for (std::size_t i = 0; i < heads_.size(); ++i) {
        Head& head = heads_[i];
        if (!head.object) continue;
        const glm::vec3 d = head.object->transform().position() - centre;
        // Height is ignored and squares are compared, which saves the root: 200 m by 150 m gives
        // 62500, below 67600 for 260 m, so the pole shows.
        const bool near = d.x * d.x + d.z * d.z < showDistance * showDistance;
        if (head.object->activeSelf() != near) {
            head.object->SetActive(near);
            // A pole coming back may have missed changes while hidden, so it must ask for its
            // light even if the junction's key is unchanged.
            head.stale = near;
        }
        if (near) shown_.push_back(i);
    }
    shownJunctions_.clear();
    for (std::size_t i : shown_)
        shownJunctions_.push_back(heads_[i].junction);
    // Several approaches share a junction; unique drops only neighbouring duplicates, hence the
    // sort first.
    std::sort(shownJunctions_.begin(), shownJunctions_.end());
    shownJunctions_.erase(std::unique(shownJunctions_.begin(), shownJunctions_.end()), shownJunctions_.end());
}

// Which shown junctions' lights changed since the last frame: the heads of the others show what
// they showed.
void TrafficSignalHeads::noteChangedJunctions() {
    for (int junction : shownJunctions_) {
        if (junction < 0) continue;
        const auto at = static_cast<std::size_t>(junction);
        // The tables grow to the highest junction shown so far: junction 7 on empty tables makes
        // eight entries.
        if (at >= phaseKeys_.size()) {
            phaseKeys_.resize(at + 1, kNoKey);
            changed_.resize(at + 1, 1);
        }
        // The key is read once per junction and frame, and the flag lasts for that frame only, so
        // this must run before the heads are updated.
        const int key = trafficSystem->lightPhaseKey(junction);
        changed_[at] = key != phaseKeys_[at];
        phaseKeys_[at] = key;
    }
}

void TrafficSignalHeads::Update() {
    if (!built_) {
        if (!trafficSystem || !trafficSystem->lanes()) return;
        build();
    }
    if (vt::Time::timeAsDouble() >= nextCheck_) {
        nextCheck_ = vt::Time::timeAsDouble() + checkEvery;
        showNearBus();
    }
    noteChangedJunctions();
    for (std::size_t i : shown_) {
        Head& head = heads_[i];
        if (head.junction >= 0 && !changed_[static_cast<std::size_t>(head.junction)] && !head.stale) continue;
        if (!head.object || !head.object->activeSelf()) continue;
        head.stale = false;
        const int state = static_cast<int>(trafficSystem->lightState(head.junction, head.approach));
        // A changed phase key need not change this approach's own light, so the lamps are left
        // alone when the state is the same.
        if (state == head.shown) continue;
        head.shown = state;
        for (int i = 0; i < 3; ++i)
            if (head.lamps[i]) head.lamps[i]->SetActive(i == state);
    }
}

VT_REGISTER_COMPONENT(TrafficSignalHeads)

} // namespace vantorra
