#pragma once

#include "engine/core/component.h"

namespace vantorra {

// Brings up a loading picture from a control or an animation event.
class showLoading : public vt::Component {
    VT_COMPONENT(showLoading)
public:
    vt::Ref<vt::GameObject> loadingImage;

    void Fields(vt::FieldVisitor& f) override { f("loadingImage", loadingImage); }
    void ShowLoading();
};

} // namespace vantorra
