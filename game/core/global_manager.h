#pragma once

#include "engine/core/component.h"
#include "engine/core/single_instance.h"

namespace vantorra {

// What a rewarded video that is under way pays for.
enum class VideoReward {
    none = 0,
    WatchToUnlock = 1,
    FreeCashMenu = 2,
    FreeCashGamePlay = 3,
    StoreCash = 4,
    UnlockBus = 5,
    WatchToUnlockLevel = 6,
    Revive = 7,
    Refuel = 8,
};

// A small holder that at most one object of the run carries.
class GlobalManager : public vt::Component {
    VT_COMPONENT(GlobalManager)
public:
    static vt::SingleInstance<GlobalManager> instance;

    // The live holder; else one found in the scene; else a new object "GlobalManager" with one.
    // Null only when no world is running.
    static GlobalManager* Instance();

    VideoReward videoReward = VideoReward::none;

    void Fields(vt::FieldVisitor& f) override { f("videoReward", videoReward); }
    void Awake() override;
};

} // namespace vantorra
