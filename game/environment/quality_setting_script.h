#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/single_instance.h"

#include <optional>

namespace vt {
class GameObject;
class Text;
} // namespace vt

namespace vantorra {

// The machine's quality level, fixed once per run; created in the first scene and kept across scene
// loads. It is chosen from the system memory and, since a desktop's memory says little about its
// graphics, lowered once when the first seconds of frames come out slow. A level the player picks
// in the settings (the preference "QualityLevel", 1 + the level; 0 or missing: automatic) wins over
// both.
class QualitySettingScript : public vt::Component {
    VT_COMPONENT(QualitySettingScript)
public:
    static vt::SingleInstance<QualitySettingScript> instance;

    void Fields(vt::FieldVisitor& f) override;
    void Awake() override;
    void Update() override;

    // The far clip distance of a gameplay camera at a quality level: 200, 300, 500, 800; none for
    // a level outside 0 to 3.
    static std::optional<float> FarClipDistance(int qualityLevel);
    // The level for a machine's memory in megabytes.
    static int LevelForMemory(int megabytes);
    // The pedestrian budget of a level (levels above 2 take the top budget).
    static int PedestrianBudget(int qualityLevel);
    // True at the top quality level, or when no chooser runs.
    static bool TopLevel() { return !instance || instance->QualityLevel > 2; }
    // The preference that keeps the player's own choice.
    static constexpr const char* kOverrideKey = "QualityLevel";
    // The player's choice from the settings: -1 for automatic, else 0 to 3; stored and applied at once.
    static void SetPlayerChoice(int level);
    static int PlayerChoice();
    // A level fixed for the whole run from outside (the autopilot plays at the top level on every
    // machine, so that its runs compare): it wins over the player's choice, the memory and the frame
    // time, and is never stored. nullopt lifts it.
    static void ForceForRun(std::optional<int> level);
    static std::optional<int> ForcedForRun() { return forced_; }

    // Frames averaged before the measured frame time may lower the level, and the mean frame time
    // (seconds) above which it does.
    static constexpr int kMeasuredFrames = 90;
    static constexpr float kSlowFrameTime = 1.0f / 24.0f;

    int QualityLevel = 3;
    int MaxTraffic = 10;
    int defaultTraffic = 5;
    int NpcDensity = 15;
    bool testmode = false;
    bool showFps = false;
    vt::Ref<vt::GameObject> fpsCanvas;
    vt::Ref<vt::Text> qualitytext;
    int Q0Max = 4, Q1Max = 6, Q2Max = 8, Q3Max = 10;
    int Q0Default = 2, Q1Default = 3, Q2Default = 4, Q3Default = 5;

private:
    // Sets the level, the engine preset, the budgets and the label.
    void apply(int level);
    void measureFrameTime();

    static inline std::optional<int> forced_;
    bool measuring_ = false;
    int frames_ = 0;
    double frameTimeSum_ = 0;
};

} // namespace vantorra
