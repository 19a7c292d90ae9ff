#pragma once

#include "engine/core/component.h"
#include "engine/core/coroutine.h"

namespace vantorra {

// Blinks `indcator`: a second on, a second off, starting with on. On devices below quality level
// 2 it leaves the object as the scene set it.
class Indecator : public vt::Component {
    VT_COMPONENT(Indecator)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Start() override;

    static constexpr int kLowestBlinkingQuality = 2;

    vt::Ref<vt::GameObject> indcator;
    bool b = true; // the next state is "shown"

private:
    vt::Task Blink();
};

} // namespace vantorra
