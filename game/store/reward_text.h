#pragma once

#include "engine/core/component.h"

#include <string>
#include <vector>

namespace vt {
class Text;
}

namespace vantorra {

// On the level-complete card: pays the reward of the level just finished into the player's coins
// and shows it, once, when the card first comes up. The completion has already moved the mode's
// last selected level on, so the entry is found from that level: in the city mode at index
// (last selected level - 1), in the other modes at index (last selected level).
class RewardText : public vt::Component {
    VT_COMPONENT(RewardText)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Start() override;

    // The list's entry at index as a decimal number; 0 for a missing or malformed entry.
    static int RewardAt(const std::vector<std::string>& rewards, int index);
    // The index of the entry the finished level pays, from the mode and its last selected level.
    static int RewardIndex(int mode, int lastSelectedLevel);

    // The reward has been added to the coins and the progress record saved.
    bool paid() const { return paid_; }

    std::vector<std::string> rewards;
    vt::Ref<vt::Text> AcievedScore;
    int tempNum = 0;

private:
    bool paid_ = false;
};

} // namespace vantorra
