#include "app/game_app.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/io/data_folder.h"

#include <cstdlib>

namespace vt {

bool DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

int RunGame(const CommandLine& options) {
    std::string error;
    std::string dataDir = ResolveDataFolder(options.dataDir, error);
    if (dataDir.empty()) {
        Log::Error(error);
        return 2;
    }
    bool headless = options.headless || !DisplayAvailable();
    if (!headless) {
        Log::Warning("the window is not available in this build yet; running headless");
        headless = true;
    }

    EngineOptions engineOptions;
    if (!options.contentDir.empty()) engineOptions.contentDir = options.contentDir;
    engineOptions.dataDir = dataDir;
    engineOptions.headless = headless;
    Engine engine(engineOptions);
    if (options.seed) Random::Seed(*options.seed);

    if (!engine.scenes().loadNow(options.scene) && !SceneManager::GetActiveScene().isValid()) {
        Log::Error("the game cannot start: scene " + std::to_string(options.scene) + " did not load");
        return 2;
    }

    const double frame = 1.0 / options.fps;
    const long long frames =
        options.seconds ? static_cast<long long>(*options.seconds * options.fps + 0.5) : -1;
    for (long long i = 0; (frames < 0 || i < frames) && !engine.quitRequested(); ++i)
        engine.step(frame);
    return engine.exitCode();
}

} // namespace vt
