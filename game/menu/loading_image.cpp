/*
 * Turns the spinner and, on the splash only, adds up fixed steps until MaxTime is reached and then
 * loads the next scene. Whether the privacy notice shows hangs on one preference, declined: Start
 * writes 1 when the key is missing and shows the notice while the value is 1, and both ways of
 * dismissing the notice write 0. The countdown runs independently of the notice.
 */
#include "game/menu/loading_image.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/io/preferences.h"
#include "engine/render/screen.h"
#include "engine/tween/tween.h"
#include "game/ads/ads_manager.h"
#include "game/core/preference_keys.h"
#include "game/core/scene_helpers.h"

namespace vantorra {

void loadingImage::Fields(vt::FieldVisitor& f) {
    f("wheel", wheel);
    f("is_splash_scene", is_splash_scene);
    f("MaxTime", MaxTime);
    f("ActiveTime", ActiveTime);
    f("lastCall", lastCall);
    f("privacyPanel", privacyPanel);
}

void loadingImage::Start() {
    vt::Screen::setSleepTimeout(vt::Screen::NeverSleep);
    if (!vt::Preferences::HasKey(PreferenceKeys::declined))
        vt::Preferences::SetInt(PreferenceKeys::declined, 1);
    // The notice is asked until it has been answered once.
    if (privacyPanel) SetShown(privacyPanel, vt::Preferences::GetInt(PreferenceKeys::declined) == 1);
    // One whole turn a second. Linear easing with relative, incremental loops makes the turns join
    // without a pause, and the link ties the endless tween to the spinner.
    if (vt::GameObject* spinner = wheel.get())
        vt::Tween::LocalRotate(spinner->transform(), {0, 0, -360}, 1, vt::RotateMode::FastBeyond360)
            .SetRelative()
            .SetEase(vt::Ease::Linear)
            .SetLoops(-1, vt::LoopType::Incremental)
            .SetLink(*spinner);
}

void loadingImage::FixedUpdate() {
    if (!is_splash_scene) return;
    ActiveTime += vt::Time::fixedDeltaTime();
    // lastCall lets the load be asked for once only, though more fixed steps may run before the
    // scene changes. From build index 0 the scene loaded is 1.
    if (ActiveTime >= MaxTime && !lastCall) {
        lastCall = true;
        vt::SceneManager::LoadScene(vt::SceneManager::GetActiveScene().buildIndex + 1);
    }
}

void loadingImage::OnAcceptClicked() {
    vt::Preferences::SetInt(PreferenceKeys::declined, 0);
    vt::Preferences::Save();
    SetShown(privacyPanel, false);
}

void loadingImage::ClosePrivacyPanel() {
    vt::Log::Trace("showIntertial");
    vt::Preferences::SetInt(PreferenceKeys::declined, 0);
    SetShown(privacyPanel, false);
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitialMediation();
    Click();
}

VT_REGISTER_COMPONENT(loadingImage, [](vt::Operations<loadingImage>& ops) {
    ops("OnAcceptClicked", &loadingImage::OnAcceptClicked);
    ops("ClosePrivacyPanel", &loadingImage::ClosePrivacyPanel);
})

} // namespace vantorra
