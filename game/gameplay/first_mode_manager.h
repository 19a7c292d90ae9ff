#pragma once

#include "engine/core/component.h"

namespace vt {
class Image;
}

namespace vantorra {

// The level-specific counters of the city mode's heads-up display.
class FirstModeManager : public vt::Component {
    VT_COMPONENT(FirstModeManager)
public:
    static vt::Ref<FirstModeManager> Instance;

    void Fields(vt::FieldVisitor& f) override;
    void Awake() override;
    void Start() override;

    vt::Ref<vt::GameObject> TimerBG;
    vt::Ref<vt::GameObject> CoinsBG;
    vt::Ref<vt::GameObject> CashBg;
    vt::Ref<vt::GameObject> CheckpointsCounterObj;
    vt::Ref<vt::GameObject> HealthBar;
    // The bus health gauge, filled 0 to 1.
    vt::Ref<vt::Image> BusHealthBar;

private:
    void moveHealthBarTo(const vt::Ref<vt::GameObject>& place);
    int LevelNumMode1 = 0;
};

} // namespace vantorra
