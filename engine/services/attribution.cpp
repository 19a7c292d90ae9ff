/*
 * Holds the out-of-line virtual destructor of the attribution interface.
 */
#include "engine/services/attribution.h"

namespace vt {

Attribution::~Attribution() = default;

} // namespace vt
