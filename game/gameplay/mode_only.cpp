/*
 * Switches two lists of objects on or off according to whether the running mode is in `modes`,
 * afresh on each enable.
 */
#include "game/gameplay/mode_only.h"

#include "engine/core/game_object.h"
#include "game/core/game_manager.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"

#include <algorithm>

namespace vantorra {

void ModeOnly::Fields(vt::FieldVisitor& f) {
    f("modes", modes);
    f("shownIn", shownIn);
    f("hiddenIn", hiddenIn);
}

void ModeOnly::OnEnable() {
    // The scene's controller is asked first, as its mode may come from the test settings; the
    // session's choice serves scenes without one.
    const int mode =
        GameManagerU::instance ? GameManagerU::instance->setup().mode() : Session().CurrentModeSelected;
    const bool listed = std::find(modes.begin(), modes.end(), mode) != modes.end();
    for (const auto& object : shownIn)
        if (object) object->SetActive(listed);
    // Runs second, so an object in both lists ends up as this one says.
    for (const auto& object : hiddenIn)
        if (object) object->SetActive(!listed);
}

VT_REGISTER_COMPONENT(ModeOnly)

} // namespace vantorra
