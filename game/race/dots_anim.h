#pragma once

#include "engine/core/component.h"

namespace vantorra {

// A row of four waiting dots: the first always shown, the next three appear one a second, then
// all three go and the row starts again (real time). Hiding the row stops it, so it starts over
// each time it is shown.
class DotsAnim : public vt::Component {
    VT_COMPONENT(DotsAnim)
public:
    static constexpr float kStepSeconds = 1;
    static constexpr float kPauseSeconds = 0.2f;

    void Fields(vt::FieldVisitor& f) override;
    void OnEnable() override;

    vt::Ref<vt::GameObject> Dot1, Dot2, Dot3, Dot4;

private:
    vt::Task Loop();
};

} // namespace vantorra
