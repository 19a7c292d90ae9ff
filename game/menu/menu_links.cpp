/*
 * Opens the menu's outside links and pays for the rewarded video. Addresses are read from the
 * menu's fields at the moment of the press, and an empty one ends in a warning that names the
 * field to fill in.
 */
#include "game/menu/menu_links.h"

#include "engine/core/log.h"
#include "engine/services/services.h"
#include "engine/services/share_sheet.h"
#include "engine/services/url_opener.h"
#include "game/ads/ads_manager.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/menu/menu_manager.h"

namespace vantorra {

namespace {

void OpenAddress(const std::string& address, const char* what) {
    if (address.empty()) {
        vt::Log::Warning(std::string("MainMenu/MenuManager: no address is set for ") + what);
        return;
    }
    vt::UrlOpener::Open(address);
}

} // namespace

void MenuLinks::share() {
    vt::Services::share().shareText(kShareText + menu_.StorePageAddress);
    Click();
}

void MenuLinks::rate() {
    OpenAddress(menu_.StorePageAddress, "StorePageAddress");
    Click();
}

void MenuLinks::moreGames() {
    OpenAddress(menu_.DeveloperPageAddress, "DeveloperPageAddress");
    Click();
}

// The range check also covers -1, which the menu passes when a button carries no argument.
void MenuLinks::crossPromotion(int index) {
    if (index < 0 || index >= static_cast<int>(menu_.CrossPromotionAddresses.size())) return;
    OpenAddress(menu_.CrossPromotionAddresses[static_cast<std::size_t>(index)], "CrossPromotionAddresses");
    if (index == 0) Click();
}

// Keys and addresses are paired by position and the search stops at the end of the shorter list,
// so a key without an address is never matched. Of equal keys the first wins.
void MenuLinks::openCpLink(const std::string* key) {
    if (!key) return;
    for (std::size_t i = 0; i < menu_.CpLinkKeys.size() && i < menu_.CpLinkAddresses.size(); ++i)
        if (menu_.CpLinkKeys[i] == *key) {
            OpenAddress(menu_.CpLinkAddresses[i], "CpLinkAddresses");
            return;
        }
}

void MenuLinks::watchFreeCoinsVideo() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    // The reward callback runs later, when the menu may be gone, so it holds a reference it can
    // test instead of this object's address.
    vt::Ref<MenuManager> menu(&menu_);
    ads->ShowRewardedAd([menu] {
        if (menu) menu->GiveCashReward();
    });
}

void MenuLinks::giveFreeCoins() {
    Progress().AddCash(kFreeCoins);
    menu_.UpdateCashText();
}

} // namespace vantorra
