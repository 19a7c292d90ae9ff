#pragma once

#include "engine/core/component.h"

#include <optional>

namespace vt {
class Scrollbar;
}

namespace vantorra {

// Scrolls a level list towards the mode's last selected level each time the list comes up, in
// about a second of small steps; a press of the screen stops it where it is.
class ScrollChk : public vt::Component {
    VT_COMPONENT(ScrollChk)
public:
    static constexpr float kStep = 0.02f;

    vt::Ref<vt::Scrollbar> scrollerPremium;
    float count = 0;

    void Fields(vt::FieldVisitor& f) override;
    void OnEnable() override;

    // Where the list of the mode scrolls to for its last selected level; none for a level outside
    // the list's bands or a number that names no mode.
    static std::optional<float> Target(int mode, int lastSelectedLevel);

private:
    vt::Task ScrollToSelected();
};

} // namespace vantorra
