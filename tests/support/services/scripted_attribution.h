#pragma once

#include "engine/services/attribution.h"

#include <string>
#include <utility>
#include <vector>

namespace vt::test {

// Attribution for tests: records every event and revenue record.
class ScriptedAttribution final : public Attribution {
public:
    struct Event {
        std::string name;
        AttributionValues values;
    };
    const std::vector<Event>& events() const { return events_; }
    // Each event as (name, its value under its own name): the shape of the game's titled events.
    std::vector<std::pair<std::string, std::string>> titledValues() const;
    const std::vector<AdRevenueRecord>& revenues() const { return revenues_; }
    void clear() {
        events_.clear();
        revenues_.clear();
    }

    void trackEvent(const std::string& name, const AttributionValues& values) override {
        events_.push_back({name, values});
    }
    void trackAdRevenue(const AdRevenueRecord& record) override { revenues_.push_back(record); }

private:
    std::vector<Event> events_;
    std::vector<AdRevenueRecord> revenues_;
};

} // namespace vt::test
