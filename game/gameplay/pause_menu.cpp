/*
 * Moves the level between driving and the pause panel by switching sound, HUD, music, ads and time
 * scale together. Pausing writes only live state, such as the listener volume, and leaves the
 * saved settings in Progress() alone, so resuming can take the volume back from there. The panels,
 * buttons and sliders belong to the GameManagerU held by reference, which must outlive this
 * object.
 */
#include "game/gameplay/pause_menu.h"

#include "engine/core/time.h"
#include "engine/services/device_info.h"
#include "engine/services/url_opener.h"
#include "engine/ui/slider.h"
#include "game/ads/ads_manager.h"
#include "game/ads/commercial_break.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/feedback_mail.h"
#include "game/gameplay/game_manager_u.h"
#include "game/gameplay/media_adapters.h"

namespace vantorra {

void PauseMenu::pause() {
    GameplayHud& hud = gm_.hud();
    hud.setMinimapShown(false);
    media::SetListenerVolume(0);
    media::SetListenerPaused(true);
    gm_.setup().busControls().setBusSounds(false);
    if (gm_.commercialBreak) gm_.commercialBreak->completeResetOnPause();
    hud.setControlsShown(false);

    hud.setActivePanel(false, true, false, false, false);
    // Set without notifying, so that showing the saved volumes does not run the sliders' change
    // handlers as if the player had moved them.
    if (gm_.AudioSlider) gm_.AudioSlider->SetValueWithoutNotify(Progress().GameVolume);
    if (gm_.SoundsSlider) gm_.SoundsSlider->SetValueWithoutNotify(Progress().GameSounds);

    // The level stays drawn behind the panel, frozen.
    vt::Time::setTimeScale(GameManagerU::ZeroTime);
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ShowReactBanner();
        ads->ShowInterstitialMediation();
    }
    SetShown(gm_.GameplayMusic, false);
    LogBoth("Pause", "Mode_" + std::to_string(gm_.setup().mode()) + "Levelno_" +
                         std::to_string(Session().CurrentLevel) + "Pause");
    Click();
}

void PauseMenu::pauseHidingGameplay() {
    pause();
    SetShown(gm_.GamePlayPanel, false);
    // Has to come after pause(), which sets the time scale to ZeroTime and would overwrite this
    // value.
    vt::Time::setTimeScale(0.001f);
}

void PauseMenu::resume() {
    GameplayHud& hud = gm_.hud();
    if (AdsManager* ads = AdsManager::Instance()) ads->HideReactBanner();
    media::SetListenerPaused(false);
    if (gm_.commercialBreak) gm_.commercialBreak->stopCommertialAd(true, false);
    media::SetListenerVolume(Progress().GameSounds);
    gm_.setup().busControls().setBusSounds(true);
    // While the engine button is still showing, the minimap and the driving controls stay hidden,
    // so a pause taken before the engine is started does not bring them up early.
    if (!gm_.controls().engineButtonShowing()) {
        hud.setMinimapShown(true);
        hud.setControlsShown(true);
    }
    hud.showGameplay();
    SetShown(gm_.GameplayMusic, true);
    Click();
    hud.setFarClipByQuality();
    gm_.controls().markSelectedScheme();
}

void PauseMenu::showRatingStars(int stars) {
    // The comparison includes the star with the same index: stars = 2 shows images 0, 1 and 2, and
    // a negative value hides them all.
    for (int i = 0; i < static_cast<int>(gm_.StarfillImages.size()); ++i)
        SetShown(gm_.StarfillImages[static_cast<std::size_t>(i)], stars >= i);
}

void PauseMenu::openStorePage() {
    vt::UrlOpener::Open(gm_.StorePageAddress);
    Click();
}

void PauseMenu::writeFeedbackMail() {
    vt::UrlOpener::Open(FeedbackMailLink(gm_.SupportMailAddress, vt::DeviceInfo::DeviceModel(),
                                         vt::DeviceInfo::OperatingSystem()));
}

} // namespace vantorra
