#pragma once

#include "engine/core/component.h"

#include <cstdint>
#include <vector>

namespace vantorra {

// Three pop-ups shown in turn, each behind a short loading screen, with the game frozen while one
// is up.
class PopUps : public vt::Component {
    VT_COMPONENT(PopUps)
public:
    std::vector<vt::Ref<vt::GameObject>> _popups;
    vt::Ref<vt::GameObject> LoadingPanel;
    bool isLoading = false;
    // The pop-up last prepared; -1 before the first.
    std::int32_t i = -1;

    void Fields(vt::FieldVisitor& f) override;
    void Start() override;

    void LoadingMethod();
    void PopUpClose();
    void LoadingBack();

private:
    vt::Task ShowAfterLoading();
};

} // namespace vantorra
