#pragma once

#include "engine/traffic/lane_graph.h"

#include <vector>

namespace vt {

enum class LightState { Green, Yellow, Red };

// The traffic lights of every signalled junction: its approaches get green one after another
// (green, then yellow, then a short all-red for the junction to clear). Junctions are offset in
// time so that they do not all switch together.
class TrafficLights {
public:
    float greenTime = 12;
    float yellowTime = 3;
    float allRedTime = 2;

    void reset(const LaneGraph& graph);
    void advance(float dt) { time_ += dt; }
    LightState state(int junction, int approach) const;
    // Stays the same exactly while every approach's state of the junction does.
    int phaseKey(int junction) const;
    // Seconds until this approach's light next turns green (0 while green).
    float timeToGreen(int junction, int approach) const;

private:
    struct Junction {
        int approaches = 0;
        float offset = 0;
        // Where in its cycle the junction was at `time` for a phase of `phase` seconds: every
        // approach and every vehicle asks within one step.
        mutable float time = -1, phase = -1;
        mutable int current = 0;
        mutable float within = 0;
    };
    // The approach whose turn it is at a junction with two or more, and the seconds into its turn.
    void place(const Junction& j) const;
    float cycle(const Junction& j) const { return static_cast<float>(j.approaches) * phase(); }
    float phase() const { return greenTime + yellowTime + allRedTime; }

    std::vector<Junction> junctions_;
    float time_ = 0;
};

// Acceleration of a follower by the intelligent-driver model: free road towards `desiredSpeed`,
// braking smoothly for a leader `gap` metres ahead that drives at `leaderSpeed` (m, m/s).
struct CarFollowing {
    float maxAcceleration = 1.6f;
    float comfortableBraking = 2.5f;
    float minimumGap = 2.5f;
    float timeHeadway = 1.3f;
    float emergencyBraking = 9.0f;

    float acceleration(float speed, float desiredSpeed, float gap, float leaderSpeed) const;
};

} // namespace vt
