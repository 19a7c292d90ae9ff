#pragma once

#include <cstdint>
#include <map>

namespace vantorra {

// Counts the overlaps of one body with each zone object. A bus touches a zone with several colliders
// at once (its body and its trigger box), but enters and leaves it once.
class ZoneContacts {
public:
    // True when this is the first overlap with the zone.
    bool enter(std::uint64_t zone) { return ++counts_[zone] == 1; }
    // True when this was the last overlap with the zone.
    bool exit(std::uint64_t zone) {
        auto it = counts_.find(zone);
        if (it == counts_.end()) return false;
        if (--it->second > 0) return false;
        counts_.erase(it);
        return true;
    }

private:
    std::map<std::uint64_t, int> counts_;
};

} // namespace vantorra
