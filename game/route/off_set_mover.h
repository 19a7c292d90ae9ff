#pragma once

#include "engine/core/component.h"
#include "engine/core/coroutine.h"

namespace vt {
class Renderer;
}

namespace vantorra {

// Scrolls the main texture of one of its renderer's materials: moving stripes on lines and signs.
// The offset grows by `frequency` per second of game time, along x or y.
class OffSetMover : public vt::Component {
    VT_COMPONENT(OffSetMover)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Start() override;

    float offset = 0;
    vt::Ref<vt::Renderer> render;
    float Speed = 0.02f;
    float frequency = 0;
    bool X = true;
    bool Y = false;
    int index = 0;

private:
    vt::Task Scroll();
};

} // namespace vantorra
