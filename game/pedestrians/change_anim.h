#pragma once

#include "engine/core/component.h"

namespace vantorra {

// A character that stops to stand about: entering a zone tagged "AnimChanger" cross-fades its
// legacy animation to "idle".
class ChangeAnim : public vt::Component {
    VT_COMPONENT(ChangeAnim)
public:
    void OnTriggerEnter(vt::Collider& other) override;
};

} // namespace vantorra
