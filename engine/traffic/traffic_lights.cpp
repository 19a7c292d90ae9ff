/*
 * Derives each junction's lights from one shared clock, and computes how a vehicle follows its
 * leader. A junction's cycle gives every approach a turn of equal length, and place() finds the
 * current turn and caches it for the other queries. reset() must run for a graph before its
 * junctions are known; until then they read as green.
 */
#include "engine/traffic/traffic_lights.h"

#include <algorithm>
#include <cmath>

namespace vt {

void TrafficLights::reset(const LaneGraph& graph) {
    junctions_.clear();
    for (std::size_t i = 0; i < graph.junctions.size(); ++i) {
        const TrafficJunction& j = graph.junctions[i];
        // A fixed, irregular offset per junction: neighbours rarely switch at the same moment.
        junctions_.push_back(
            {j.signalled ? j.approachCount : 0, std::fmod(static_cast<float>(i) * 7.3f, 60.0f)});
    }
    time_ = 0;
}

LightState TrafficLights::state(int junction, int approach) const {
    if (junction < 0 || junction >= static_cast<int>(junctions_.size())) return LightState::Green;
    const Junction& j = junctions_[static_cast<std::size_t>(junction)];
    if (j.approaches < 2) return LightState::Green;
    place(j);
    if (j.current != approach) return LightState::Red;
    if (j.within < greenTime) return LightState::Green;
    return j.within < greenTime + yellowTime ? LightState::Yellow : LightState::Red;
}

int TrafficLights::phaseKey(int junction) const {
    if (junction < 0 || junction >= static_cast<int>(junctions_.size())) return -1;
    const Junction& j = junctions_[static_cast<std::size_t>(junction)];
    if (j.approaches < 2) return -1;
    // Needs at least two approaches, as checked above; with none the cycle length would be zero.
    place(j);
    // The others are red: the approach whose turn it is and its own state tell them all.
    return j.current * 3 + static_cast<int>(state(junction, j.current));
}

void TrafficLights::place(const Junction& j) const {
    // The turn length is part of the cache key because the durations are public and may change
    // while the clock stands still.
    if (j.time == time_ && j.phase == phase()) return;
    j.time = time_;
    j.phase = phase();
    // With 17-second turns and three approaches, 20 seconds into the 51-second cycle is 3 seconds
    // into the turn of approach 1.
    float t = std::fmod(time_ + j.offset, cycle(j));
    j.current = static_cast<int>(t / phase());
    j.within = t - static_cast<float>(j.current) * phase();
}

float TrafficLights::timeToGreen(int junction, int approach) const {
    if (junction < 0 || junction >= static_cast<int>(junctions_.size())) return 0;
    const Junction& j = junctions_[static_cast<std::size_t>(junction)];
    if (j.approaches < 2 || state(junction, approach) == LightState::Green) return 0;
    float t = std::fmod(time_ + j.offset, cycle(j));
    float start = static_cast<float>(approach) * phase();
    float wait = start - t;
    // A turn that already began comes round in the next cycle: 20 seconds in, approach 0 waits 0 -
    // 20 + 51 = 31 seconds.
    return wait < 0 ? wait + cycle(j) : wait;
}

float CarFollowing::acceleration(float speed, float desiredSpeed, float gap, float leaderSpeed) const {
    const float free = desiredSpeed > 0.1f ? 1.0f - std::pow(speed / desiredSpeed, 4.0f) : -1.0f;
    // A gap this large stands for an open road, so the leader's speed is ignored.
    if (gap >= 1e6f) return maxAcceleration * free;
    const float closing = speed - leaderSpeed;
    // The wanted gap grows when closing in and never falls below minimumGap, however fast the
    // leader pulls away.
    const float wanted =
        minimumGap +
        std::max(0.0f, speed * timeHeadway +
                           speed * closing / (2 * std::sqrt(maxAcceleration * comfortableBraking)));
    const float ratio = wanted / std::max(gap, 0.01f);
    // At 10 m/s behind an equally fast leader the defaults want 15.5 m. With a gap of 31 m and a
    // desired 20 m/s this gives 1.6 * (0.9375 - 0.25) = 1.1.
    return std::max(-emergencyBraking, maxAcceleration * (free - ratio * ratio));
}

} // namespace vt
