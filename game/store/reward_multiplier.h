#pragma once

#include "engine/core/component.h"
#include "engine/tween/tween.h"

#include <vector>

namespace vt {
class Image;
class Text;
} // namespace vt

namespace vantorra {

// The multiplier offer a credit station opens: a row of bars drains one after another while the
// multiplier counts down from 5x; a rewarded video while a bar drains pays 1000 coins times the
// multiplier shown. With n bars the offers run n x down to 2x; bar 0 never drains.
class RewardMultiplier : public vt::Component {
    VT_COMPONENT(RewardMultiplier)
public:
    static constexpr int kBaseAmount = 1000;
    static constexpr int kFirstMultiplier = 5;
    static constexpr float kStartDelay = 0.5f;
    static constexpr float kStepDelay = 0.1f;

    void Fields(vt::FieldVisitor& f) override;

    // Stops the tweens where they are; the offer is back at 5x.
    void Reset();
    void startMultiplyer();
    void WatchvideoClaimReward();
    void Disable();

    void Lerping();
    void Next();
    void WatchvideoClaimRewardConcent();
    void GiveSequenceReward();
    void LoadingSequenceReward();
    void FailSequenceReward();

    std::vector<vt::Ref<vt::Image>> fillBar;
    vt::Ref<vt::Text> multiplyerText;
    int smoothness = 4;
    vt::Ref<vt::GameObject> watchrewardBtn;

    int multiplyer = kFirstMultiplier;
    int amount = kBaseAmount;
    int i = 0;

private:
    void restBar(vt::Image& bar);
    void setOutline(vt::Image& bar, bool on);
    void scaleFrame(vt::Image& bar, float scale, float seconds, vt::Tween* handle);

    vt::Tween filllerp;
    vt::Tween filllerpscale;
};

} // namespace vantorra
