/*
 * On start, picks one string from a list by the level index saved in the progress record and puts
 * it in a text.
 */
#include "game/store/reward_status.h"

#include "engine/ui/text.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"

namespace vantorra {

void RewardStatus::Fields(vt::FieldVisitor& f) {
    f("reward", reward);
    f("rewardtext", rewardtext);
}

void RewardStatus::Start() {
    if (!rewardtext) rewardtext = GetComponent<vt::Text>();
    const int index = Progress().Mode3_LastSelectedLevel;
    // An empty list or an index outside it clears the text.
    const bool known = index >= 0 && index < static_cast<int>(reward.size());
    if (rewardtext) rewardtext->setText(known ? reward[static_cast<std::size_t>(index)] : std::string());
}

VT_REGISTER_COMPONENT(RewardStatus)

} // namespace vantorra
