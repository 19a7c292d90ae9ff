/*
 * Creates a template's objects at run time, using one short-lived ContentLoader per call.
 */
#include "engine/content/content_loader.h"

namespace vt {

GameObject* GameObject::Instantiate(const Template& source, const glm::vec3& position,
                                    const glm::quat& rotation, GameObject* parent) {
    ContentLoader loader(source.file());
    GameObject* root = loader.instantiate(source, parent);
    if (!root) return nullptr;
    // Replaces the template's own root pose before finish(), so components go live at the
    // requested place.
    root->transform().setPosition(position);
    root->transform().setRotation(rotation);
    loader.finish();
    return root;
}

GameObject* GameObject::Instantiate(const Template& source, GameObject* parent) {
    ContentLoader loader(source.file());
    GameObject* root = loader.instantiate(source, parent);
    if (root) loader.finish();
    return root;
}

} // namespace vt
