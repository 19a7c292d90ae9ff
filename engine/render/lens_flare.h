#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/instance_registry.h"

#include <vector>

namespace vt {

// A glare halo drawn over the picture where its object's light source is seen: a street lamp's
// head, a headlight. The window backend draws it as one soft sprite and hides it where the scene
// covers the source.
class LensFlare : public Component {
    VT_COMPONENT(LensFlare)
public:
    ~LensFlare() override;
    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    Color color{1.0f, 0.85f, 0.6f, 1.0f};
    float size = 1.2f;        // radius of the halo in world units
    float brightness = 1;     // 0 to 1, the halo's strength
    float fadeDistance = 140; // no halo beyond this distance from the camera
    bool onlyAtNight = false; // shown only while the scene's night lights are on

    // Whether the flare shows in the current look (the night test).
    bool shownNow() const;

    using Instances = InstanceRegistry<LensFlare>;
    // The enabled flares of active objects.
    static const std::vector<LensFlare*>& All() { return Instances::All(); }

private:
    Instances registration_;
};

} // namespace vt
