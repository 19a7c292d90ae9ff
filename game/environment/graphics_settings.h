#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace vt {
class Text;
}

namespace vantorra {

// The graphics row of the settings: the quality level (automatic or one of the four) and the
// frame-rate readout. Choices are kept in the preference store and take effect from the next level.
class GraphicsSettings : public vt::Component {
    VT_COMPONENT(GraphicsSettings)
public:
    void Fields(vt::FieldVisitor& f) override;
    void OnEnable() override;

    // -1: automatic, 0 to 3: that level.
    void ChooseQuality(int level);
    void ToggleFps();
    // What the row shows, e.g. "AUTO (3)" or "HIGH".
    static std::string QualityLabel(int choice, int level);

    vt::Ref<vt::Text> qualityText;
    vt::Ref<vt::Text> fpsText;

private:
    void refresh();
};

} // namespace vantorra
