/*
 * Reads the positions of the component's child objects at start and creates a copy of one template
 * at each. An empty or unknown template path places nothing.
 */
#include "game/environment/pool_objects.h"

#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

#include <vector>

namespace vantorra {

void PoolObjects::Fields(vt::FieldVisitor& f) {
    f("myObject", myObject);
}

void PoolObjects::Start() {
    // An empty path skips the loader and joins the failed load in the one warning below.
    const vt::Template* source = myObject.empty() ? nullptr : vt::Resources::LoadTemplate(myObject);
    if (!source) {
        vt::Log::Warning("PoolObjects on " + gameObject().name() + ": field myObject: no template '" +
                         myObject + "'");
        return;
    }
    // The markers first: the copies must not count as markers.
    std::vector<glm::vec3> markers;
    for (const vt::Transform* child : transform().children())
        markers.push_back(child->position());
    for (const glm::vec3& at : markers)
        vt::GameObject::Instantiate(*source, at, glm::quat(1, 0, 0, 0));
}

VT_REGISTER_COMPONENT(PoolObjects)

} // namespace vantorra
