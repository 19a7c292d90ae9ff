// The per-frame cost of the bus's camera components on city level 1, headless: the rig's dashboard
// screen, the look-around with its roof check (once a second at 30 frames a second), the cabin
// sounds and the camera button's label, in the chase view and in the driver's seat.
#include "app/game_app.h"
#include "bench/bench_support.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/ui.h"
#include "game/camera/cabin_sound_switch.h"
#include "game/camera/camera_manager.h"
#include "game/camera/interior_cam.h"
#include "game/camera/swith_camras.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"
#include "game/gameplay/mode_table.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace vantorra {
namespace {

constexpr int kFramesPerRoofCheck = 30;
const char* kHud = "/Canvas/GamePlayPanel/UIGrp/";

// range(0): the camera number to bench (1 the chase view, 2 the driver's seat).
void BM_CameraComponentsPerFrame(benchmark::State& state) {
    vt::LogCapture quiet;
    vt::bench::ScratchFolder data;
    SaveData::Instance = std::make_shared<SaveData>();
    GameManager::Reset();
    vt::EngineOptions options;
    options.dataDir = data.path();
    options.headless = true;
    vt::Engine engine(options);
    std::string error;
    if (!vt::PrepareLevelLaunch(1, 1, error) || !engine.scenes().loadNow(ModeTable::Find(1)->scene)) {
        state.SkipWithError(("city level 1 did not load: " + error).c_str());
        return;
    }
    Progress().isShowTutorial = true;
    engine.runFor(0.5, 30);
    vt::UI::Press("/Canvas/levelDescriptionPanel/Card/OKButton");
    engine.runFor(0.3, 30);
    vt::UI::Press(std::string(kHud) + "engineBtn/Button");
    engine.runFor(1.5, 30);
    for (int n = 1; n < state.range(0); ++n) {
        vt::UI::Press(std::string(kHud) + "MycameraBtn");
        engine.runFor(0.2, 30);
    }

    // The active ones: the bus's, and the camera button's.
    vt::GameObject* bus = GameManagerU::instance->setup().bus();
    auto rigs = bus->GetComponentsInChildren<Camera_Manager>();
    auto looks = bus->GetComponentsInChildren<InteriorCam>();
    auto sounds = bus->GetComponentsInChildren<CabinSoundSwitch>();
    auto buttons =
        vt::GameObject::Find(std::string(kHud) + "MycameraBtn")->GetComponentsInChildren<SwithCamras>();
    int frame = 0;
    for (auto _ : state) {
        if (++frame % kFramesPerRoofCheck == 0)
            for (InteriorCam* look : looks)
                look->nextFire = 0;
        for (InteriorCam* look : looks)
            look->Update();
        for (Camera_Manager* rig : rigs)
            rig->LateUpdate();
        for (CabinSoundSwitch* sound : sounds)
            sound->LateUpdate();
        for (SwithCamras* button : buttons)
            button->LateUpdate();
    }
    state.counters["camera"] = static_cast<double>(Session().currentCamera);
    state.counters["components"] =
        static_cast<double>(rigs.size() + looks.size() + sounds.size() + buttons.size());
    GameManager::Reset();
}
BENCHMARK(BM_CameraComponentsPerFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vantorra
