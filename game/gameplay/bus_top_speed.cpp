/*
 * Scales a mode's speed limit by how the bus compares with the city limit: mode 80, bus 90 and
 * city 60 give 120.
 */
#include "game/gameplay/bus_top_speed.h"

#include "game/gameplay/mode_table.h"

namespace vantorra {

float BusTopSpeed::InLevel(float modeTopSpeed, float busFigure, float cityTopSpeed) {
    if (busFigure <= 0 || cityTopSpeed <= 0) return modeTopSpeed;
    return modeTopSpeed * busFigure / cityTopSpeed;
}

float BusTopSpeed::InLevel(float modeTopSpeed, float busFigure) {
    return InLevel(modeTopSpeed, busFigure, ModeTable::Get(Mode::City).topSpeed);
}

} // namespace vantorra
