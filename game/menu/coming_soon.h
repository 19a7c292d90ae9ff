#pragma once

#include "engine/core/component.h"

namespace vantorra {

// The close button of an information pop-up in the menu: hides the pop-up and the loading overlay
// that came up with it.
class ComingSoon : public vt::Component {
    VT_COMPONENT(ComingSoon)
public:
    void Close();
};

} // namespace vantorra
