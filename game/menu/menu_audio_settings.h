#pragma once

#include "engine/core/coroutine.h"

#include <string>

namespace vt {
class Slider;
}

namespace vantorra {

class MenuManager;

// The settings panel (music and sound volumes, the control scheme, the music toggle) and the quit
// question. Settings and the quit question are modal: neither opens over the other.
class MenuAudioSettings {
public:
    // The control schemes by ControlSelected.
    enum Scheme { SteeringWheel = 0, Buttons = 1, Tilt = 2 };

    explicit MenuAudioSettings(MenuManager& menu) : menu_(menu) {}

    // The sliders, the listener and the menu music from the progress record.
    void restoreVolumes();
    // 20 log10(v): 1 gives 0 dB, 0 minus infinity (silence).
    static float Decibels(float v);

    void setMusicVolume(float v);
    void setSoundsVolume(float v);
    void musicFromSlider(const vt::Slider* slider);
    void soundsFromSlider(const vt::Slider* slider);
    void selectControl(int index);
    void highlightControl(const std::string& name);
    void toggleMusic();

    void openSettings();
    void closeSettings();
    void showQuit();
    void quit();
    void cancelQuit();

private:
    void showHighlight(int scheme);
    vt::Task closeSettingsLater();
    vt::Task cancelQuitLater();

    MenuManager& menu_;
};

} // namespace vantorra
