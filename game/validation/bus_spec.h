#pragma once

namespace vantorra::validation {

// What the buses of the garage need of a road: the widest body and the widest turn any of them
// takes, and how many buses there are.
struct BusSpec {
    int count = 0;
    float width = 2.6f;
    // Metres from the turn's centre to the middle of the rear axle at full lock.
    float turnRadius = 8.0f;

    float halfWidth() const { return width * 0.5f; }
};

// Reads the bus templates "player/0Bus", "player/1Bus", ... that the game creates the player's bus
// from, in order until one is missing.
BusSpec ReadBusSpec();

} // namespace vantorra::validation
