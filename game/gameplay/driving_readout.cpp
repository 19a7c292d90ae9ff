/*
 * Refreshes the driver's speed and next-stop texts. Update takes the bus from the gameplay
 * controller and the target from GpsHandler, and StopBearing turns them into an arrow and a
 * distance. Without a bus nothing changes; without a GpsHandler only the speed does.
 */
#include "game/gameplay/driving_readout.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/gameplay/game_manager_u.h"
#include "game/route/gps_handler.h"

#include <cmath>
#include <cstdio>

namespace vantorra {

VT_REGISTER_COMPONENT(DrivingReadout)

namespace {

void SetText(const vt::Ref<vt::Text>& text, const std::string& value) {
    if (text && text->text() != value) text->setText(value);
}

} // namespace

StopBearing StopBearing::From(const glm::vec3& busPosition, const glm::quat& busRotation,
                              const glm::vec3& stop) {
    // The inverse rotation brings the offset into the bus's own axes, z ahead and x to the right;
    // height is then ignored.
    const glm::vec3 local = glm::inverse(busRotation) * (stop - busPosition);
    StopBearing b;
    b.metres = std::hypot(local.x, local.z);
    b.degrees = b.metres > 0 ? glm::degrees(std::atan2(local.x, local.z)) : 0.0f;
    return b;
}

std::string StopBearing::arrow() const {
    static const char* const kArrows[] = {"\u2191", "\u2197", "\u2192", "\u2198",
                                          "\u2193", "\u2199", "\u2190", "\u2196"};
    // Rounds to the nearest 45 degree sector. The double modulo keeps the index within 0 to 7 for
    // left-hand bearings: -100 gives sector -2, then 6, the left arrow.
    const int sector = static_cast<int>(std::lround(degrees / 45.0f));
    return kArrows[((sector % 8) + 8) % 8];
}

std::string StopBearing::distanceText() const {
    char text[32];
    // From 999.5 on, rounding would give "1000 m", so the text changes to "1.0 km" there.
    if (metres < 999.5f)
        std::snprintf(text, sizeof text, "%d m", static_cast<int>(std::lround(metres)));
    else
        std::snprintf(text, sizeof text, "%.1f km", static_cast<double>(metres) / 1000.0);
    return text;
}

std::string DrivingReadout::SpeedText(float kmh) {
    return std::to_string(static_cast<int>(std::lround(std::abs(kmh)))) + " km/h";
}

void DrivingReadout::Fields(vt::FieldVisitor& f) {
    f("speedText", speedText);
    f("nextStopArrow", nextStopArrow);
    f("nextStopDistance", nextStopDistance);
}

void DrivingReadout::Update() {
    GameManagerU* gm = GameManagerU::instance.get();
    vt::GameObject* bus = gm ? gm->setup().bus() : nullptr;
    if (!bus) return;
    SetText(speedText, SpeedText(gm->setup().busControls().speed()));
    if (!GpsHandler::instance) return;
    const StopBearing b = StopBearing::From(bus->transform().position(), bus->transform().rotation(),
                                            GpsHandler::instance->targetPoint);
    SetText(nextStopArrow, b.arrow());
    SetText(nextStopDistance, b.distanceText());
}

} // namespace vantorra
