#pragma once

#include "engine/core/component.h"
#include "engine/core/single_instance.h"

namespace vantorra {

// Grows a pop-up's close button into view (it starts smaller in the scene).
class CrossBtnHandler : public vt::Component {
    VT_COMPONENT(CrossBtnHandler)
public:
    static vt::SingleInstance<CrossBtnHandler> instance;

    vt::Ref<vt::GameObject> CrossButton;

    void Fields(vt::FieldVisitor& f) override { f("CrossButton", CrossButton); }
    void Awake() override { instance.claim(*this); }
    void OnDestroy() override { instance.release(*this); }
    void EnableCrossBtn();
};

} // namespace vantorra
