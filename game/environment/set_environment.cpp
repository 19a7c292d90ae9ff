/*
 * Fills an empty scene object with the scenery template named by its field, once at start. A
 * missing path is warned about here, a failed load ends quietly, and in both cases the object
 * stays without scenery.
 */
#include "game/environment/set_environment.h"

#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace vantorra {

void SetEnvironment::Fields(vt::FieldVisitor& f) {
    f("ModeEnvironment", ModeEnvironment);
}

void SetEnvironment::Start() {
    if (ModeEnvironment.empty()) {
        vt::Log::Warning("SetEnvironment on " + gameObject().name() + ": field ModeEnvironment is empty");
        return;
    }
    const vt::Template* source = vt::Resources::LoadTemplate(ModeEnvironment);
    if (!source) return; // the loader has named the missing template
    if (vt::GameObject* copy = vt::GameObject::Instantiate(*source, &gameObject())) {
        // Overrides the root offset and scale so the copy sits exactly on this object; its
        // rotation is left alone.
        copy->transform().setLocalPosition({0, 0, 0});
        copy->transform().setLocalScale({1, 1, 1});
    }
}

VT_REGISTER_COMPONENT(SetEnvironment)

} // namespace vantorra
