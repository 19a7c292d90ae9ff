#pragma once

#include <cstdint>

namespace vantorra {

// What the player's bus tells an object it touches: `b` is true when the contact begins (a
// collision or entering a trigger zone) and false when the bus leaves the object's trigger zone.
// `levelnumber` is the bus's level number (the city level, in every mode).
class Iintractable {
public:
    virtual ~Iintractable() = default;
    virtual void Intract(std::int32_t levelnumber, bool b) = 0;
};

} // namespace vantorra
