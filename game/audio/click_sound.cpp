#include "game/audio/click_sound.h"

namespace vantorra {

vt::Ref<ClickSound> ClickSound::instance;

void ClickSound::Awake() {
    if (instance && instance.get() != this) {
        vt::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    vt::GameObject::DontDestroyOnLoad(&gameObject());
}

VT_REGISTER_COMPONENT(ClickSound, [](vt::Operations<ClickSound>& ops) { ops("Click", &ClickSound::Click); })

} // namespace vantorra
