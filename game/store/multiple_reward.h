#pragma once

#include "engine/core/component.h"

namespace vt {
class Text;
}

namespace vantorra {

// The coin bundles of the garage: three videos in a row pay 2000, 4000 and 6000 coins, then the
// offer starts again at the first. The step lives as long as the menu scene.
class MultipleReward : public vt::Component {
    VT_COMPONENT(MultipleReward)
public:
    static constexpr int kStepCoins = 2000;
    static constexpr int kSteps = 3;
    static constexpr float kNextStepDelay = 1;

    void Fields(vt::FieldVisitor& f) override;
    void Start() override;

    void UpdateRward();
    void NewRewardVideoForSequenceReward();
    void Consented();
    void GiveSequenceReward();
    void LoadingSequenceReward();
    void FailSequenceReward();

    vt::Ref<vt::Text> rewardCount;
    vt::Ref<vt::Text> rewardAmount;
    vt::Ref<vt::Text> congratsText;
    vt::Ref<vt::GameObject> congratsPanel;
    vt::Ref<vt::GameObject> watchrewardBtn;
    int index = 0;
    int amount = 0;
};

} // namespace vantorra
