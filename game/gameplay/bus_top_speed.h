#pragma once

namespace vantorra {

// How fast the player's bus may go in a level. Each bus's top-speed figure (its vehicle
// controller's top speed in its template, the number its store bar shows) is its top speed on the
// city's roads; a mode with a faster or slower limit scales every bus alike, so the buses keep
// their order everywhere and a bus whose figure is the city's limit drives at exactly the mode's.
class BusTopSpeed {
public:
    // The mode's top speed scaled by the bus's figure over the city's limit; the mode's own top
    // speed when either figure is missing.
    static float InLevel(float modeTopSpeed, float busFigure, float cityTopSpeed);
    // The same, with the city's limit from the mode table.
    static float InLevel(float modeTopSpeed, float busFigure);
};

} // namespace vantorra
