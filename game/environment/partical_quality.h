#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace vantorra {

// Particle trails are shown only at the top quality level.
class Partical_Quality : public vt::Component {
    VT_COMPONENT(Partical_Quality)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Start() override;

    vt::Ref<vt::GameObject> trails;
};

// The city's extra scenery props exist only at the top quality level; `city` is the dressing the
// gameplay controller hides once the level is completed.
class City_Optimization : public vt::Component {
    VT_COMPONENT(City_Optimization)
public:
    static City_Optimization* instance;

    void Fields(vt::FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    vt::Ref<vt::GameObject> city;
    vt::Ref<vt::GameObject> probs;
};

// Removes its own object in every scene but the one named "Menu".
class DestroyCustom : public vt::Component {
    VT_COMPONENT(DestroyCustom)
public:
    void Start() override;
    void FixedUpdate() override;

private:
    std::string sceneName_;
};

// True at the top quality level (or when no quality chooser runs).
bool TopQuality();

} // namespace vantorra
