#pragma once

#include "game/validation/bus_spec.h"
#include "game/validation/finding.h"

#include <set>
#include <string>

namespace vantorra::validation {

// A stop scene shows the player's bus among its bus models and walks its passengers along that
// model's paths: it needs a model, a pull-in and a door animator for every bus of the garage, and
// each model as many boarding and alighting paths as the scene has passengers.
class StopSceneRule {
public:
    StopSceneRule(const BusSpec& bus, Findings& findings) : bus_(bus), findings_(findings) {}

    // Checks the stop scene template once, however many stops use it.
    void check(const std::string& templatePath);

private:
    const BusSpec& bus_;
    Findings& findings_;
    std::set<std::string> checked_;
};

} // namespace vantorra::validation
