#pragma once

#include "engine/platform/sdl_window.h"

#include <map>
#include <memory>
#include <string>

union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace vt {

class Engine;
namespace gl {
class GlRenderSystem;
}

// The window mode's platform: the SDL window with its GL context, the renderer that draws into it,
// the events that become the engine's input (the mouse acting as one finger, keys, game
// controllers) and the sound device. Headless runs never create one, so they never touch SDL's
// video, GL or audio.
//
// Open the window first, then create the engine, then attach; destroy the engine before this.
class WindowBackend {
public:
    WindowBackend();
    ~WindowBackend();
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    // The backend attached to the running engine, if any.
    static WindowBackend* Active();

    bool open(const WindowSettings& settings, std::string& error);
    // Adds the renderer and the sound device to the engine. False when the renderer cannot start.
    bool attach(Engine& engine, std::string& error);

    // Turns the events SDL queued into input; a closed window ends the run. Called at the start of
    // every frame's input phase.
    void pumpEvents();

    SdlWindow& window() { return window_; }
    gl::GlRenderSystem* renderer() const { return renderer_; }
    int gamepadCount() const { return static_cast<int>(gamepads_.size()); }
    bool audioOpen() const { return audioOpen_; }

private:
    void handle(const SDL_Event& event);
    void syncScreen();
    void openGamepad(int deviceIndex);
    void closeGamepad(int instanceId);
    void openAudio();
    void closeAudio();

    SdlWindow window_;
    Engine* engine_ = nullptr;
    gl::GlRenderSystem* renderer_ = nullptr;
    std::map<int, SDL_GameController*> gamepads_;
    bool controllerSystem_ = false;
    bool sound_ = true;
    bool audioOpen_ = false;
    int screenWidth_ = 0, screenHeight_ = 0; // the size last given to Screen
    float renderScale_ = 1;
    bool keepAwake_ = false;
    WindowBackend* previous_ = nullptr;
};

} // namespace vt
