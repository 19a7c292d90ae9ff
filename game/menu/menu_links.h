#pragma once

#include <string>

namespace vantorra {

class MenuManager;

// The menu's links (share, rate, the maker's page, cross-promotion) and the free-coins video.
// Every address is a scene setting; a missing one opens nothing.
class MenuLinks {
public:
    static constexpr int kFreeCoins = 1000;
    static constexpr const char* kShareText = "Vantorra 2";

    explicit MenuLinks(MenuManager& menu) : menu_(menu) {}

    void share();
    void rate();
    void moreGames();
    // The cross-promotion button by index (0 to 2); only the first clicks.
    void crossPromotion(int index);
    // A key of CpLinkKeys opens its address; none or another key does nothing.
    void openCpLink(const std::string* key);
    void watchFreeCoinsVideo();
    // Adds the coins without saving: they reach the file with the next save.
    void giveFreeCoins();

private:
    MenuManager& menu_;
};

} // namespace vantorra
