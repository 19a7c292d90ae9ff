#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

#include <vector>

namespace vantorra {

// A pair of light beams turning for ever about the world's z axis: the first a full turn forward in
// 2.5 s, the second a full turn back in 4.5 s, at an even pace.
class RotateFlare : public vt::Component {
    VT_COMPONENT(RotateFlare)
public:
    static constexpr float kFirstTurnSeconds = 2.5f;
    static constexpr float kSecondTurnSeconds = 4.5f;

    void Fields(vt::FieldVisitor& f) override;
    void Update() override;

    std::vector<vt::Ref<vt::GameObject>> flares; // two
};

} // namespace vantorra
