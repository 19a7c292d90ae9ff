/*
 * The main menu's component: scene buttons and sliders call it by operation name, and it hands
 * nearly all the work to its helpers for screens, settings, links, profile, modes and loading. The
 * helpers seen here work on the fields this component holds, so panels, sliders and addresses are
 * shared state between them. Awake readies the progress-dependent parts and claims the single
 * instance; Start then restores volumes and time scale and reopens a level list if the session
 * asks for it. Methods with parameters get them from the current UI call, unpacked by the lambdas
 * in the registration at the end.
 */
#include "game/menu/menu_manager.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/io/preferences.h"
#include "engine/tween/tween.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "game/ads/ads_manager.h"
#include "game/core/game_manager.h"
#include "game/core/preference_keys.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/environment/quality_setting_script.h"
#include "game/traffic/traffic_density_default.h"

namespace vantorra {

namespace {

constexpr float kRaceCheckDelay = 1.2f;

// Holds the argument, value and sender of the UI call being handled. Registered operations receive
// only the component, so those that need a parameter fetch it from here.
const vt::UICallContext& Call() {
    return vt::UI::CurrentCall();
}

// A position past the end of the argument counts as off, so a short string is accepted: "01" turns
// on the second flag and leaves the rest off. Characters other than 1 are off too.
bool Flag(const std::string& arguments, std::size_t index) {
    return index < arguments.size() && arguments[index] == '1';
}

} // namespace

// Claimed in Awake and released in OnDestroy, each time with the component itself as the argument.
vt::SingleInstance<MenuManager> MenuManager::instance;

// isMusic is not among the fields offered here, because Start works it out from the listener's
// pause state.
void MenuManager::Fields(vt::FieldVisitor& f) {
    f("TestMode", TestMode);
    f("MenuPanel", MenuPanel);
    f("LevelSelectionPanel", LevelSelectionPanel);
    f("SettingPanel", SettingPanel);
    f("QuitPanel", QuitPanel);
    f("LoadingPanel", LoadingPanel);
    f("StorePanel", StorePanel);
    f("MenuCanvas", MenuCanvas);
    f("SelectionScreen", SelectionScreen);
    f("PlayerMAtchScreen", PlayerMAtchScreen);
    f("ProfileCreator", ProfileCreator);
    f("LevelSelectionPremiumPanel", LevelSelectionPremiumPanel);
    f("LevelSelectionSuperPremium", LevelSelectionSuperPremium);
    f("LevelSelectionMultiplayer", LevelSelectionMultiplayer);
    f("LevelSelectionSuperDhuper", LevelSelectionSuperDhuper);
    f("TempLoading", TempLoading);
    f("MountainLoading", MountainLoading);
    f("MultiplayerLoading", MultiplayerLoading);
    f("EnterNameButton", EnterNameButton);
    f("InpputNameField", InpputNameField);
    f("inputText", inputText);
    f("YourNameText", YourNameText);
    f("SkipButton", SkipButton);
    f("NxtBtonToLoadPlayerMatchScreen", NxtBtonToLoadPlayerMatchScreen);
    f("InputFlare", InputFlare);
    f("PlayerAvatars", PlayerAvatars);
    f("PlayIcon", PlayIcon);
    f("CurrentCash", CurrentCash);
    f("TiltSelector", TiltSelector);
    f("ButtonSelector", ButtonSelector);
    f("SteerSelector", SteerSelector);
    f("mixer", mixer);
    f("SoundsMixer", SoundsMixer);
    f("AudioSlider", AudioSlider);
    f("SoundsSlider", SoundsSlider);
    f("Bg_Sounds", Bg_Sounds);
    f("SoundEffects", SoundEffects);
    f("StoreElements", StoreElements);
    f("MainCam", MainCam);
    f("MultiplayerModeLocked2", MultiplayerModeLocked2);
    f("MultiPlayerNotify", MultiPlayerNotify);
    f("CongratsNotifyMultiPlayer", CongratsNotifyMultiPlayer);
    f("mode1", mode1);
    f("mode2", mode2);
    f("CautionPopUp", CautionPopUp);
    f("CantdownloadPop", CantdownloadPop);
    f("StorePageAddress", StorePageAddress);
    f("DeveloperPageAddress", DeveloperPageAddress);
    f("CrossPromotionAddresses", CrossPromotionAddresses);
    f("CpLinkKeys", CpLinkKeys);
    f("CpLinkAddresses", CpLinkAddresses);
}

// The blank test record has to be in place before the cash text and the control scheme are read
// from the progress. Passing the recorded scheme through ControlSelector shows its highlight, and
// also saves the progress, as that call does for every index.
void MenuManager::Awake() {
    if (TestMode) SaveData::Instance = std::make_shared<SaveData>();
    UpdateCashText();
    instance.claim(*this);
    ControlSelector(Progress().ControlSelected);
    profile_.openOnFirstRun();
    // A 10-degree punch about the z axis draws the eye to the play icon, starting after 1 s and
    // repeating without end. The link ties the tween to the icon.
    if (vt::GameObject* icon = PlayIcon.get())
        vt::Tween::PunchRotation(icon->transform(), {0, 0, 10}, 3, 2, 2)
            .SetDelay(1)
            .SetUpdate(true)
            .SetLoops(-1)
            .SetLink(*icon);
}

void MenuManager::Start() {
    if (IsShowing(MenuPanel)) LogBoth("scene", "MainMenu");
    // FirstTime is set to 1 inside the branch, so the traffic default is ensured on the first run
    // only and later runs leave the setting alone.
    if (vt::Preferences::GetInt(PreferenceKeys::FirstTime) == 0) {
        EnsureTrafficDensityDefault();
        vt::Preferences::SetInt(PreferenceKeys::FirstTime, 1);
    }
    settings_.restoreVolumes();
    // The toggle starts as the music is: on unless the output was paused.
    isMusic = !vt::AudioListener::pause();
    // The menu's vt::Wait delays count game time, so a time scale of 0 left by an earlier scene
    // would keep its panels from ever closing.
    if (vt::Time::timeScale() != 1) vt::Time::setTimeScale(1);
    GameManager& session = Session();
    // Either flag at 1 means the player comes back to a level list instead of the menu. The flag
    // is cleared as it is used, so the next start of the menu does not reopen the list. The
    // overlay is started before the list is shown. If both flags are 1, the steps run twice.
    for (int* flag : {&session.isLevelSelection, &session.isLevelSelection1}) {
        if (*flag != 1) continue;
        screens_.startModeOverlay();
        *flag = 0;
        ShowLevelSelection2();
    }
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBannerAd();
    CheckMultiModeStatus(kRaceCheckDelay);
}

void MenuManager::OnDestroy() {
    instance.release(*this);
}

// The order of the six flags is also the order of the digits in the scene's button arguments, so
// changing it here means changing those arguments too.
void MenuManager::PanelActivity(bool isMenu, bool isSetting, bool isLevelSelect, bool isQuit, bool isLoading,
                                bool isStore) {
    screens_.panelActivity(isMenu, isSetting, isLevelSelect, isQuit, isLoading, isStore);
}

void MenuManager::SetLevelSelectionPanel(bool isMode1, bool isMode2, bool isMode3, bool isMode4) {
    screens_.setLevelSelectionPanel(isMode1, isMode2, isMode3, isMode4);
}

void MenuManager::ShowLevelSelection2() {
    screens_.showLevelSelection();
}

void MenuManager::ShowMenu() {
    screens_.showMenu();
}

void MenuManager::OnclickStore() {
    screens_.openStore();
}

void MenuManager::LoadGamePlay() {
    loader_.loadGamePlay();
}

// The text is a copy of TotalCash and does not follow it. Code that changes the balance has to
// call this afterwards, as giveFreeCoins does.
void MenuManager::UpdateCashText() {
    if (CurrentCash) CurrentCash->setText(std::to_string(Progress().TotalCash));
}

void MenuManager::hideLoading() {
    screens_.hideFirstLoadingOverlay();
}

void MenuManager::AddClickSound() {
    Click();
}

// Despite its name this asks for the menu panel: only isMenu is set, and isLoading is false.
void MenuManager::StartLoading() {
    PanelActivity(true, false, false, false, false, false);
}

// The mark is kept in the session object and not in vt::Preferences.
void MenuManager::SetStorePref() {
    Session().FromStore = 1;
}

void MenuManager::ShowStore(bool show) {
    screens_.showStore(show);
}

void MenuManager::HidesStore() {
    screens_.hideStore();
}

void MenuManager::ExceptionCaughtDoSomeAlternative() {
    SetShown(CautionPopUp, true);
}

void MenuManager::BundleRequestCantDownload() {
    SetShown(CantdownloadPop, true);
}

void MenuManager::EnterName() {
    profile_.enterName();
}

void MenuManager::OnAvatarClick() {
    profile_.avatarClicked();
}

void MenuManager::ProfileSaved() {
    profile_.nameConfirmed();
}

void MenuManager::LoadMenuAfterProfileCreation() {
    profile_.finish();
}

// v is the linear slider value; the settings helper turns it into decibels for the mixer. The
// progress is saved on every call, so dragging a slider can save many times.
void MenuManager::Volume_Controller(float v) {
    settings_.setMusicVolume(v);
}

void MenuManager::Sounds_Controller(float v) {
    settings_.setSoundsVolume(v);
}

// Takes the slider itself and reads its value, and sets the music source directly where
// Volume_Controller goes through the mixer.
void MenuManager::bgMusicSlider(vt::Slider* slider) {
    settings_.musicFromSlider(slider);
}

void MenuManager::SFXSlider(vt::Slider* slider) {
    settings_.soundsFromSlider(slider);
}

void MenuManager::ControlSelector(int index) {
    settings_.selectControl(index);
}

// Takes "steer", "button" or "tilt" and changes only what is highlighted. ControlSelector is the
// call that records a scheme.
void MenuManager::ButtonsControl(const std::string& name) {
    settings_.highlightControl(name);
}

void MenuManager::Sound() {
    settings_.toggleMusic();
}

void MenuManager::OpenSettingPAnel() {
    settings_.openSettings();
}

void MenuManager::CloseSettingPAnel() {
    settings_.closeSettings();
}

void MenuManager::ShowQuit() {
    settings_.showQuit();
}

void MenuManager::OnClickYES() {
    settings_.quit();
}

// The answer takes effect after a delay: the banner is hidden at once, while the menu panel,
// normal time scale and sound come back when the coroutine ends.
void MenuManager::OnClickNO() {
    settings_.cancelQuit();
}

void MenuManager::OnClickShare() {
    links_.share();
}

void MenuManager::OnClickRateUs() {
    links_.rate();
}

void MenuManager::OnClickMoreGames() {
    links_.moreGames();
}

void MenuManager::OpenCrossPromotion(int index) {
    links_.crossPromotion(index);
}

void MenuManager::OpenCpLink(const std::string* key) {
    links_.openCpLink(key);
}

void MenuManager::WatchVideo() {
    links_.watchFreeCoinsVideo();
}

// The rewarded video's callback comes back through this method, so it needs to hold a reference to
// the menu only, not to the links helper.
void MenuManager::GiveCashReward() {
    links_.giveFreeCoins();
}

void MenuManager::OpenSelectionScreen() {
    modes_.openSelectionScreen();
}

void MenuManager::OpenMenuPanel() {
    modes_.backToMenu();
}

// The four play buttons differ only in the mode number fixed in their methods, 1 to 4, the same
// range that LevelSelection1 uses to pick its lists. A button therefore needs no argument, and
// renumbering has to be done in both places.
void MenuManager::OnclickPlay() {
    modes_.chooseMode(1);
}

void MenuManager::OpenSuperPremium() {
    modes_.chooseMode(2);
}

void MenuManager::OpenMultiPlayer() {
    modes_.chooseMode(3);
}

void MenuManager::OpenSuperDhuperPremium() {
    modes_.chooseMode(4);
}

void MenuManager::MultiPlayerNotification() {
    modes_.showRaceNotice(true);
}

void MenuManager::CloseMultiPlayerNotification() {
    modes_.showRaceNotice(false);
}

void MenuManager::CloseMultiplayerCongratsNotification() {
    modes_.closeRaceCongrats();
}

// Start passes 1.2 s as the delay. This is not a registered operation, so scene buttons cannot
// call it by name.
void MenuManager::CheckMultiModeStatus(float delay) {
    modes_.checkRaceMode(delay);
}

bool MenuManager::HasSubSequence(const std::vector<int>& main, const std::vector<int>& query) {
    return ModeSelection::HasSubSequence(main, query);
}

// Six bools as an argument of six digits, "100000" for only the first; four likewise.
VT_REGISTER_COMPONENT(MenuManager, [](vt::Operations<MenuManager>& ops) {
    using M = MenuManager;
    // Digits go by position to menu, settings, level selection, quit, loading and store: "100001"
    // asks for menu and store, and an empty argument asks for none.
    ops("PanelActivity", [](M& m) {
        const std::string& a = Call().argument;
        m.PanelActivity(Flag(a, 0), Flag(a, 1), Flag(a, 2), Flag(a, 3), Flag(a, 4), Flag(a, 5));
    });
    // Here the position is the mode number less one, so "0010" asks for the list of mode 3.
    ops("SetLevelSelectionPanel", [](M& m) {
        const std::string& a = Call().argument;
        m.SetLevelSelectionPanel(Flag(a, 0), Flag(a, 1), Flag(a, 2), Flag(a, 3));
    });
    ops("ShowLevelSelection2", &M::ShowLevelSelection2);
    ops("ShowMenu", &M::ShowMenu);
    ops("OnclickStore", &M::OnclickStore);
    ops("LoadGamePlay", &M::LoadGamePlay);
    ops("UpdateCashText", &M::UpdateCashText);
    ops("hideLoading", &M::hideLoading);
    ops("AddClickSound", &M::AddClickSound);
    ops("StartLoading", &M::StartLoading);
    ops("SetStorePref", &M::SetStorePref);
    ops("ShowStore", [](M& m) { m.ShowStore(Call().argumentBool()); });
    ops("HidesStore", &M::HidesStore);
    ops("ExceptionCaughtDoSomeAlternative", &M::ExceptionCaughtDoSomeAlternative);
    ops("BundleRequestCantDownload", &M::BundleRequestCantDownload);
    ops("EnterName", &M::EnterName);
    ops("OnAvatarClick", &M::OnAvatarClick);
    ops("ProfileSaved", &M::ProfileSaved);
    ops("LoadMenuAfterProfileCreation", &M::LoadMenuAfterProfileCreation);
    // Sliders deliver their number in the call's value, not in its argument string.
    ops("Volume_Controller", [](M& m) { m.Volume_Controller(Call().value); });
    ops("Sounds_Controller", [](M& m) { m.Sounds_Controller(Call().value); });
    // The slider is looked up on the object that sent the call. Without a sender the method gets
    // null, which musicFromSlider and soundsFromSlider ignore.
    ops("bgMusicSlider",
        [](M& m) { m.bgMusicSlider(Call().sender ? Call().sender->GetComponent<vt::Slider>() : nullptr); });
    ops("SFXSlider",
        [](M& m) { m.SFXSlider(Call().sender ? Call().sender->GetComponent<vt::Slider>() : nullptr); });
    // The fallback of -1 lies outside the schemes on purpose: a fallback of 0 would switch to the
    // steering wheel whenever a button had no argument.
    ops("ControlSelector", [](M& m) { m.ControlSelector(Call().argumentInt(-1)); });
    ops("ButtonsControl", [](M& m) { m.ButtonsControl(Call().argument); });
    ops("Sound", &M::Sound);
    ops("OpenSettingPAnel", &M::OpenSettingPAnel);
    ops("CloseSettingPAnel", &M::CloseSettingPAnel);
    ops("ShowQuit", &M::ShowQuit);
    ops("OnClickYES", &M::OnClickYES);
    ops("OnClickNO", &M::OnClickNO);
    ops("OnClickShare", &M::OnClickShare);
    ops("OnClickRateUs", &M::OnClickRateUs);
    ops("OnClickMoreGames", &M::OnClickMoreGames);
    // Here too -1 stands for a missing argument, because 0 is a real button and would open the
    // first address.
    ops("OpenCrossPromotion", [](M& m) { m.OpenCrossPromotion(Call().argumentInt(-1)); });
    // The pointer refers to the current call's own string, which is enough because openCpLink only
    // compares it and does not keep it.
    ops("OpenCpLink", [](M& m) { m.OpenCpLink(&Call().argument); });
    ops("WatchVideo", &M::WatchVideo);
    ops("GiveCashReward", &M::GiveCashReward);
    ops("OpenSelectionScreen", &M::OpenSelectionScreen);
    ops("OpenMenuPanel", &M::OpenMenuPanel);
    ops("OnclickPlay", &M::OnclickPlay);
    ops("OpenSuperPremium", &M::OpenSuperPremium);
    ops("OpenMultiPlayer", &M::OpenMultiPlayer);
    ops("OpenSuperDhuperPremium", &M::OpenSuperDhuperPremium);
    ops("MultiPlayerNotification", &M::MultiPlayerNotification);
    ops("CloseMultiPlayerNotification", &M::CloseMultiPlayerNotification);
    ops("CloseMultiplayerCongratsNotification", &M::CloseMultiplayerCongratsNotification);
})

} // namespace vantorra
