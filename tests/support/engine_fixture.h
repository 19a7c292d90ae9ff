#pragma once

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "tests/support/services/scripted_services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace vt::test {

// A fresh data folder under the system's temporary folder, removed afterwards.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A headless engine over the test content (tests/data/content), a fresh data folder, a log
// capture and scripted platform services; frames are stepped at a fixed rate.
class EngineTest : public ::testing::Test {
protected:
    explicit EngineTest(std::string contentDir = VT_TEST_DATA_DIR "/content");
    ~EngineTest() override;

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    const LogCapture& log() const { return log_; }
    ScriptedServices& services() { return services_; }

    void step(int frames = 1, double frameSeconds = 1.0 / 30.0);
    void runFor(double seconds, int fps = 30) { engine_->runFor(seconds, fps); }
    GameObject* makeObject(const std::string& name, GameObject* parent = nullptr) {
        return world().createObject(name, parent);
    }

    TempFolder data_;
    LogCapture log_;
    ScriptedServices services_;
    std::unique_ptr<Engine> engine_;
};

} // namespace vt::test
