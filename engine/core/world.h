#pragma once

#include "engine/core/game_object.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace vt {

// Owns every game object and delivers the component lifecycle:
// - An object under construction (a scene or template being loaded) gets no calls until it is
//   made live; then, parent before children, each component of an active object gets Awake (once,
//   also when disabled) and, when enabled, OnEnable.
// - Deactivating an object (or an ancestor) calls OnDisable on its enabled components and stops
//   the coroutines of all of them; reactivating calls OnEnable again.
// - Start runs once, before the component's first FixedUpdate or Update, for enabled components
//   of active objects; a component disabled before it starts gets it when enabled again.
// - Destroy is deferred to the end of the frame: OnDisable, then OnDestroy for components that
//   woke, children before parents; afterwards every Ref to them reads null.
// - Every call into game code is guarded: an exception is logged with the component and the
//   operation and the frame goes on.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    GameObject* createObject(std::string name, GameObject* parent = nullptr, bool live = true);
    // Completes construction of a tree made with live = false: its active objects wake up.
    void makeLive(GameObject& root);
    Component* addComponent(GameObject& object, std::unique_ptr<Component> component);

    void setActive(GameObject& object, bool active);
    void setEnabled(Component& component, bool enabled);
    void parentChanged(GameObject& object);

    void destroy(GameObject& object);
    void destroy(Component& component);
    // Runs the destructions queued this frame.
    void flushDestroyed();
    // Destroys every object at once (scene unload, shutdown) with the usual callbacks.
    void destroyWhere(const std::function<bool(const GameObject&)>& predicate);

    void flushStarts();
    void fixedUpdate();
    void update();
    void lateUpdate();

    const std::vector<GameObject*>& roots() const { return roots_; }
    std::vector<GameObject*> rootsOfScene(int sceneHandle) const;
    GameObject* findByPath(std::string_view path, int sceneHandle = -1) const;
    GameObject* findActiveByName(std::string_view name) const;
    template <class F> void forEachObject(F&& f) const {
        for (const auto& o : objects_)
            if (o && !o->destroyQueued_) f(*o);
    }
    std::size_t objectCount() const;

    // New root objects join this scene; the scene manager sets it.
    int activeSceneHandle() const { return activeSceneHandle_; }
    void setActiveSceneHandle(int handle) { activeSceneHandle_ = handle; }
    void moveToScene(GameObject& root, int sceneHandle);

    // Calls fn on a component, logging instead of propagating anything it throws.
    template <class F> static void Guarded(Component& component, const char* operation, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            ReportFailure(component, operation, e.what());
        } catch (...) {
            ReportFailure(component, operation, "unknown exception");
        }
    }
    static void ReportFailure(Component& component, const char* operation, const char* what);

private:
    void activateTree(GameObject& object);
    void deactivateTree(GameObject& object);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void destroyTree(GameObject& object);
    void retireComponent(Component& c);
    void releaseObject(GameObject& object);
    template <class Method>
    void runPhase(const std::vector<Component*>& members, Method method, const char* name);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    // The components whose type overrides each per-frame operation, in creation order; null once
    // destroyed.
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> startQueue_;
    struct QueuedDestroy {
        Object* object;
        std::shared_ptr<Lifetime> lifetime;
    };
    std::vector<QueuedDestroy> destroyQueue_;
    int activeSceneHandle_ = 1;
    bool phaseListsHaveGaps_ = false;
    World* previous_ = nullptr;
};

} // namespace vt
