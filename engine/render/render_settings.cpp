/*
 * Holds the single shared render state, built on the first call to state().
 */
#include "engine/render/render_settings.h"

namespace vt {

RenderSettings::State& RenderSettings::state() {
    static State s;
    return s;
}

} // namespace vt
