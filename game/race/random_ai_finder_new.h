#pragma once

#include "engine/core/component.h"

#include <vector>

namespace vt {
class RectTransform;
class Text;
} // namespace vt

namespace vantorra {

// The opponent-matching screen before a race: the player's name and avatar on one side; on the
// other a strip of opponent avatars and a strip of names spin past and stop on one avatar and one
// name drawn independently, then a flare. Nothing is searched for: the race's opponent is always
// the computer-driven bus. It runs each time the screen is shown.
class RandomAIFinderNew : public vt::Component {
    VT_COMPONENT(RandomAIFinderNew)
public:
    static constexpr float kStartDelay = 0.2f; // real time
    static constexpr float kScrollSeconds = 2; // real time
    static constexpr float kScrollEndX = -3421;
    static constexpr float kSettleSeconds = 0.5f; // real time
    static constexpr float kAvatarRestX = 179.4f;
    static constexpr float kNameRestX = 0;
    static constexpr float kFlareDelay = 0.2f; // game time
    static constexpr int kChoices = 9;         // drawn from the first nine of each

    void Fields(vt::FieldVisitor& f) override;
    void OnEnable() override;

    // The avatar and the name drawn at the last showing; -1 before they stop.
    int chosenAvatar() const { return chosenAvatar_; }
    int chosenName() const { return chosenName_; }

    vt::Ref<vt::RectTransform> AIPlayers;
    vt::Ref<vt::RectTransform> PlayerToactivate;
    vt::Ref<vt::RectTransform> PlayerNametoActivate;
    vt::Ref<vt::RectTransform> AINames;
    std::vector<vt::Ref<vt::GameObject>> Names; // kept for the scene; not used
    vt::Ref<vt::Text> PlayerName;
    std::vector<vt::Ref<vt::GameObject>> PlayerAvatar;
    vt::Ref<vt::GameObject> Flare;

private:
    vt::Task AvatarSequence();
    vt::Task NameSequence();
    // Hides every slot under `holder`, then slides one drawn at random to `restX` and shows it.
    int settleOne(vt::RectTransform* holder, float restX);

    int chosenAvatar_ = -1;
    int chosenName_ = -1;
};

} // namespace vantorra
