#pragma once

#include "engine/core/component.h"

#include <string>

namespace vt {
class Text;
}

namespace vantorra {

// On the level's completion and failure cards (and the short reward panel): shows which level
// ended and the coins the player's balance gained in it, and, on the completion card, the bonus where
// the level pays one. The texts follow the balance while the card is up, so a bonus paid after the card
// appears shows at once.
class LevelEndCard : public vt::Component {
    VT_COMPONENT(LevelEndCard)
public:
    void Fields(vt::FieldVisitor& f) override;
    void OnEnable() override;
    void Update() override;

    vt::Ref<vt::Text> levelText;
    vt::Ref<vt::Text> coinsText;
    vt::Ref<vt::Text> bonusText;

private:
    void refresh();
};

// "City level 3", "Off-road level 2"; a mode without a title of its own goes by its table name.
std::string LevelTitle(const std::string& modeName, int level);
// "Coins earned: +800"; a level that cost more than it paid reads "Coins earned: -150".
std::string CoinsEarnedText(int coins);

} // namespace vantorra
