#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

#include <string>

namespace vt {
class GameObject;
} // namespace vt

namespace vantorra {

// A zone that holds the scripted vehicles it is meant for while they stay in it, and sets each one
// off again on its own delay after that vehicle leaves (a vehicle back in the zone before then
// stays held). The zones below say whom they hold and on which clock they wait.
class HoldZone : public vt::Component {
public:
    void OnTriggerStay(vt::Collider& other) override;
    void OnTriggerExit(vt::Collider& other) override;

protected:
    virtual bool holds(const vt::Collider& other) const = 0;
    virtual double releaseDelay() const = 0;
    virtual bool realTime() const = 0;

private:
    static std::string releaseName(const vt::GameObject& vehicle);
    vt::Task ReleaseLater(vt::Ref<vt::GameObject> vehicle);
};

} // namespace vantorra
