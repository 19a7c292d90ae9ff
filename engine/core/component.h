#pragma once

#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/type_registry.h"

#include <string>
#include <string_view>

namespace vt {

class GameObject;
class Transform;
class Collider;
struct Collision;
class NameCheck;

// A piece of behaviour or data attached to a game object. The engine calls its lifecycle
// operations at fixed moments (see World for the exact rules):
//   Awake once when its object is first active; OnEnable on each activation; Start once before its
//   first FixedUpdate or Update; FixedUpdate each physics step; Update and LateUpdate each frame;
//   OnDisable; OnDestroy. Inactive objects and disabled components get no calls.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    virtual const TypeInfo& typeInfo() const = 0;
    const std::string& typeName() const { return typeInfo().name; }
    // Which of the operations called every frame or step this component's type overrides.
    TypeInfo::Overridden overridden() const;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // The fields the scene sets, in declaration order.
    virtual void Fields(FieldVisitor&) {}
    // Hands the operations its content calls by name (UI calls, animation events) to the loader's
    // check, once the loaded references are resolved.
    virtual void CheckNames(NameCheck&) const {}

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contacts and visibility, raised by the physics and render systems.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    // Timed continuations owned by this component. They stop when the object is deactivated or
    // destroyed; starting one on an inactive object logs a warning and does nothing.
    int StartCoroutine(Task task, std::string name = {});
    void StopCoroutine(std::string_view name);
    void StopCoroutine(int id);
    void StopAllCoroutines();

    // Operations scheduled by name (registered with VT_REGISTER_COMPONENT), in game time.
    void Invoke(std::string operation, float delay);
    void InvokeRepeating(std::string operation, float delay, float rate);
    void CancelInvoke(std::string_view operation);
    void CancelInvoke();
    bool IsInvoking(std::string_view operation) const;
    // Calls a named operation now; logs a warning and returns false when the type has none.
    bool CallOperation(std::string_view operation);

    template <class T> T* GetComponent() const;

private:
    friend class GameObject;
    friend class World;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false; // OnEnable called and no OnDisable since
    bool pendingStart_ = false;
};

} // namespace vt

// Components nearly always need their object; the definitions that need both live there.
#include "engine/core/game_object.h"
