/*
 * Runs the frame loop over the world, the scheduler and the systems, and keeps the sorted list of
 * factories from which each engine makes its registered systems. Constructing an Engine makes it
 * current and destroying it restores the previous one, so nested engines have to end in reverse
 * order of creation. Systems and their places sit in two parallel vectors, so an insertion must
 * use the same index in both. A quit request only sets a flag, which lets the frame under way
 * finish.
 */
#include "engine/core/engine.h"

#include "engine/content/resources.h"
#include "engine/core/time.h"

#include <algorithm>
#include <cmath>

namespace vt {
namespace {
Engine* currentEngine = nullptr;
}

namespace {
std::vector<SystemRegistry::Entry>& RegisteredSystems() {
    // A function-local static is built on first use, so static initialisers in other source files
    // can register before this file's own globals are set up.
    static std::vector<SystemRegistry::Entry> entries;
    return entries;
}
} // namespace

void SystemRegistry::Add(ListedSystem system, Factory factory) {
    auto& entries = RegisteredSystems();
    entries.push_back({system.name, system.place, factory});
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.place < b.place; });
}

const std::vector<SystemRegistry::Entry>& SystemRegistry::Entries() {
    return RegisteredSystems();
}

Engine::Engine(EngineOptions options) : options_(std::move(options)), previous_(currentEngine) {
    // Set before the systems are made, so their factories can already use Engine::Current().
    currentEngine = this;
    Time::Reset();
    Resources::SetContentRoot(options_.contentDir);
    scenes_ = std::make_unique<SceneManager>(options_.contentDir + "/scenes", options_.headless);
    for (const auto& entry : SystemRegistry::Entries()) {
        systems_.push_back(entry.factory(*this));
        places_.push_back(entry.place);
    }
    unloadConnection_ = scenes_->sceneUnloading.connect([this](Scene) {
        for (auto& s : systems_)
            s->sceneUnloading();
    });
    scenes_->finishScan(); // scanned while the systems were made
}

Engine::~Engine() {
    unloadConnection_.disconnect();
    // Objects go first, while the systems and the scene manager still exist for their teardown
    // calls.
    world_.destroyWhere([](const GameObject&) { return true; });
    while (!systems_.empty())
        systems_.pop_back(); // reverse order of kSystemOrder
    places_.clear();
    scenes_.reset();
    currentEngine = previous_;
}

void Engine::insertSystem(int place, std::unique_ptr<EngineSystem> system) {
    // upper_bound places a newcomer after systems of equal place: 20 added to {10, 20, 30} goes to
    // index 2.
    auto after = std::upper_bound(places_.begin(), places_.end(), place);
    const auto at = after - places_.begin();
    places_.insert(after, place);
    systems_.insert(systems_.begin() + at, std::move(system));
}

Engine* Engine::Current() {
    return currentEngine;
}

void Engine::step(double realSeconds) {
    const int physicsSteps = Time::BeginFrame(realSeconds);
    for (auto& s : systems_)
        s->input();

    for (int i = 0; i < physicsSteps; ++i) {
        // Flushed in every step, so that a component added during one step can start before the
        // next step's FixedUpdate.
        world_.flushStarts();
        Time::BeginFixedStep();
        world_.fixedUpdate();
        for (auto& s : systems_)
            s->physicsStep(Time::fixedDeltaTime());
        scheduler_.resumeFixedStepPhase();
        Time::EndFixedStep();
    }

    world_.flushStarts();
    world_.update();
    scheduler_.resumeFramePhase();
    for (auto& s : systems_)
        s->update();
    world_.lateUpdate();
    for (auto& s : systems_)
        s->render();
    scheduler_.resumeEndOfFramePhase();

    world_.flushDestroyed();
    scenes_->pollBackgroundLoads();
    scenes_->processPendingLoad();
}

void Engine::runFor(double seconds, int fps) {
    const double frame = 1.0 / std::max(1, fps);
    // Rounds to whole frames: 1.01 s at 30 fps is 30.3, so 30 frames run. An fps below 1 counts as
    // 1.
    const auto frames = static_cast<long long>(std::llround(seconds * std::max(1, fps)));
    for (long long i = 0; i < frames && !quitRequested_; ++i)
        step(frame);
}

void Engine::requestQuit(int exitCode) {
    quitRequested_ = true;
    exitCode_ = exitCode;
}

void Application::Quit(int exitCode) {
    if (Engine* engine = Engine::Current()) engine->requestQuit(exitCode);
}

bool Application::isHeadless() {
    Engine* engine = Engine::Current();
    return !engine || engine->options().headless;
}

const std::string& Application::persistentDataPath() {
    static const std::string none;
    Engine* engine = Engine::Current();
    return engine ? engine->options().dataDir : none;
}

} // namespace vt
