#pragma once

#include "engine/core/component.h"

namespace vantorra {

// The root of one level's content: whether the level has a task, the race opponent's start, the
// object the intro flight looks at, and the level's destination.
class Level : public vt::Component {
    VT_COMPONENT(Level)
public:
    // The level content created last.
    static vt::Ref<Level> instance;

    void Fields(vt::FieldVisitor& f) override;
    void Awake() override;
    void Start() override;

    bool task = false;
    vt::Ref<vt::GameObject> aiStartPoint;
    vt::Ref<vt::GameObject> Go_Obj;
    vt::Ref<vt::GameObject> finistPosition;

private:
    vt::Task MarkTaskDoneWhenNone();
};

} // namespace vantorra
