#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"

#include <string>
#include <vector>

namespace vt {
class AudioSource;
class Text;
} // namespace vt

namespace vantorra {

// The spoken and effect sounds of a gameplay scene and its radio, one per scene, held by the
// gameplay controller as `SoundsManager`. Every spoken sound ducks the music on `Bg_Sound` to 0.15
// and restores it to the music volume when the clip ends.
class SoundManager : public vt::Component {
    VT_COMPONENT(SoundManager)
public:
    using Clips = std::vector<vt::Asset<vt::AudioClip>>;
    static constexpr float kDuckedVolume = 0.15f;
    static constexpr float kTuningSeconds = 3;

    void Fields(vt::FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    virtual void RouteStart_SFX() { PlayDucked(StartSounds); }
    virtual void Pickup_SFX() { PlayDucked(PickupSounds); }
    virtual void Afterpick_SFX() { PlayDucked(AfterPickSounds); }
    virtual void Drop_SFX() { PlayDucked(DropSounds); }
    virtual void Refreshment_SFX() { PlayDucked(RefreshmentSounds); }
    virtual void Weather_SFX() { PlayDucked(WeatherSounds); }
    virtual void Extra_SFX() { PlayDucked(ExtraSounds); }
    virtual void GiftPickSFX();
    virtual void DoorOpen_SFX();
    virtual void DoorClose_SFX();
    void BarrierSound();
    // The pump's or the can's fuel running into the tank, on the door source (idle while driving).
    virtual void RefuelSound();
    // A passenger's remark or the driver's reply, on its own source so that it never cuts off an
    // announcement; ducked like every spoken clip.
    virtual void SpeakRemark(const vt::Asset<vt::AudioClip>& clip);
    void StopRemark();
    // Driver announcement num of `MixAnnouncements`, with its selection marker.
    void DriverInstructions(int num);
    void DriverAnnouncement();
    void CloseAnnountmentPanel();
    void OpenRadio();
    // Tunes radio channel num: tuning noise now, the channel after kTuningSeconds of game time.
    virtual void _SetupRadio(int num);
    void getChannel();
    // The radio's start with the drive: tunes num unless the player has already chosen a channel
    // or a song, which the drive's start must not override.
    void StartRadio(int num);
    // A channel button: the player's own choice.
    void ChooseChannel(int num);
    // The player's own song took the radio's place: the channel stops and the radio box names the
    // song's file.
    void PlayingSong(const std::string& fileName);
    void WaitforBGSound();
    virtual void StopBgSound();
    // The music and effects sliders of the scene: set the volumes they name (the music sources;
    // the effect sources and the listener) and store them in the record.
    void bgMusicSlider(float value);
    void SFXSlider(float value);

    vt::Ref<vt::AudioSource> SoundEffect, DoorSounds, barrierSound, Bg_Sound, GiftPick, CheckChannel,
        RemarkVoice;
    // The sources that the music slider and the effects slider control.
    std::vector<vt::Ref<vt::AudioSource>> Bg_Sounds;
    std::vector<vt::Ref<vt::AudioSource>> SoundEffects;
    Clips StartSounds, PickupSounds, AfterPickSounds, DropSounds, RefreshmentSounds, WeatherSounds,
        ExtraSounds, MixAnnouncements, Channels;
    vt::Asset<vt::AudioClip> BarrierFx, DoorOpenSound, DoorCloseSound, RefuelFx;
    vt::Ref<vt::GameObject> AnnoucementPanel;
    vt::Ref<vt::GameObject> RadioPanel;
    // The HUD's radio box and the names it shows for `Channels`, index for index.
    vt::Ref<vt::Text> radioLabel;
    std::vector<std::string> ChannelNames;
    std::vector<vt::Ref<vt::GameObject>> SelecterImg, SeletedImg;
    float fireRate = 45;

    float ExtraSoundTimer = 20;
    float nextFire = 0;
    int tempChannel = 0;

private:
    // Shuffles the list, plays its first clip on `SoundEffect` with the music ducked.
    void PlayDucked(Clips& clips);
    void PlayDuckedClip(const vt::Asset<vt::AudioClip>& clip);
    void duckMusic();
    bool extraRemarksRun() const;
    void showOnRadio(const std::string& text);
    bool radioChosen_ = false;
};

} // namespace vantorra
