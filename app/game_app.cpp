#include "app/game_app.h"

#include "app/start_checks.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/gl/gl_render_system.h"
#include "engine/io/data_folder.h"
#include "engine/io/data_folder_lock.h"
#include "engine/io/log_file.h"
#include "engine/io/preferences.h"
#include "engine/platform/launch_request.h"
#include "engine/platform/window_backend.h"
#include "engine/render/screen.h"
#include "engine/services/services.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_system.h"
#include "game/autoplay/autoplay_run.h"
#include "game/autoplay/menu_pilot.h"
#include "game/core/eg_save_load.h"
#include "game/core/game_manager.h"
#include "game/core/preference_keys.h"
#include "game/core/progress_start_up.h"
#include "game/core/save_data.h"
#include "game/environment/quality_setting_script.h"
#include "game/gameplay/mode_table.h"
#include "game/validation/content_validator.h"

#include <algorithm>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <thread>

#include <unistd.h>

namespace vt {
namespace {

using Clock = std::chrono::steady_clock;

// Without vsync (a virtual display) frames are paced to the game's frame-rate target, or to 60.
void Pace(Clock::time_point frameStart, bool vsync) {
    int target = FrameRate::target();
    if (vsync && target <= 0) return;
    if (target <= 0) target = 60;
    const auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
    std::this_thread::sleep_until(frameStart + frame);
}

// Taps the controls named by --tap one after another, half a second of real time apart, starting
// half a second after the game began, as a player confirming the first screens would.
class ScriptedTaps {
public:
    explicit ScriptedTaps(const std::vector<std::string>& paths) : paths_(paths) {}
    void afterFrame(double elapsed) {
        if (next_ >= paths_.size() || elapsed < 0.5 * static_cast<double>(next_ + 1)) return;
        const std::string& path = paths_[next_++];
        PressResult result = UI::Tap(path);
        if (!result) Log::Warning("--tap " + path + ": " + result.message);
    }

private:
    const std::vector<std::string>& paths_;
    std::size_t next_ = 0;
};

int RunHeadless(Engine& engine, const CommandLine& options) {
    const double frame = 1.0 / options.fps;
    const long long frames =
        options.seconds ? static_cast<long long>(*options.seconds * options.fps + 0.5) : -1;
    ScriptedTaps taps(options.taps);
    for (long long i = 0; (frames < 0 || i < frames) && !engine.quitRequested(); ++i) {
        engine.step(frame);
        taps.afterFrame(static_cast<double>(i + 1) * frame);
    }
    return engine.exitCode();
}

// Real time: each frame lasts as long as it took, until the window closes, `afterFrame` says
// stop, or --seconds pass; with a screenshot, the frame that reaches them is written out.
void RunInRealTime(Engine& engine, WindowBackend& backend, const CommandLine& options,
                   const std::function<bool()>& afterFrame) {
    const bool screenshot = !options.screenshot.empty();
    const double seconds = options.seconds.value_or(screenshot ? 3.0 : -1.0);
    auto last = Clock::now();
    double elapsed = 0;
    ScriptedTaps taps(options.taps);
    while (!engine.quitRequested()) {
        const auto start = Clock::now();
        const double dt =
            options.steadyClock ? 1.0 / options.fps : std::chrono::duration<double>(start - last).count();
        last = start;
        const bool lastFrame = seconds >= 0 && elapsed + dt >= seconds;
        if (lastFrame && screenshot) backend.renderer()->requestScreenshot(options.screenshot);
        engine.step(dt);
        elapsed += dt;
        if (!afterFrame() || lastFrame) break;
        taps.afterFrame(elapsed);
        Pace(start, backend.window().vsyncActive());
    }
}

// False, with the reason logged, when a screenshot was asked for and not written.
bool ScreenshotTaken(WindowBackend& backend, const CommandLine& options, const char* run) {
    if (options.screenshot.empty() || backend.renderer()->screenshotResult() == "ok") return true;
    if (backend.renderer()->screenshotResult().empty())
        Log::Error(std::string("the ") + run + " ended before the screenshot was taken");
    return false;
}

int RunWindow(Engine& engine, WindowBackend& backend, const CommandLine& options) {
    RunInRealTime(engine, backend, options, [] { return true; });
    if (!ScreenshotTaken(backend, options, "run")) return 1;
    return engine.exitCode();
}

vantorra::AutoplaySettings AutoplaySettingsOf(const CommandLine& options) {
    vantorra::AutoplaySettings settings;
    settings.mode = options.mode;
    settings.level = LaunchRequest::Current().level;
    settings.fps = options.fps;
    settings.acceptOffers = options.acceptOffers;
    settings.bus = options.bus;
    return settings;
}

int RunAutoplay(Engine& engine, const CommandLine& options) {
    const vantorra::AutoplayOutcome outcome =
        options.fromMenu ? vantorra::RunAutoplayFromMenu(engine, AutoplaySettingsOf(options), std::cout)
                         : vantorra::RunAutoplay(engine, AutoplaySettingsOf(options), std::cout);
    return outcome.completed ? 0 : 1;
}

// The autopilot plays in the window in real time, for a person to watch. --seconds ends the drive
// early (with --screenshot, whose default is 3 s, the frame that reaches it is written out); a
// drive ended early, or by closing the window, is unfinished and exits with code 0. --tap presses
// controls beside the autopilot (the camera button, to show another view).
int RunAutoplayInWindow(Engine& engine, WindowBackend& backend, const CommandLine& options) {
    // A screenshot at a moment after the level's end (its completion card) keeps the window
    // running past the drive's end, up to --seconds.
    const bool pictureAfterEnd = !options.screenshot.empty() && options.seconds.has_value();
    vantorra::AutoplayOutcome outcome;
    if (options.fromMenu) {
        vantorra::MenuThenDrive run(AutoplaySettingsOf(options), std::cout);
        RunInRealTime(engine, backend, options,
                      [&run, pictureAfterEnd] { return run.afterFrame() || pictureAfterEnd; });
        outcome = run.finish(vantorra::AutoplayDrive::EarlyEnd::Unfinished);
    } else {
        vantorra::AutoplayDrive drive(AutoplaySettingsOf(options), std::cout);
        RunInRealTime(engine, backend, options,
                      [&drive, pictureAfterEnd] { return drive.afterFrame() || pictureAfterEnd; });
        outcome = drive.finish(vantorra::AutoplayDrive::EarlyEnd::Unfinished);
    }
    if (!ScreenshotTaken(backend, options, "drive")) return 1;
    return outcome.failed ? 1 : 0;
}

// Why a mode number cannot be played: the modes there are, and what was wrong with their table.
std::string NoSuchMode(int mode) {
    using vantorra::ModeTable;
    const std::string modes = ModeTable::Describe();
    std::string text = "there is no mode " + std::to_string(mode) + " (" +
                       (modes.empty() ? std::string("the mode table lists none") : modes) + ")";
    if (!ModeTable::Problems().empty()) text += "; " + ModeTable::Problems().front();
    return text;
}

// Checks the content and prints its findings. The checks run in a data folder of their own, so the
// player's records stay as they are, unless --data-dir names one (its cached navigation meshes are
// used then).
int RunValidation(const CommandLine& options) {
    const std::string content = options.contentDir.empty() ? VT_DEFAULT_CONTENT_DIR : options.contentDir;
    std::string data = options.dataDir;
    if (data.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantorra-validate-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            Log::Error("--validate: no temporary data folder can be made");
            return vantorra::validation::kContentUnreadable;
        }
        data = pattern;
    }
    const int status = vantorra::validation::ValidateContent(content, data, std::cout);
    std::error_code ignored;
    if (options.dataDir.empty()) std::filesystem::remove_all(data, ignored);
    return status;
}

} // namespace

