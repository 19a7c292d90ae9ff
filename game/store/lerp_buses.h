#pragma once

#include "engine/core/component.h"

#include <string>

namespace vantorra {

// Slides the showroom's row of buses so that the shown bus stands before the showroom camera: the
// row's goal x for bus k is 37 + 80 k. Past the last bus the row jumps to the far side and slides
// in to bus 0, and back before bus 0 it slides in to the last bus.
class LerpBuses : public vt::Component {
    VT_COMPONENT(LerpBuses)
public:
    static vt::Ref<LerpBuses> instance;
    static constexpr const char* kShowroomTemplate = "BusSelection/BusSelection";
    static constexpr float kLoadDelay = 0.8f;

    void Fields(vt::FieldVisitor& f) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Next();
    void Previous();
    // Freeze and release the game's time, for the store's controls.
    void stopbuses();
    void MoveBuses();

    // The row's goal x for bus index.
    static float GoalFor(int index) { return 37 + 80.0f * static_cast<float>(index); }

    vt::Ref<vt::GameObject> AllBuses;
    vt::Ref<vt::GameObject> TargetTransform;
    float targetx = 0;
    bool b = false;

private:
    vt::Task PlaceShowroom();
    void setGoal(float x);
    void jumpRowTo(float x);
};

} // namespace vantorra
