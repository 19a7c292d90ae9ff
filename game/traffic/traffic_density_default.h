#pragma once

namespace vantorra {

// Gives "TrafficDensity" the machine's default (the quality level's defaultTraffic) when it has no
// value yet: on the first start of the menu and on a first start directly into a level alike. A
// value already stored stays.
void EnsureTrafficDensityDefault();

} // namespace vantorra
