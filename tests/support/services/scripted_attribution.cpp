/*
 * Reduces recorded events to name and value pairs, in the order they were tracked.
 */
#include "tests/support/services/scripted_attribution.h"

namespace vt::test {

std::vector<std::pair<std::string, std::string>> ScriptedAttribution::titledValues() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const Event& e : events_) {
        auto it = e.values.find(e.name);
        // An event without a value under its own name still gets a pair, with an empty string.
        out.emplace_back(e.name, it == e.values.end() ? std::string() : it->second);
    }
    return out;
}

} // namespace vt::test
