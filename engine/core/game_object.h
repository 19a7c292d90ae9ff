#pragma once

#include "engine/core/component.h"
#include "engine/core/transform.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace vt {

class Template;

// A named node of the scene: tag, layer, active flag, a transform and components.
// Game objects are owned by the World; game code holds raw pointers for the length of a call
// and Ref<GameObject> beyond it.
class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) {
        name_ = std::move(name);
        Transform::MarkHierarchyChanged();
    }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const;
    // The path from the scene root, "Canvas/Panel/Button".
    std::string path() const;
    int sceneHandle() const;

    template <class T> T* AddComponent() { return static_cast<T*>(AddComponent(T::StaticType())); }
    Component* AddComponent(const TypeInfo& type);
    Component* AddComponent(std::unique_ptr<Component> component);

    // The first live component of type T. Answers are remembered until a component is added,
    // destroyed or removed, as game code and the layout pass ask the same each frame.
    template <class T> T* GetComponent() const {
        const std::type_info& type = typeid(T);
        for (const Lookup& l : lookups_)
            if (l.type == &type) return static_cast<T*>(l.found);
        T* found = nullptr;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !t->destroyed()) {
                found = t;
                break;
            }
        lookups_.push_back({&type, const_cast<std::remove_cv_t<T>*>(found)});
        return found;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !t->destroyed()) result.push_back(t);
        return result;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    Component* GetComponentByTypeName(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Scene-wide look-ups and object management, on the current world.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Finds an active object by name, or by a path from the scene root when the name holds '/'.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    static GameObject* Instantiate(const Template& source, const glm::vec3& position,
                                   const glm::quat& rotation, GameObject* parent = nullptr);
    static GameObject* Instantiate(const Template& source, GameObject* parent = nullptr);
    // Destruction happens at the end of the frame (after `delay` seconds of game time, if given).
    static void Destroy(GameObject* object, float delay = 0);
    static void Destroy(Component* component, float delay = 0);
    static void DontDestroyOnLoad(GameObject* object);

    // Called by Transform::SetParent.
    void onParentChanged();
    // Called when one of its components is added, destroyed or removed.
    void componentsChanged() {
        lookups_.clear();
        visibilityListener_ = Unknown;
        ++componentsGeneration_;
    }
    // Bumped whenever a component is added, destroyed or removed on any object.
    static std::uint64_t ComponentsGeneration() { return componentsGeneration_; }
    // Whether one of its components overrides OnBecameVisible or OnBecameInvisible; remembered
    // until its components change.
    bool hasVisibilityListener() const;

private:
    friend class World;
    template <class F> void forEachInTree(F&& f, bool includeInactive) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool live_ = false; // lifecycle calls start once its construction is complete
    bool destroyQueued_ = false;
    int sceneHandle_ = 0; // for roots; children take their root's
    std::size_t worldIndex_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    struct Lookup {
        const std::type_info* type;
        void* found;
    };
    mutable std::vector<Lookup> lookups_;
    enum Answer : signed char { Unknown = -1, No = 0, Yes = 1 };
    mutable Answer visibilityListener_ = Unknown;
    static inline std::uint64_t componentsGeneration_ = 0;
};

template <class F> void GameObject::forEachInTree(F&& f, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    if (!f(*this)) return;
    for (Transform* child : transform_.children())
        child->gameObject().forEachInTree(f, includeInactive);
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    forEachInTree(
        [&](const GameObject& go) {
            if (!found) found = go.GetComponent<T>();
            return !found;
        },
        includeInactive);
    return found;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    forEachInTree(
        [&](const GameObject& go) {
            for (T* t : go.GetComponents<T>())
                result.push_back(t);
            return true;
        },
        includeInactive);
    return result;
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

template <class T> T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

namespace detail {
template <class T> Component* PickComponent(GameObject& object) {
    return object.GetComponent<T>();
}
} // namespace detail

} // namespace vt
