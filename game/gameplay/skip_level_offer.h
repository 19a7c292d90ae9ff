#pragma once

#include "engine/core/object.h"

namespace vt {
class GameObject;
}

namespace vantorra {

class GameManagerU;

// The failure panel's offer to skip the level for a rewarded video: the next level is unlocked
// and selected, 5000 coins are added and the menu opens on the level list. The offer's button shows
// its state by its children: 0 normal, 1 loading, 2 not available, 3 done.
class SkipLevelOffer {
public:
    explicit SkipLevelOffer(GameManagerU& gm) : gm_(gm) {}

    // The offer's button was pressed: consent is asked, then the video.
    void watch(vt::GameObject* button);
    // The player agreed: the ad front shows the video with the three outcomes below.
    void consented();
    void grant();
    void loading();
    void failed();
    // The reward itself: unlock and advance, the coins, the menu's level list.
    void moveOnToNextLevel();

    vt::GameObject* button() const { return watchrewardBtn.get(); }

private:
    void setFaces(bool normal, bool loading, bool unavailable);
    void setButtonInteractable(bool on);

    GameManagerU& gm_;
    vt::Ref<vt::GameObject> watchrewardBtn; // the offer button pressed last
};

} // namespace vantorra
