#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

#include <string>

namespace vantorra {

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

} // namespace vantorra
