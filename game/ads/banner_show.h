#pragma once

#include "engine/core/component.h"

#include <string>

namespace vantorra {

// A race trigger zone: the player's bus entering it for the first time shows the banner, and each
// bus entering it (the player's and the opponents') gets its race-position marker switched on.
class BannerShow : public vt::Component {
    VT_COMPONENT(BannerShow)
public:
    void Fields(vt::FieldVisitor& f) override;
    void OnTriggerEnter(vt::Collider& other) override;

    bool showBanner = false;
    // The name of the marker object inside a bus.
    std::string markerName = "RacePositionMarker";

private:
    void showMarkerOf(vt::GameObject& bus) const;
};

} // namespace vantorra
