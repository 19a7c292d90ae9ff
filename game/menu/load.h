#pragma once

#include "engine/core/component.h"

namespace vantorra {

// Loads the city scene 3 s of game time after it is enabled (behind a loading picture).
class Load : public vt::Component {
    VT_COMPONENT(Load)
public:
    static constexpr float kDelay = 3;

    void OnEnable() override;

private:
    vt::Task LoadCityLater();
};

} // namespace vantorra
