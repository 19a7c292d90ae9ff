/*
 * Drives the sounds of a gameplay scene: spoken clips over lowered music, timed extra remarks, the
 * radio and the volume sliders. Spoken clips lower Bg_Sound through duckMusic and schedule
 * WaitforBGSound for the clip's length to raise it again. The radio works in two steps:
 * _SetupRadio stops what is playing and starts the tuning noise, and a delayed getChannel starts
 * the channel left in tempChannel. Volumes come from the saved record, which the sliders write, so
 * later sounds follow the player's last setting.
 */
#include "game/audio/sound_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "game/audio/open_file.h"
#include "game/core/eg_save_load.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"
#include "game/gameplay/media_adapters.h"

#include <algorithm>
#include <utility>

namespace vantorra {

namespace {

// At or below these effects volumes a clip is skipped altogether, so the music is not lowered for
// a sound that can hardly be heard.
constexpr float kSilentSounds = 0.01f;
constexpr float kSilentGiftSound = 0.05f;
constexpr float kRemarkWait = 60;
constexpr float kAnnouncementWait = 30;
constexpr int kRaceMode = 3;

float MusicVolume() {
    return SaveData::Instance ? SaveData::Instance->GameVolume : 1.0f;
}

float SoundsVolume() {
    return SaveData::Instance ? SaveData::Instance->GameSounds : 1.0f;
}

void SetVolumes(const std::vector<vt::Ref<vt::AudioSource>>& sources, float volume) {
    for (const auto& source : sources)
        if (source) source->volume = volume;
}

// Hides all markers before showing one; an index outside the list, such as -1, leaves none shown.
void ShowOnly(const std::vector<vt::Ref<vt::GameObject>>& markers, int index) {
    for (const auto& marker : markers)
        SetShown(marker, false);
    if (index >= 0 && index < static_cast<int>(markers.size()))
        SetShown(markers[static_cast<std::size_t>(index)], true);
}

// Gives every clip a fresh random key and sorts by it; the list keeps the new order.
void Shuffle(SoundManager::Clips& clips) {
    std::vector<std::pair<float, vt::Asset<vt::AudioClip>>> keyed;
    keyed.reserve(clips.size());
    for (auto& clip : clips)
        keyed.emplace_back(vt::Random::Value(), std::move(clip));
    // Compares the keys alone; the clips themselves have no order. Equal keys keep their earlier
    // order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < clips.size(); ++i)
        clips[i] = std::move(keyed[i].second);
}

} // namespace

void SoundManager::Fields(vt::FieldVisitor& f) {
    f("SoundEffect", SoundEffect);
    f("DoorSounds", DoorSounds);
    f("barrierSound", barrierSound);
    f("Bg_Sound", Bg_Sound);
    f("GiftPick", GiftPick);
    f("CheckChannel", CheckChannel);
    f("RemarkVoice", RemarkVoice);
    f("Bg_Sounds", Bg_Sounds);
    f("SoundEffects", SoundEffects);
    f("StartSounds", StartSounds);
    f("PickupSounds", PickupSounds);
    f("AfterPickSounds", AfterPickSounds);
    f("DropSounds", DropSounds);
    f("RefreshmentSounds", RefreshmentSounds);
    f("WeatherSounds", WeatherSounds);
    f("ExtraSounds", ExtraSounds);
    f("MixAnnouncements", MixAnnouncements);
    f("Channels", Channels);
    f("BarrierFx", BarrierFx);
    f("DoorOpenSound", DoorOpenSound);
    f("DoorCloseSound", DoorCloseSound);
    f("RefuelFx", RefuelFx);
    f("AnnoucementPanel", AnnoucementPanel);
    f("RadioPanel", RadioPanel);
    f("SelecterImg", SelecterImg);
    f("SeletedImg", SeletedImg);
    f("radioLabel", radioLabel);
    f("ChannelNames", ChannelNames);
    f("fireRate", fireRate);
}

void SoundManager::Start() {
    GameManagerU* gm = GameManagerU::instance.get();
    if (gm && gm->test) {
        // Test levels run without music.
        SetVolumes(Bg_Sounds, 0);
        if (SaveData::Instance) {
            // The record goes to zero too, because WaitforBGSound and getChannel take the music
            // volume from it and would otherwise bring the music back.
            SaveData::Instance->GameVolume = 0;
            EG_SaveLoad::SaveProgress();
        }
    } else {
        SetVolumes(Bg_Sounds, MusicVolume());
    }
    SetVolumes(SoundEffects, SoundsVolume());
}

// Extra remarks need a started game with extra instructions switched on, in a mode other than
// kRaceMode. The gameplay controller's mode counts when there is one, else the mode selected in
// the session.
bool SoundManager::extraRemarksRun() const {
    const GameManager& session = GameManager::Instance();
    if (!session.StartGamePlay || !session.ExtraInstructions) return false;
    GameManagerU* gm = GameManagerU::instance.get();
    int mode = gm ? gm->setup().mode() : session.CurrentModeSelected;
    return mode != kRaceMode;
}

void SoundManager::Update() {
    if (!extraRemarksRun()) return;
    ExtraSoundTimer -= vt::Time::deltaTime();
    if (ExtraSoundTimer >= 0) return;
    // Restarted before the nextFire test, so a remark refused there waits a full kRemarkWait.
    // Example with fireRate 45: a remark at 100 s sets nextFire to 145; an announcement at 105 s
    // sets the timer to 30, which runs out at about 135 s. That is too early, so the next try
    // comes at about 195 s.
    ExtraSoundTimer = kRemarkWait;
    if (vt::Time::time() <= nextFire) return;
    GameManagerU* gm = GameManagerU::instance.get();
    // After level completion the remark is left out, but nextFire still moves on.
    if (!(gm && gm->flow().levelComplete())) Extra_SFX();
    nextFire = vt::Time::time() + fireRate;
}

void SoundManager::duckMusic() {
    // Lowers and never raises: music at 0.8 drops to 0.15, while music already at 0.1 stays there.
    if (Bg_Sound && Bg_Sound->volume >= kDuckedVolume) Bg_Sound->volume = kDuckedVolume;
}

void SoundManager::PlayDuckedClip(const vt::Asset<vt::AudioClip>& clip) {
    if (!clip || !SoundEffect) return;
    SoundEffect->clip = clip;
    duckMusic();
    SoundEffect->Play();
    // The restore is timed by the clip's length, not by watching the source.
    Invoke("WaitforBGSound", clip->length());
}

void SoundManager::PlayDucked(Clips& clips) {
    if (SoundsVolume() <= kSilentSounds || clips.empty()) return;
    // The whole list is reordered and its front played, so the choice is random and the same clip
    // can come up twice running.
    Shuffle(clips);
    PlayDuckedClip(clips.front());
}

void SoundManager::WaitforBGSound() {
    // Takes the saved volume, not the one from before the clip, so a slider moved while the clip
    // played is respected.
    if (Bg_Sound) Bg_Sound->volume = MusicVolume();
}

void SoundManager::GiftPickSFX() {
    if (SoundsVolume() <= kSilentGiftSound || !GiftPick) return;
    // This source gets its volume here at each pickup rather than relying on the SoundEffects
    // list.
    GiftPick->volume = SoundsVolume();
    duckMusic();
    GiftPick->Play();
    if (GiftPick->clip) Invoke("WaitforBGSound", GiftPick->clip->length());
}

void SoundManager::DoorOpen_SFX() {
    if (!DoorSounds || !DoorOpenSound) return;
    // Opening and closing share one source and its clip, so the later door sound takes the earlier
    // one's place.
    DoorSounds->clip = DoorOpenSound;
    DoorSounds->Play();
}

void SoundManager::DoorClose_SFX() {
    if (!DoorSounds || !DoorCloseSound) return;
    DoorSounds->clip = DoorCloseSound;
    DoorSounds->Play();
}

void SoundManager::BarrierSound() {
    if (barrierSound && BarrierFx) barrierSound->PlayOneShot(BarrierFx);
}

void SoundManager::RefuelSound() {
    // Played as a one-shot, which leaves the door clip set on the source.
    if (DoorSounds && RefuelFx) DoorSounds->PlayOneShot(RefuelFx);
}

void SoundManager::SpeakRemark(const vt::Asset<vt::AudioClip>& clip) {
    if (SoundsVolume() <= kSilentSounds || !clip || !RemarkVoice) return;
    RemarkVoice->clip = clip;
    duckMusic();
    RemarkVoice->Play();
    Invoke("WaitforBGSound", clip->length());
}

void SoundManager::StopRemark() {
    if (RemarkVoice) RemarkVoice->Stop();
}

void SoundManager::DriverInstructions(int num) {
    if (SoundsVolume() > kSilentSounds && num >= 0 && num < static_cast<int>(MixAnnouncements.size())) {
        PlayDuckedClip(MixAnnouncements[static_cast<std::size_t>(num)]);
        // Sets the wait for the next extra remark to 30 seconds whatever was left, so with 2
        // seconds to go the remark does not talk over the announcement.
        ExtraSoundTimer = kAnnouncementWait;
        ShowOnly(SelecterImg, num);
    }
    Click();
}

void SoundManager::DriverAnnouncement() {
    if (IsShowing(AnnoucementPanel)) {
        SetShown(AnnoucementPanel, false);
    } else {
        SetShown(AnnoucementPanel, true);
        // Opening either panel closes the other; OpenRadio does the same in reverse.
        SetShown(RadioPanel, false);
        // A map in full view is made small when the panel opens.
        if (GameManager::Instance().MapFullView)
            if (GameManagerU* gm = GameManagerU::instance.get()) gm->hud().setMinimapSmall();
    }
    Click();
}

void SoundManager::CloseAnnountmentPanel() {
    if (IsShowing(AnnoucementPanel)) SetShown(AnnoucementPanel, false);
}

void SoundManager::OpenRadio() {
    bool show = !IsShowing(RadioPanel);
    SetShown(RadioPanel, show);
    // The announcement panel sits in the same place.
    if (show) SetShown(AnnoucementPanel, false);
    Click();
    // Hidden whether the radio panel was just opened or closed.
    if (GameManagerU* gm = GameManagerU::instance.get()) SetShown(gm->cameraMovmentPanel, false);
}

void SoundManager::_SetupRadio(int num) {
    vt::Log::Trace("change");
    // The song has to be stopped through OpenFile, whose Update would otherwise keep restarting it
    // beside the channel.
    if (OpenFile::instance) OpenFile::instance->StopSong();
    if (CheckChannel) CheckChannel->Play();
    if (Bg_Sound) Bg_Sound->Stop();
    // The delayed getChannel takes no argument, so the channel number waits here.
    tempChannel = num;
    ShowOnly(SeletedImg, num);
    showOnRadio("RADIO  TUNING...");
    Invoke("getChannel", kTuningSeconds);
    Click();
}

void SoundManager::getChannel() {
    if (CheckChannel) CheckChannel->Stop();
    if (!Bg_Sound) return;
    // An unknown channel ends in a warning, with the tuning noise off and the music still stopped.
    if (tempChannel < 0 || tempChannel >= static_cast<int>(Channels.size())) {
        vt::Log::Warning("SoundManager " + gameObject().path() + ": Channels: no channel " +
                         std::to_string(tempChannel));
        return;
    }
    Bg_Sound->clip = Channels[static_cast<std::size_t>(tempChannel)];
    Bg_Sound->Play();
    Bg_Sound->volume = MusicVolume();
    const auto index = static_cast<std::size_t>(tempChannel);
    // A channel without a name shows its number counted from one: index 2 gives "RADIO  3".
    showOnRadio("RADIO  " +
                (index < ChannelNames.size() ? ChannelNames[index] : std::to_string(tempChannel + 1)));
}

void SoundManager::StartRadio(int num) {
    if (!radioChosen_) _SetupRadio(num);
}

void SoundManager::ChooseChannel(int num) {
    // Set here and not in _SetupRadio, because StartRadio also tunes through that and must not
    // count as the player's choice.
    radioChosen_ = true;
    _SetupRadio(num);
}

void SoundManager::PlayingSong(const std::string& fileName) {
    // Marks the player's choice, so a StartRadio that comes later leaves the song alone.
    radioChosen_ = true;
    // A channel still being tuned must not start over the song.
    CancelInvoke("getChannel");
    if (CheckChannel) CheckChannel->Stop();
    StopBgSound();
    ShowOnly(SeletedImg, -1);
    // The name goes on a line of its own in the narrow box; a long one keeps its start.
    constexpr std::size_t kShownName = 20;
    // A name of 25 characters keeps its first 17 and gains three dots, which makes 20 again.
    showOnRadio("MY SONG\n" +
                (fileName.size() <= kShownName ? fileName : fileName.substr(0, kShownName - 3) + "..."));
}

void SoundManager::showOnRadio(const std::string& text) {
    if (radioLabel) radioLabel->setText(text);
}

void SoundManager::StopBgSound() {
    if (Bg_Sound) Bg_Sound->Stop();
}

void SoundManager::bgMusicSlider(float value) {
    // The sources change even without a record; only storing the value depends on it.
    SetVolumes(Bg_Sounds, value);
    if (!SaveData::Instance) return;
    SaveData::Instance->GameVolume = value;
    EG_SaveLoad::SaveProgress();
}

void SoundManager::SFXSlider(float value) {
    SetVolumes(SoundEffects, value);
    // The listener is set as well, so this slider reaches beyond the sources in SoundEffects.
    media::SetListenerVolume(value);
    if (!SaveData::Instance) return;
    SaveData::Instance->GameSounds = value;
    EG_SaveLoad::SaveProgress();
}

VT_REGISTER_COMPONENT(SoundManager, [](vt::Operations<SoundManager>& ops) {
    ops("RouteStart_SFX", &SoundManager::RouteStart_SFX);
    ops("Pickup_SFX", &SoundManager::Pickup_SFX);
    ops("Afterpick_SFX", &SoundManager::Afterpick_SFX);
    ops("Drop_SFX", &SoundManager::Drop_SFX);
    ops("Refreshment_SFX", &SoundManager::Refreshment_SFX);
    ops("Weather_SFX", &SoundManager::Weather_SFX);
    ops("Extra_SFX", &SoundManager::Extra_SFX);
    ops("GiftPickSFX", &SoundManager::GiftPickSFX);
    ops("DoorOpen_SFX", &SoundManager::DoorOpen_SFX);
    ops("DoorClose_SFX", &SoundManager::DoorClose_SFX);
    ops("BarrierSound", &SoundManager::BarrierSound);
    ops("RefuelSound", &SoundManager::RefuelSound);
    ops("DriverAnnouncement", &SoundManager::DriverAnnouncement);
    ops("CloseAnnountmentPanel", &SoundManager::CloseAnnountmentPanel);
    ops("OpenRadio", &SoundManager::OpenRadio);
    // This name and WaitforBGSound are the strings given to Invoke and CancelInvoke, so a rename
    // has to change both places.
    ops("getChannel", &SoundManager::getChannel);
    ops("WaitforBGSound", &SoundManager::WaitforBGSound);
    ops("bgMusicSlider", [](SoundManager& s) { s.bgMusicSlider(vt::UI::CurrentCall().value); });
    ops("SFXSlider", [](SoundManager& s) { s.SFXSlider(vt::UI::CurrentCall().value); });
    // The button operation named _SetupRadio goes to ChooseChannel, so that a press is remembered
    // as the player's own choice.
    ops("_SetupRadio", [](SoundManager& s) { s.ChooseChannel(vt::UI::CurrentCall().argumentInt()); });
    ops("DriverInstructions",
        [](SoundManager& s) { s.DriverInstructions(vt::UI::CurrentCall().argumentInt()); });
})

} // namespace vantorra
