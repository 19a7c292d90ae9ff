/*
 * Chooses the quality level and spreads it to the engine preset, the traffic and pedestrian
 * budgets and the label, all through apply(). Awake takes the first source that exists: a forced
 * level, the scene's test level, the player's stored choice, then the system memory. Only the
 * memory path starts a frame-time measurement, which Update feeds until it has kept the level or
 * lowered it by one. The static setters work before an instance exists, because Awake reads what
 * they left behind.
 */
#include "game/environment/quality_setting_script.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/preferences.h"
#include "engine/render/quality_settings.h"
#include "engine/render/screen.h"
#include "engine/services/device_info.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <array>

namespace vantorra {

vt::SingleInstance<QualitySettingScript> QualitySettingScript::instance;

void QualitySettingScript::Fields(vt::FieldVisitor& f) {
    f("QualityLevel", QualityLevel);
    f("MaxTraffic", MaxTraffic);
    f("defaultTraffic", defaultTraffic);
    f("NpcDensity", NpcDensity);
    f("testmode", testmode);
    f("showFps", showFps);
    f("fpsCanvas", fpsCanvas);
    f("qualitytext", qualitytext);
    f("Q0Max", Q0Max);
    f("Q1Max", Q1Max);
    f("Q2Max", Q2Max);
    f("Q3Max", Q3Max);
    f("Q0Default", Q0Default);
    f("Q1Default", Q1Default);
    f("Q2Default", Q2Default);
    f("Q3Default", Q3Default);
}

// Out-of-range levels give no distance here, while PedestrianBudget clamps them to the nearest
// entry.
std::optional<float> QualitySettingScript::FarClipDistance(int qualityLevel) {
    static constexpr std::array<float, 4> kFarClip{200, 300, 500, 800};
    if (qualityLevel < 0 || qualityLevel >= static_cast<int>(kFarClip.size())) return std::nullopt;
    return kFarClip[static_cast<std::size_t>(qualityLevel)];
}

// Each bound belongs to the level above it: 2499 gives 0, 2500 gives 1, and 4096 gives 2.
int QualitySettingScript::LevelForMemory(int megabytes) {
    if (megabytes < 2500) return 0;
    if (megabytes < 3700) return 1;
    if (megabytes < 5700) return 2;
    return 3;
}

int QualitySettingScript::PedestrianBudget(int qualityLevel) {
    static constexpr std::array<int, 4> kBudget{8, 10, 12, 15};
    return kBudget[static_cast<std::size_t>(std::clamp(qualityLevel, 0, 3))];
}

void QualitySettingScript::SetPlayerChoice(int level) {
    // Stored one higher so that 0, also the default for a missing key, can mean automatic: level 2
    // is kept as 3, and PlayerChoice turns it back into 2.
    const int stored = level < 0 ? 0 : std::clamp(level, 0, 3) + 1;
    vt::Preferences::SetInt(kOverrideKey, stored);
    // Under a forced level the choice is stored but not applied.
    if (instance && !forced_) {
        if (level < 0)
            instance->apply(LevelForMemory(vt::DeviceInfo::SystemMemoryMB()));
        else
            instance->apply(std::clamp(level, 0, 3));
        // A measurement still running would otherwise lower the level just picked.
        instance->measuring_ = false;
    }
}

int QualitySettingScript::PlayerChoice() {
    const int stored = vt::Preferences::GetInt(kOverrideKey, 0);
    return stored >= 1 && stored <= 4 ? stored - 1 : -1;
}

// Lifting the force leaves the current level in place; it just lets later player choices apply
// again.
void QualitySettingScript::ForceForRun(std::optional<int> level) {
    forced_ = level ? std::optional<int>(std::clamp(*level, 0, 3)) : std::nullopt;
    if (instance && forced_) {
        instance->apply(*forced_);
        instance->measuring_ = false;
    }
}

void QualitySettingScript::Awake() {
    // A later copy stops here, before it can touch the frame rate, the preset or the budgets.
    if (!instance.keepFirstForRun(*this)) return;
    vt::FrameRate::setTarget(30);
    if (forced_) {
        apply(*forced_);
        vt::Log::Info("quality level " + std::to_string(QualityLevel) + " fixed for this run");
    } else if (testmode) {
        // The scene's level stands; an unknown non-zero level takes the top budgets.
        const int level = QualityLevel;
        apply(level == 0 || level == 1 || level == 2 ? level : 3);
        // apply() has overwritten the level with the one used for the budgets, so the scene's
        // value is put back: 7 takes the budgets of 3 but still reads 7.
        QualityLevel = level;
    } else if (const int choice = PlayerChoice(); choice >= 0) {
        apply(choice);
    } else {
        const int memory = vt::DeviceInfo::SystemMemoryMB();
        apply(LevelForMemory(memory));
        // Level 0 has nothing below it, so it is not measured; this also keeps QualityLevel - 1
        // from going negative.
        measuring_ = QualityLevel > 0;
        vt::Log::Info("quality level " + std::to_string(QualityLevel) + " for " + std::to_string(memory) +
                      " MB of memory");
    }
    if (fpsCanvas) fpsCanvas->SetActive(showFps);
}

void QualitySettingScript::apply(int level) {
    QualityLevel = level;
    vt::QualitySettings::SetQualityLevel(level);
    const std::array<int, 4> max{Q0Max, Q1Max, Q2Max, Q3Max};
    const std::array<int, 4> def{Q0Default, Q1Default, Q2Default, Q3Default};
    const auto i = static_cast<std::size_t>(std::clamp(level, 0, 3));
    MaxTraffic = max[i];
    defaultTraffic = def[i];
    NpcDensity = PedestrianBudget(level);
    if (qualitytext) qualitytext->setText("Quality : " + std::to_string(level));
}

void QualitySettingScript::Update() {
    if (measuring_) measureFrameTime();
}

void QualitySettingScript::measureFrameTime() {
    // Unscaled time, so that a changed time scale does not distort the average.
    frameTimeSum_ += vt::Time::unscaledDeltaTime();
    if (++frames_ < kMeasuredFrames) return;
    // Cleared before the verdict, so the level drops at most once: 90 frames in 4.5 s average 50
    // ms, above the limit of about 41.7 ms, and level 2 becomes 1.
    measuring_ = false;
    const double mean = frameTimeSum_ / frames_;
    if (mean <= kSlowFrameTime) return;
    vt::Log::Info("frames take " + std::to_string(static_cast<int>(mean * 1000)) +
                  " ms: quality level lowered to " + std::to_string(QualityLevel - 1));
    apply(QualityLevel - 1);
}

VT_REGISTER_COMPONENT(QualitySettingScript)

} // namespace vantorra
