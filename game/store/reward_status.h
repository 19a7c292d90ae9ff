#pragma once

#include "engine/core/component.h"

#include <string>
#include <vector>

namespace vt {
class Text;
}

namespace vantorra {

// A text that shows its list's entry for the race mode's last selected level.
class RewardStatus : public vt::Component {
    VT_COMPONENT(RewardStatus)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Start() override;

    std::vector<std::string> reward;
    vt::Ref<vt::Text> rewardtext;
};

} // namespace vantorra
