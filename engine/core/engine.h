#pragma once

#include "engine/core/scene_manager.h"
#include "engine/core/scheduler.h"
#include "engine/core/system_order.h"
#include "engine/core/world.h"

#include <memory>
#include <string>
#include <vector>

namespace vt {

// A subsystem that takes part in the frame loop (physics, animation, audio, rendering, platform).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void input() {}
    // One physics step of Time::fixedDeltaTime(): simulate, then deliver the contacts.
    virtual void physicsStep(float) {}
    // After Update and the frame's coroutines (animation, tweens).
    virtual void update() {}
    // After LateUpdate (cameras settled): visibility, audio, drawing.
    virtual void render() {}
    // Before objects of the old scene are destroyed.
    virtual void sceneUnloading() {}
};

class Engine;

// Systems that every engine gets, made from the engine alone, in the order of kSystemOrder:
//   VT_REGISTER_SYSTEM(PhysicsWorld)
struct SystemRegistry {
    using Factory = std::unique_ptr<EngineSystem> (*)(Engine&);
    static void Add(ListedSystem system, Factory factory);
    struct Entry {
        const char* name;
        int place; // in kSystemOrder
        Factory factory;
    };
    // In the order of kSystemOrder.
    static const std::vector<Entry>& Entries();
};

#define VT_REGISTER_SYSTEM(Type)                                                                             \
    [[maybe_unused]] static const bool vtSystemRegistered##Type = [] {                                       \
        ::vt::SystemRegistry::Add(#Type, [](::vt::Engine& e) -> std::unique_ptr<::vt::EngineSystem> {        \
            return std::make_unique<Type>(e);                                                                \
        });                                                                                                  \
        return true;                                                                                         \
    }();

struct EngineOptions {
    std::string contentDir = VT_DEFAULT_CONTENT_DIR;
    std::string dataDir;
    bool headless = true;
    // Headless, animators skip the poses that would only show in the picture; code that reads
    // such poses without a picture (tests of what a player would see) keeps them.
    bool keepUndrawnPoses = false;
};

// Owns the world, the scheduler and the scene manager, and runs frames in this order (the systems
// of each phase in the order of kSystemOrder, engine/core/system_order.h):
//   1. Time advances (game time = real frame time x time scale, at most 0.333 s).
//   2. input (window events, world renderers, input state, input actions, user interface)
//   3. for each physics step the accumulator allows (0.02 s each):
//        pending Start calls, FixedUpdate, simulation and contacts, fixed-step waits
//   4. pending Start calls, Update
//   5. frame waits (next frame, game and real time, until) and named invokes
//   6. system updates (navigation, animation, tweens, sequencer), then LateUpdate
//   7. render (visibility, audio, drawing)
//   8. end-of-frame waits
//   9. deferred destroys, then a requested scene load
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    World& world() { return world_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return *scenes_; }
    const EngineOptions& options() const { return options_; }

    // Adds a system that needs more than the engine to be made (the window's renderer), at its
    // place in kSystemOrder.
    template <class T, class... Args> T& addSystem(ListedSystem listed, Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        insertSystem(listed.place, std::move(system));
        return ref;
    }
    template <class T> T* system() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Runs one frame that lasted `realSeconds`.
    void step(double realSeconds);
    // Runs frames of 1/fps seconds until `seconds` of real (simulated) time have passed.
    void runFor(double seconds, int fps = 30);

    void requestQuit(int exitCode = 0);
    bool quitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }

private:
    void insertSystem(int place, std::unique_ptr<EngineSystem> system);

    EngineOptions options_;
    World world_;
    Scheduler scheduler_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<int> places_; // each system's place in kSystemOrder, beside systems_
    Connection unloadConnection_;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    Engine* previous_ = nullptr;
};

// Ends the run at the end of this frame.
struct Application {
    static void Quit(int exitCode = 0);
    static bool isHeadless();
    static const std::string& persistentDataPath();
};

} // namespace vt