int StartScene(const CommandLine& options) {
    if (options.scene) return *options.scene;
    if (options.fromMenu) return 0;
    const vantorra::ModeInfo* mode = vantorra::ModeTable::Find(options.mode);
    return mode ? mode->scene : 0;
}

namespace {

// The mode of --mode when it has the level of --level; else null, with the reason.
const vantorra::ModeInfo* LaunchableMode(int mode, int level, std::string& error) {
    using namespace vantorra;
    const ModeInfo* info = ModeTable::Find(mode);
    if (!info) {
        error = NoSuchMode(mode);
        return nullptr;
    }
    if (!info->HasLevel(level)) {
        error = "mode " + std::to_string(mode) + " has levels 1 to " + std::to_string(info->levels) +
                ", not " + std::to_string(level);
        return nullptr;
    }
    return info;
}

void UnlockLevel(vantorra::SaveData& progress, vantorra::Mode mode, int level) {
    std::vector<int>& list = *progress.UnlockedLevelsOf(mode);
    if (std::find(list.begin(), list.end(), level) == list.end()) {
        list.push_back(level);
        std::sort(list.begin(), list.end());
    }
}

} // namespace

bool PrepareMenuLaunch(int mode, int level, std::string& error) {
    using namespace vantorra;
    const ModeInfo* info = LaunchableMode(mode, level, error);
    if (!info) return false;
    if (!GameManager::Instance().Initialized || !SaveData::Instance) StartUpProgress();
    SaveData& progress = *SaveData::Instance;
    // Level 1 of every mode is unlocked by the menu's first run.
    if (level > 1 || !progress.FirstStart) UnlockLevel(progress, info->mode, level);
    if (info->HasOpponent()) progress.OpenMultiMode = true;
    EG_SaveLoad::SaveProgress();
    return true;
}

