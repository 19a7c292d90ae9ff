#include "game/audio/click_sound.h"

namespace vantorra {

vt::SingleInstance<ClickSound> ClickSound::instance;

void ClickSound::Awake() {
    instance.keepFirstForRun(*this);
}

VT_REGISTER_COMPONENT(ClickSound, [](vt::Operations<ClickSound>& ops) { ops("Click", &ClickSound::Click); })

} // namespace vantorra
