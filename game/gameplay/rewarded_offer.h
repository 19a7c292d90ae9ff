#pragma once

#include "game/gameplay/offer_button.h"

#include <functional>
#include <string>

namespace vt {
class GameObject;
}

namespace vantorra {

class GameManagerU;

// The shared course of an in-level rewarded offer: the pressed button is kept, consent is asked
// (when the offer asks for it), the ad front shows the video with the offer's three outcomes,
// which the controller reaches by name, and the button shows the state: waiting, no video, granted.
class RewardedOffer {
public:
    using Operation = void (GameManagerU::*)();
    struct Outcomes {
        Operation grant;
        Operation loading;
        Operation failed;
        Operation consented;
    };

    RewardedOffer(GameManagerU& gm, Outcomes outcomes, float consentPosition)
        : gm_(gm), outcomes_(outcomes), consentPosition_(consentPosition) {}

    // The offer's button was pressed: consent first, then the video.
    void watch(vt::GameObject* button);
    // The player agreed: the ad front shows the video.
    void consented();
    void loading();
    void failed();

    vt::GameObject* button() const { return button_.get(); }

protected:
    // The pop-up announcing a granted reward.
    void congratulate(const std::string& description, int picture, float position) const;

    GameManagerU& gm_;
    OfferButton button_;

private:
    Outcomes outcomes_;
    float consentPosition_;
};

} // namespace vantorra