bool PrepareLevelLaunch(int mode, int level, std::string& error) {
    using namespace vantorra;
    const ModeInfo* info = LaunchableMode(mode, level, error);
    if (!info) return false;
    if (!GameManager::Instance().Initialized || !SaveData::Instance) StartUpProgress();
    GameManager::Instance().CurrentModeSelected = mode;

    SaveData& progress = *SaveData::Instance;
    progress.LastSelectedLevelOf(info->mode) = level;
    UnlockLevel(progress, info->mode, level);
    EG_SaveLoad::SaveProgress();

    // The stored bus when the player owns it (its "PlayerLock" key is 1; bus 0 always is), else bus 0.
    const int stored = Preferences::GetInt(PreferenceKeys::SelectedPlayer);
    const bool owns = stored == 0 || Preferences::GetInt(PreferenceKeys::PlayerLock(stored)) == 1;
    Preferences::SetInt(PreferenceKeys::SelectedPlayer, owns ? stored : 0);
    return true;
}

bool DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

int RunGame(const CommandLine& options) {
    const ScopedPrintThreshold terminal(options.verbose ? LogLevel::Info : LogLevel::Warning);
    Services::InstallLocal();
    if (options.validate) return RunValidation(options);
    vantorra::EG_SaveLoad::ResetHealth();
    std::string error;
    std::string dataDir = ResolveDataFolder(options.dataDir, error);
    if (dataDir.empty() || !FolderIsWritable(dataDir, error) ||
        !ScreenshotTargetUsable(options.screenshot, error)) {
        Log::Error(error);
        return 2;
    }
    DataFolderLock folderLock;
    if (!folderLock.acquire(dataDir, error)) {
        Log::Error(error);
        return 2;
    }
    const LogFile logFile(dataDir);
    const bool screenshot = !options.screenshot.empty();
    if (screenshot && options.headless) {
        Log::Error("--screenshot draws in the window and cannot be combined with --headless");
        return 2;
    }

    // The window comes first: the engine is told whether it runs headless when it is created.
    WindowBackend backend;
    bool windowed = false;
    if (!options.headless) {
        WindowSettings settings;
        settings.width = options.width;
        settings.height = options.height;
        settings.fullScreen = options.fullScreen;
        if (!DisplayAvailable())
            error = "no display is set";
        else
            windowed = backend.open(settings, error);
        if (!windowed && screenshot) {
            Log::Error("--screenshot needs a window: " + error);
            return 2;
        }
        if (!windowed) Log::Warning("no window (" + error + "); running headless");
    }

    EngineOptions engineOptions;
    if (!options.contentDir.empty()) engineOptions.contentDir = options.contentDir;
    engineOptions.dataDir = dataDir;
    engineOptions.headless = !windowed;
    if (!windowed) Screen::Reset();
    Engine engine(engineOptions);
    Log::Info(VersionLine() + ", content from '" + engineOptions.contentDir + "'");
    if (options.seed) Random::Seed(*options.seed);
    if (windowed && !backend.attach(engine, error)) {
        Log::Error("the window cannot draw: " + error);
        return 2;
    }
    if (UISystem* ui = UISystem::Current(); ui && options.noInterface) ui->setHidden(true);
    LaunchRequest::Current() = {options.mode, options.mode ? std::max(1, options.level) : options.level};
    if (options.mode) {
        const bool prepared = options.fromMenu
                                  ? PrepareMenuLaunch(options.mode, LaunchRequest::Current().level, error)
                                  : PrepareLevelLaunch(options.mode, LaunchRequest::Current().level, error);
        if (!prepared) {
            Log::Error("--mode/--level: " + error);
            return 2;
        }
    }

    // The autopilot plays with the top traffic and pedestrian budgets on every machine.
    if (options.autoplay) vantorra::QualitySettingScript::ForceForRun(3);
    const int scene = StartScene(options);
    if (!engine.scenes().loadNow(scene) && !SceneManager::GetActiveScene().isValid()) {
        Log::Error("the game cannot start: scene " + std::to_string(scene) + " did not load");
        return 2;
    }
    const int status = options.autoplay ? (windowed ? RunAutoplayInWindow(engine, backend, options)
                                                    : RunAutoplay(engine, options))
                       : windowed       ? RunWindow(engine, backend, options)
                                        : RunHeadless(engine, options);
    // A run that lost progress does not end as a success, however the rest went.
    if (vantorra::EG_SaveLoad::Health().failed) {
        Log::Error("the progress of this run could not be saved in '" + dataDir + "'");
        return 2;
    }
    return status;
}

} // namespace vt
