/*
 * Runs the level lists of the menu, from showing what is unlocked to starting a level. Enabling
 * the screen brings the buttons in line with the saved progress; a press reaches ChooseLevel(),
 * which records the level and goes on through OnClickNext() to the store or the loader. For a
 * locked level, WatchVideoToUnlockLevel() asks for consent, the consent requests a rewarded ad,
 * and the ad's callbacks show the waiting or failed state or unlock the level. TempBtn carries the
 * pressed control through these calls, and isClicked is true while a new request may start.
 */
#include "game/menu/level_selection1.h"

#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/ui.h"
#include "game/ads/ads_manager.h"
#include "game/core/eg_save_load.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/menu/decimal_name.h"
#include "game/menu/menu_manager.h"
#include "game/menu/popup_panel.h"

#include <algorithm>

namespace vantorra {

namespace {

// Zero-based child positions inside a level button: the highlight must stay the third child and
// the lock the fifth.
constexpr int kHighlightChild = 2;
constexpr int kLockChild = 4;
// The analytics words of the level events, by mode.
const char* const kLevelWords[] = {"CityLevel", "HighwayLevel", "MultiplayerLevel", "OffRoadLevel"};

// Gives null for a missing object or one with too few children, so callers need no check of their
// own.
vt::GameObject* Child(vt::GameObject* object, int index) {
    if (!object || index >= object->transform().childCount()) return nullptr;
    return &object->transform().GetChild(index)->gameObject();
}

void ShowChild(vt::GameObject* object, int index, bool shown) {
    if (vt::GameObject* child = Child(object, index)) child->SetActive(shown);
}

// The watch-video control of a level button, or null.
vt::GameObject* WatchControl(vt::GameObject* button) {
    if (!button) return nullptr;
    for (vt::Transform* child : button->transform().children())
        if (child->gameObject().name() == "WatchVideo") return &child->gameObject();
    return nullptr;
}

// A level shows as unlocked: lock and watch-video control gone, the button pressable.
void ShowUnlocked(vt::GameObject* button) {
    ShowChild(button, kLockChild, false);
    if (vt::GameObject* watch = WatchControl(button)) watch->SetActive(false);
    SetInteractable(button ? button->GetComponent<vt::Button>() : nullptr, true);
}

void ScalePicture(vt::GameObject* picture, float scale) {
    if (picture) vt::Tween::Scale(picture->transform(), scale, 0.4f).SetLink(*picture);
}

// ButtonsOf() and PicturesOf() return references, so the empty list for an unknown mode has to
// outlive the call.
const std::vector<vt::Ref<vt::GameObject>> kNoList;

} // namespace

vt::SingleInstance<LevelSelection1> LevelSelection1::instance;

void LevelSelection1::Fields(vt::FieldVisitor& f) {
    f("cityLevels", cityLevels);
    f("LevelImagesClassic", LevelImagesClassic);
    f("LevelsHighwayMode", LevelsHighwayMode);
    f("LevelImagesHighway", LevelImagesHighway);
    f("LevelsMultiMode", LevelsMultiMode);
    f("LevelImagesMultiplayer", LevelImagesMultiplayer);
    f("LevelSupDhupMode", LevelSupDhupMode);
    f("LevelImagesSupDhup", LevelImagesSupDhup);
    f("CautionPopUp", CautionPopUp);
    f("CantdownloadPop", CantdownloadPop);
}

void LevelSelection1::Awake() {
    instance.claim(*this);
}

void LevelSelection1::OnEnable() {
    CheclLevelStatusOverAll();
    // Opening the screen allows video requests again, even if an earlier one never got its answer.
    isClicked = true;
}

void LevelSelection1::Start() {
    // A starting value for an OnClickNext() that comes before any choice; ChooseLevel() replaces
    // it.
    _tempCurrentModeSelected = Session().CurrentModeSelected;
}

void LevelSelection1::OnDestroy() {
    instance.release(*this);
}

// A level's number is its position in the list, so position 0 belongs to no level and loops over
// levels start at 1.
const std::vector<vt::Ref<vt::GameObject>>& LevelSelection1::ButtonsOf(int mode) const {
    switch (mode) {
    case 1:
        return cityLevels;
    case 2:
        return LevelsHighwayMode;
    case 3:
        return LevelsMultiMode;
    case 4:
        return LevelSupDhupMode;
    default:
        return kNoList;
    }
}

const std::vector<vt::Ref<vt::GameObject>>& LevelSelection1::PicturesOf(int mode) const {
    switch (mode) {
    case 1:
        return LevelImagesClassic;
    case 2:
        return LevelImagesHighway;
    case 3:
        return LevelImagesMultiplayer;
    case 4:
        return LevelImagesSupDhup;
    default:
        return kNoList;
    }
}

void LevelSelection1::CheclLevelStatusOverAll() {
    for (Mode mode : kAllModes)
        refreshList(ModeNumber(mode));
}

// The mode must be one that ModeOf() knows, because its result is used without a check;
// CheclLevelStatusOverAll() passes only modes from kAllModes. Buttons are only ever unlocked here:
// a level missing from the saved list keeps the look it already has.
void LevelSelection1::refreshList(int mode) {
    SaveData& progress = Progress();
    const std::vector<int>& unlocked = *progress.UnlockedLevelsOf(*ModeOf(mode));
    const std::vector<vt::Ref<vt::GameObject>>& buttons = ButtonsOf(mode);
    for (int n = 1; n < static_cast<int>(buttons.size()); ++n)
        if (std::find(unlocked.begin(), unlocked.end(), n) != unlocked.end()) ShowUnlocked(At(buttons, n));
    const int last = progress.LastSelectedLevelOf(*ModeOf(mode));
    if (vt::GameObject* button = At(buttons, last)) {
        button->transform().setLocalScale({1, 1, 1});
        ShowChild(button, kHighlightChild, true);
    }
}

// Takes the highlight off the whole list but leaves it to the caller to switch on the chosen
// button's. The pictures are dealt with here: all are sent to 0.95, then the chosen one to full
// size.
void LevelSelection1::highlight(int mode, int level) {
    for (const vt::Ref<vt::GameObject>& button : ButtonsOf(mode))
        ShowChild(button.get(), kHighlightChild, false);
    const std::vector<vt::Ref<vt::GameObject>>& pictures = PicturesOf(mode);
    for (const vt::Ref<vt::GameObject>& picture : pictures)
        ScalePicture(picture.get(), 0.95f);
    ScalePicture(At(pictures, level), 1.0f);
}

// The button's name supplies the level: "7" pressed in the list of mode 2 makes 7 that mode's last
// selected level. A name that is no number, or an unknown mode, returns before anything is
// changed.
void LevelSelection1::ChooseLevel(int mode, vt::GameObject* button) {
    const std::optional<int> level = DecimalName(button);
    const std::optional<Mode> which = ModeOf(mode);
    if (!level || !which) return;
    Progress().LastSelectedLevelOf(*which) = *level;
    // Has to be set before OnClickNext(), which takes the mode from here and not from the session.
    _tempCurrentModeSelected = mode;
    highlight(mode, *level);
    ShowChild(button, kHighlightChild, true);
    Session().CurrentLevel = *level;
    // The race and off-road choices reach the file with the next save.
    if (*which == Mode::City || *which == Mode::Highway) EG_SaveLoad::SaveProgress();
    OnClickNext();
}

void LevelSelection1::OnClickNext() {
    if (const std::optional<Mode> mode = ModeOf(_tempCurrentModeSelected)) {
        // Modes count from 1 and the words from 0: mode 2 with level 7 logs "HighwayLevel" and
        // "HighwayLevel7Selected".
        const std::string word = kLevelWords[_tempCurrentModeSelected - 1];
        LogBoth(word, word + std::to_string(Progress().LastSelectedLevelOf(*mode)) + "Selected");
    }
    MenuManager* menu = MenuManager::instance.get();
    GameManager& session = Session();
    if (menu) {
        // At 1 the level starts instead of the store opening. The flag is then cleared, so the
        // next choice goes by way of the store again if the menu has one.
        if (session.FromStore == 1) {
            if (_tempCurrentModeSelected == ModeNumber(Mode::Race))
                menu->loader().matchOpponentsThenLoad();
            else
                menu->LoadGamePlay();
            session.FromStore = 0;
        } else if (menu->StorePanel) {
            menu->OnclickStore();
        } else if (_tempCurrentModeSelected == ModeNumber(Mode::Race)) {
            // Until the bus store is in the menu, a level starts straight away with the selected bus.
            menu->loader().matchOpponentsThenLoad();
        } else {
            menu->LoadGamePlay();
        }
    }
    // Requested whichever way the choice went, after the store or the level load has been set
    // going.
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitialMediation();
    Click();
}

void LevelSelection1::WatchVideoToUnlockLevel(vt::GameObject* control) {
    if (!isClicked) return;
    // Kept because the answers come later: the callbacks switch this control's faces, and
    // UnlockLevelVideo() finds the level through its parent.
    TempBtn = control;
    if (Popup_Panel* popup = Popup_Panel::instance.get()) {
        // The consent may come after this component is gone, so the callback tests the reference
        // before using it.
        vt::Ref<LevelSelection1> self(this);
        popup->Concent(
            [self] {
                if (self) self->WatchVideoToUnlockLevelConcent();
            },
            0);
    }
    Click();
}

void LevelSelection1::WatchVideoToUnlockLevelConcent() {
    // Tested again because this is also a registered operation of its own; a second consent during
    // a pending request does nothing.
    if (!isClicked) return;
    if (AdsManager* ads = AdsManager::Instance()) {
        vt::Ref<LevelSelection1> self(this);
        // Binds one of the ad's three answers to a member function, with the same test that the
        // component still exists.
        auto call = [self](void (LevelSelection1::*operation)()) {
            return [self, operation] {
                if (self) (self.get()->*operation)();
            };
        };
        // Locked first: the ad front may answer at once.
        SetInteractable(ButtonIn(TempBtn), false);
        isClicked = false;
        ads->ShowRewardedAd(call(&LevelSelection1::GiveCityReward), call(&LevelSelection1::LoadingCityReward),
                            call(&LevelSelection1::FailCityRewad));
    } else {
        SetInteractable(ButtonIn(TempBtn), false);
        isClicked = false;
    }
    Click();
}

// These are children of the watch control, not of the level button, where position 2 is the
// highlight.
void LevelSelection1::setWatchFaces(bool normal, bool waiting, bool unavailable) {
    ShowChild(TempBtn.get(), 0, normal);
    ShowChild(TempBtn.get(), 1, waiting);
    ShowChild(TempBtn.get(), 2, unavailable);
}

void LevelSelection1::LoadingCityReward() {
    setWatchFaces(false, true, false);
}

void LevelSelection1::FailCityRewad() {
    setWatchFaces(true, false, true);
    // Pressable again together with isClicked, since the player needs both to try another video.
    SetInteractable(ButtonIn(TempBtn), true);
    isClicked = true;
}

void LevelSelection1::GiveCityReward() {
    // The session's mode decides which list is unlocked, so it has to be the mode of the list the
    // control was pressed in.
    UnlockLevelVideo(Session().CurrentModeSelected);
    isClicked = true;
    if (Popup_Panel* popup = Popup_Panel::instance.get()) {
        popup->SetPosition(0);
        popup->PopUp("CONGRATULATION !", "Your Level is Unlocked and ready to play",
                     popup->Picture(Popup_Panel::LevelPicture));
    }
}

void LevelSelection1::UnlockLevelVideo(int mode) {
    const std::optional<Mode> which = ModeOf(mode);
    // The watch control sits directly under its level button, whose name is the number: a control
    // under "5" unlocks level 5. Without a parent there is no level and the progress stays as it
    // was.
    vt::GameObject* levelButton =
        TempBtn && TempBtn->transform().parent() ? &TempBtn->transform().parent()->gameObject() : nullptr;
    const std::optional<int> level = DecimalName(levelButton);
    if (which && level) {
        SaveData& progress = Progress();
        progress.LastSelectedLevelOf(*which) = *level;
        const std::vector<vt::Ref<vt::GameObject>>& buttons = ButtonsOf(mode);
        // The lower bound keeps out a button named "0", as position 0 is no level.
        if (vt::GameObject* button = At(buttons, *level); button && *level >= 1) {
            ShowUnlocked(button);
            highlight(mode, *level);
            ShowChild(button, kHighlightChild, true);
            std::vector<int>& unlocked = *progress.UnlockedLevelsOf(*which);
            // Keeps the saved list sorted and adds a level at most once: 3 added to 1, 2, 4 gives
            // 1, 2, 3, 4, and unlocking 3 again changes nothing.
            if (std::find(unlocked.begin(), unlocked.end(), *level) == unlocked.end())
                unlocked.push_back(*level);
            std::sort(unlocked.begin(), unlocked.end());
        }
    }
    EG_SaveLoad::SaveProgress();
}

VT_REGISTER_COMPONENT(LevelSelection1, [](vt::Operations<LevelSelection1>& ops) {
    using L = LevelSelection1;
    // Looked up when an operation runs, not at registration, since it is the object behind the
    // current call. The four choosing operations differ only in the mode number they pass to
    // ChooseLevel().
    auto sender = [] { return vt::UI::CurrentCall().sender; };
    ops("CallingMethod", [sender](L& l) { l.ChooseLevel(1, sender()); });
    ops("CallingMethodHighwayMode", [sender](L& l) { l.ChooseLevel(2, sender()); });
    ops("CallingMethodMultiMode", [sender](L& l) { l.ChooseLevel(3, sender()); });
    ops("CallingMethodSupDhupMode", [sender](L& l) { l.ChooseLevel(4, sender()); });
    ops("WatchVideoToUnlockLevel", [sender](L& l) { l.WatchVideoToUnlockLevel(sender()); });
    ops("WatchVideoToUnlockLevelConcent", &L::WatchVideoToUnlockLevelConcent);
    ops("LoadingCityReward", &L::LoadingCityReward);
    ops("FailCityRewad", &L::FailCityRewad);
    ops("GiveCityReward", &L::GiveCityReward);
    ops("OnClickNext", &L::OnClickNext);
    ops("CheclLevelStatusOverAll", &L::CheclLevelStatusOverAll);
})

} // namespace vantorra
