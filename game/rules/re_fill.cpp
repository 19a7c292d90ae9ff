#include "game/rules/re_fill.h"

#include "engine/core/game_object.h"
#include "game/gameplay/game_manager_u.h"

namespace vantorra {

void ReFill::Intract(std::int32_t, bool) {
    // The can goes at the end of the frame; leaving its zone must not fill again.
    if (taken_) return;
    taken_ = true;
    if (GameManagerU* gm = GameManagerU::instance.get()) gm->fuel().fillFromCan();
    vt::GameObject::Destroy(&gameObject());
}

VT_REGISTER_COMPONENT(ReFill)

} // namespace vantorra
