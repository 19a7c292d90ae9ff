#pragma once

#include "engine/core/component.h"

#include <vector>

namespace vantorra {

// Tailors a panel shared by several modes to the one being played: each time the panel comes up,
// the `shownIn` objects are shown and the `hiddenIn` ones hidden when the running mode is one of
// `modes`, and the other way round otherwise.
class ModeOnly : public vt::Component {
    VT_COMPONENT(ModeOnly)
public:
    void Fields(vt::FieldVisitor& f) override;
    void OnEnable() override;

    std::vector<int> modes;
    std::vector<vt::Ref<vt::GameObject>> shownIn;
    std::vector<vt::Ref<vt::GameObject>> hiddenIn;
};

} // namespace vantorra
