#pragma once

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/single_instance.h"
#include "game/menu/game_play_loader.h"
#include "game/menu/menu_audio_settings.h"
#include "game/menu/menu_links.h"
#include "game/menu/menu_screens.h"
#include "game/menu/mode_selection.h"
#include "game/menu/profile_creation.h"

#include <string>
#include <vector>

namespace vt {
class AudioMixer;
class AudioSource;
class InputField;
class Slider;
class Text;
} // namespace vt

namespace vantorra {

// The main menu's controller: a front that keeps the fields the scene sets and the operations its
// controls call by name, and hands the work to its parts (screens, profile, settings, modes,
// links, level loading).
class MenuManager : public vt::Component {
    VT_COMPONENT(MenuManager)
public:
    static vt::SingleInstance<MenuManager> instance;

    // Starts from a fresh progress record, and city level 1 without its cut-scene.
    bool TestMode = false;

    // Switched as a group by PanelActivity.
    vt::Ref<vt::GameObject> MenuPanel, LevelSelectionPanel, SettingPanel, QuitPanel, LoadingPanel, StorePanel;
    vt::Ref<vt::GameObject> MenuCanvas, SelectionScreen, PlayerMAtchScreen, ProfileCreator;
    // The level-list holders of City, Highway, race and Off-road.
    vt::Ref<vt::GameObject> LevelSelectionPremiumPanel, LevelSelectionSuperPremium, LevelSelectionMultiplayer,
        LevelSelectionSuperDhuper;
    // Loading overlays of City, Highway and Off-road, race.
    vt::Ref<vt::GameObject> TempLoading, MountainLoading, MultiplayerLoading;

    // The profile creator.
    vt::Ref<vt::GameObject> EnterNameButton, InpputNameField, YourNameText, SkipButton,
        NxtBtonToLoadPlayerMatchScreen, InputFlare;
    vt::Ref<vt::InputField> inputText;
    // Named by their index: "0", "1", ...
    std::vector<vt::Ref<vt::GameObject>> PlayerAvatars;

    vt::Ref<vt::GameObject> PlayIcon;
    vt::Ref<vt::Text> CurrentCash;
    vt::Ref<vt::GameObject> TiltSelector, ButtonSelector, SteerSelector;

    vt::Asset<vt::AudioMixer> mixer, SoundsMixer;
    vt::Ref<vt::Slider> AudioSlider, SoundsSlider;
    vt::Ref<vt::AudioSource> Bg_Sounds, SoundEffects;

    vt::Ref<vt::GameObject> StoreElements, MainCam;

    // The race mode's lock, its notices and the runs of unlocked levels that open it.
    vt::Ref<vt::GameObject> MultiplayerModeLocked2, MultiPlayerNotify, CongratsNotifyMultiPlayer;
    std::vector<int> mode1{1, 2, 3, 4, 5};
    std::vector<int> mode2{1, 2, 3, 4, 5};

    vt::Ref<vt::GameObject> CautionPopUp, CantdownloadPop;

    // Links: the game's store page, the maker's page, the three cross-promoted games, and the
    // OpenCpLink keys with their addresses (CpLinkKeys[i] opens CpLinkAddresses[i]).
    std::string StorePageAddress, DeveloperPageAddress;
    std::vector<std::string> CrossPromotionAddresses, CpLinkKeys, CpLinkAddresses;

    // The music toggle.
    bool isMusic = false;

    void Fields(vt::FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    MenuScreens& screens() { return screens_; }
    ProfileCreation& profile() { return profile_; }
    MenuAudioSettings& settings() { return settings_; }
    ModeSelection& modes() { return modes_; }
    MenuLinks& links() { return links_; }
    GamePlayLoader& loader() { return loader_; }

    // --- Operations called by name ---
    void PanelActivity(bool isMenu, bool isSetting, bool isLevelSelect, bool isQuit, bool isLoading,
                       bool isStore);
    void SetLevelSelectionPanel(bool isMode1, bool isMode2, bool isMode3, bool isMode4);
    void ShowLevelSelection2();
    void ShowMenu();
    void OnclickStore();
    void LoadGamePlay();
    void UpdateCashText();
    void hideLoading();
    void AddClickSound();
    void StartLoading();
    void SetStorePref();
    void ShowStore(bool show);
    void HidesStore();
    void ExceptionCaughtDoSomeAlternative();
    void BundleRequestCantDownload();

    void EnterName();
    void OnAvatarClick();
    void ProfileSaved();
    void LoadMenuAfterProfileCreation();

    void Volume_Controller(float v);
    void Sounds_Controller(float v);
    void bgMusicSlider(vt::Slider* slider);
    void SFXSlider(vt::Slider* slider);
    void ControlSelector(int index);
    void ButtonsControl(const std::string& name);
    void Sound();
    void OpenSettingPAnel();
    void CloseSettingPAnel();
    void ShowQuit();
    void OnClickYES();
    void OnClickNO();

    void OnClickShare();
    void OnClickRateUs();
    void OnClickMoreGames();
    void OpenCrossPromotion(int index);
    void OpenCpLink(const std::string* key);
    void WatchVideo();
    void GiveCashReward();

    void OpenSelectionScreen();
    void OpenMenuPanel();
    void OnclickPlay();
    void OpenSuperPremium();
    void OpenMultiPlayer();
    void OpenSuperDhuperPremium();
    void MultiPlayerNotification();
    void CloseMultiPlayerNotification();
    void CloseMultiplayerCongratsNotification();
    void CheckMultiModeStatus(float delay);
    static bool HasSubSequence(const std::vector<int>& main, const std::vector<int>& query);

private:
    MenuScreens screens_{*this};
    ProfileCreation profile_{*this};
    MenuAudioSettings settings_{*this};
    ModeSelection modes_{*this};
    MenuLinks links_{*this};
    GamePlayLoader loader_{*this};
};

} // namespace vantorra
