#pragma once

#include "game/validation/level_check.h"

namespace vantorra::validation {

// Fare zones, filling stations and checkpoints stand on the drive between the stops, where a bus
// keeping to its lane passes through them.
class OnRouteRule : public LevelRule {
public:
    void check(const LevelCheck& level) const override;

private:
    void checkItems(const LevelCheck& level, const std::vector<Item>& items, const char* what) const;
};

// Whether the drive passes through the item's zone with the bus's body.
bool OnDrive(const DrivePlan& plan, const Item& item, float margin);

} // namespace vantorra::validation
