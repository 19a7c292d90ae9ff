#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

#include <cstdint>
#include <map>
#include <string>

namespace vt {
class GameObject;
} // namespace vt

namespace vantorra {

// A zone that holds the scripted vehicles it is meant for while they stay in it, and sets each one
// off again on its own delay after that vehicle leaves (a vehicle back in the zone before then
// stays held). A zone that is switched off or put away (the bus hidden at a stop) lets go of the
// vehicles in it the same way. The delay runs on the vehicle's own mover, so it outlives the zone.
class HoldZone : public vt::Component {
public:
    void OnTriggerStay(vt::Collider& other) override;
    void OnTriggerExit(vt::Collider& other) override;
    void OnDisable() override;

protected:
    virtual bool holds(const vt::Collider& other) const = 0;
    virtual double releaseDelay() const = 0;
    virtual bool realTime() const = 0;

private:
    std::string releaseName() const;
    void releaseLater(vt::GameObject& vehicle);

    std::map<std::uint64_t, vt::Ref<vt::GameObject>> inside_;
};

} // namespace vantorra
