#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace vantorra {

// An intro sequence: `TimeLine` is put away 45 s (real time) after the start; the control that
// restarts the game hides it and a second later goes back to the first scene.
class Restarto : public vt::Component {
    VT_COMPONENT(Restarto)
public:
    static constexpr double kIntroSeconds = 45;
    static constexpr double kRestartSeconds = 1;

    void Fields(vt::FieldVisitor& f) override { f("TimeLine", TimeLine); }
    void Start() override;
    void Restrt();

    vt::Ref<vt::GameObject> TimeLine;

private:
    void hideTimeLine();
    vt::Task HideAfterIntro();
    vt::Task LoadFirstScene();
};

} // namespace vantorra
