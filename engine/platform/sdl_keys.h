#pragma once

#include "engine/input/key_code.h"

#include <SDL_keycode.h>

namespace vt {

// The engine's key for an SDL key (by its meaning on the active layout); None when it has none.
KeyCode KeyFromSdl(SDL_Keycode key);

} // namespace vt
