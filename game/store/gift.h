#pragma once

#include "engine/core/component.h"

namespace vantorra {

// The gift-box panel of the garage: a rewarded video earns a gift, which stays waiting (across
// restarts) until it is claimed; claiming opens the box and pays 1000 coins, and the panel closes
// 3 s later. The next showing offers a new gift.
class Gift : public vt::Component {
    VT_COMPONENT(Gift)
public:
    static constexpr int kCoins = 1000;
    static constexpr float kCloseSeconds = 3;

    void Fields(vt::FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    void GIftReward();
    void GIftRewardConcent();
    void LoadingReward();
    void FaildLoading();
    void GiveReward();
    void ClaimBUtton();
    void Close();

    vt::Ref<vt::GameObject> animmatedGiftbox;
    vt::Ref<vt::GameObject> rewardBtn;
    vt::Ref<vt::GameObject> claimBtn;
    vt::Ref<vt::GameObject> closeBtn;
    int unclaimAvailable = 0;
    bool claimed = false;

private:
    void setBoxOpen(bool open);
};

} // namespace vantorra
