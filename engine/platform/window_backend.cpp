/*
 * Connects an SDL window to a running engine. attach() adds the renderer and makes this backend
 * the active one; from then on the event system at the end asks it in each input phase to empty
 * SDL's queue. Events go through handle() into InputFeed as pointer, key, text and axis input,
 * with controller buttons treated as axes too. After the queue is empty, syncScreen() reconciles
 * the window's pixel size with the size the game sees in Screen.
 */
#include "engine/platform/window_backend.h"

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/gl/gl_render_system.h"
#include "engine/input/gamepad_names.h"
#include "engine/input/input_feed.h"
#include "engine/platform/sdl_keys.h"
#include "engine/render/screen.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace vt {
namespace {

// The backend whose events are pumped. attach() sets it and the destructor puts the previous one
// back.
WindowBackend* activeBackend = nullptr;

struct PadControl {
    SDL_GameControllerButton button;
    const char* name;
};
// Used for translating button events and for clearing the buttons when the last controller leaves,
// so a button added here is covered by both. Buttons not listed are ignored.
constexpr PadControl kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, "A"},
    {SDL_CONTROLLER_BUTTON_B, "B"},
    {SDL_CONTROLLER_BUTTON_X, "X"},
    {SDL_CONTROLLER_BUTTON_Y, "Y"},
    {SDL_CONTROLLER_BUTTON_BACK, "Back"},
    {SDL_CONTROLLER_BUTTON_START, "Start"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "LeftStick"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "RightStick"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "LeftShoulder"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "RightShoulder"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "DPadUp"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "DPadDown"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "DPadLeft"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "DPadRight"},
};

const char* ButtonName(Uint8 button) {
    for (const PadControl& c : kButtons)
        if (c.button == button) return c.name;
    return nullptr;
}

// Sticks report up as negative; the engine's axes have up positive.
void FeedPadAxis(Uint8 axis, Sint16 raw) {
    // The raw range is lopsided: -32768 / 32767 is slightly below -1, hence the lower bound.
    const float v = std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        InputFeed::SetAxis(gamepad::AxisName("LeftX"), v);
        break;
    case SDL_CONTROLLER_AXIS_LEFTY:
        InputFeed::SetAxis(gamepad::AxisName("LeftY"), -v);
        break;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        InputFeed::SetAxis(gamepad::AxisName("RightX"), v);
        break;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        InputFeed::SetAxis(gamepad::AxisName("RightY"), -v);
        break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        InputFeed::SetAxis(gamepad::AxisName("LeftTrigger"), std::max(0.0f, v));
        break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        InputFeed::SetAxis(gamepad::AxisName("RightTrigger"), std::max(0.0f, v));
        break;
    default:
        break;
    }
}

} // namespace

WindowBackend::WindowBackend() = default;

WindowBackend::~WindowBackend() {
    // Controllers have to be closed while their SDL subsystem is still running, so they go before
    // SDL_QuitSubSystem.
    for (auto& [id, pad] : gamepads_)
        SDL_GameControllerClose(pad);
    gamepads_.clear();
    if (controllerSystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    closeAudio();
    if (activeBackend == this) activeBackend = previous_;
    window_.close();
}

WindowBackend* WindowBackend::Active() {
    return activeBackend;
}

bool WindowBackend::open(const WindowSettings& settings, std::string& error) {
    if (!window_.open(settings, error)) return false;
    sound_ = settings.sound;
    // Controllers are optional: a failure here is logged and the window still counts as open. The
    // flag also keeps the destructor from quitting a subsystem that never started.
    controllerSystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllerSystem_)
        Log::Warning(std::string("game controllers are not available: ") + SDL_GetError());
    return true;
}

bool WindowBackend::attach(Engine& engine, std::string& error) {
    if (!window_.isOpen()) {
        error = "the window is not open";
        return false;
    }
    engine_ = &engine;
    // The callback keeps a pointer to this backend, which is why the engine must be destroyed
    // first.
    auto& renderer =
        engine.addSystem<gl::GlRenderSystem>("GlRenderSystem", engine, [this] { window_.swapBuffers(); });
    // Leaving here keeps activeBackend unchanged, so a backend whose renderer failed is not
    // pumped.
    if (!renderer.ready()) {
        error = renderer.error();
        return false;
    }
    renderer_ = &renderer;
    previous_ = activeBackend;
    activeBackend = this;
    InputFeed::SetPointerEmulatesTouch(true);
    // SDL sends SDL_TEXTINPUT events only while text input is on.
    SDL_StartTextInput();
    // Runs after renderer_ is set, so that the renderer and Screen both know the window's size
    // before the first frame.
    syncScreen();
    openAudio();
    Log::Info("window open: " + window_.glDescription() + (window_.vsyncActive() ? ", vsync" : ""));
    return true;
}

void WindowBackend::openAudio() {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio || !sound_) return;
    // Without a sound device the engine's null device keeps time and the game goes on silently
    // (the audio system says so in the log).
    audioOpen_ = audio->UseBackend(std::make_unique<SdlMixerBackend>());
}

void WindowBackend::closeAudio() {
    // Only the flag is reset: openAudio() handed the mixer object over to the audio system as a
    // unique_ptr.
    audioOpen_ = false;
}

void WindowBackend::syncScreen() {
    const int w = window_.drawableWidth(), h = window_.drawableHeight();
    // With no drawable area the last sizes stay in force, so neither Screen nor the renderer is
    // given a zero size.
    if (w <= 0 || h <= 0) return;
    Screen::State& s = Screen::state();
    // A size the game set since the last frame is a resolution request: it becomes the scale at
    // which frames are drawn, and the window keeps its size.
    if (screenWidth_ > 0 && (s.width != screenWidth_ || s.height != screenHeight_) && s.nativeWidth > 0)
        renderScale_ =
            std::clamp(static_cast<float>(s.width) / static_cast<float>(s.nativeWidth), 0.25f, 1.0f);
    s.nativeWidth = w;
    s.nativeHeight = h;
    // The scale outlives window resizes: at 0.5, a window that grows from 1280x720 to 1920x1080
    // moves Screen from 640x360 to 960x540.
    s.width = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * renderScale_)));
    s.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * renderScale_)));
    // Remembered so that the next call can tell a size set by the game from the one written here.
    screenWidth_ = s.width;
    screenHeight_ = s.height;
    if (renderer_) renderer_->setWindowSize(w, h);
}

void WindowBackend::openGamepad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // SDL counts repeated opens of one controller, so the extra open is closed again and the entry
    // in the map keeps its own.
    if (gamepads_.count(id)) {
        SDL_GameControllerClose(pad);
        return;
    }
    gamepads_[id] = pad;
    InputFeed::SetAxis(gamepad::kConnected, 1);
    const char* name = SDL_GameControllerName(pad);
    Log::Info(std::string("game controller connected: ") + (name ? name : "unnamed"));
}

void WindowBackend::closeGamepad(int instanceId) {
    auto it = gamepads_.find(instanceId);
    if (it == gamepads_.end()) return;
    SDL_GameControllerClose(it->second);
    gamepads_.erase(it);
    // All controllers feed the same axes, so these are cleared only once the last controller has
    // gone.
    if (!gamepads_.empty()) return;
    InputFeed::ClearAxis(gamepad::kConnected);
    for (const char* axis : {"LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"})
        InputFeed::ClearAxis(gamepad::AxisName(axis));
    for (const PadControl& c : kButtons)
        InputFeed::ClearAxis(gamepad::AxisName(c.name));
}

void WindowBackend::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event);
    syncScreen();
    // The game keeps the display awake while it plays.
    const bool awake = Screen::sleepTimeout() == Screen::NeverSleep;
    // SDL is called only when the wish changes, not every frame.
    if (awake != keepAwake_) {
        keepAwake_ = awake;
        if (awake)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
}

void WindowBackend::handle(const SDL_Event& e) {
    // The 1x1 default stands in when there is no window to measure.
    int ww = 1, wh = 1;
    if (window_.handle()) SDL_GetWindowSize(window_.handle(), &ww, &wh);
    // Window points to screen pixels, origin at the bottom-left.
    auto toScreen = [&](int x, int y) {
        // The half added to x and y aims at the middle of a window point, and y is flipped. With a
        // 1280x720 window and a 640x360 Screen, point (0, 0) becomes (0.25, 359.75).
        const float sx = static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, ww));
        const float sy = static_cast<float>(Screen::height()) / static_cast<float>(std::max(1, wh));
        return glm::vec2((static_cast<float>(x) + 0.5f) * sx,
                         static_cast<float>(Screen::height()) - (static_cast<float>(y) + 0.5f) * sy);
    };
    switch (e.type) {
    case SDL_QUIT:
        Application::Quit(0);
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE)
            Application::Quit(0);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Keys let go while another window has the focus send no release here, so they would
            // seem held down. The connected mark is then set again, because the controllers are
            // still there.
            InputFeed::ReleaseAll();
            if (!gamepads_.empty()) InputFeed::SetAxis(gamepad::kConnected, 1);
        }
        break;
    case SDL_MOUSEMOTION:
        // SDL_TOUCH_MOUSEID marks mouse events that SDL derives from touches; they are left out
        // here and for the buttons below.
        if (e.motion.which != SDL_TOUCH_MOUSEID) InputFeed::PointerMoved(toScreen(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        // SDL numbers the buttons left 1, middle 2, right 3, while the engine gets left 0, right
        // 1, middle 2. Other buttons are dropped.
        const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                           : e.button.button == SDL_BUTTON_RIGHT  ? 1
                           : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                  : -1;
        if (button < 0) break;
        // The position goes first, so the press or release happens where the event took place.
        InputFeed::PointerMoved(toScreen(e.button.x, e.button.y));
        InputFeed::PointerButton(button, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    }
    case SDL_MOUSEWHEEL:
        InputFeed::Scrolled({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat must not look like new presses. Repeated characters still arrive through
        // SDL_TEXTINPUT.
        if (e.key.repeat) break;
        const KeyCode key = KeyFromSdl(e.key.keysym.sym);
        if (key != KeyCode::None) InputFeed::Key(key, e.type == SDL_KEYDOWN);
        break;
    }
    case SDL_TEXTINPUT:
        InputFeed::TextTyped(e.text.text);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // For an added device `which` is a device index; for a removed one it is the instance id,
        // the key of gamepads_.
        openGamepad(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        closeGamepad(e.cdevice.which);
        break;
    case SDL_CONTROLLERAXISMOTION:
        FeedPadAxis(e.caxis.axis, e.caxis.value);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const char* name = ButtonName(e.cbutton.button))
            InputFeed::SetAxis(gamepad::AxisName(name), e.type == SDL_CONTROLLERBUTTONDOWN ? 1.0f : 0.0f);
        break;
    default:
        break;
    }
}

namespace {

// First in every frame: the window's events become this frame's input.
class PlatformEventSystem : public EngineSystem {
public:
    explicit PlatformEventSystem(Engine&) {}
    void input() override {
        // Without an attached backend, as in a headless run, this does nothing.
        if (WindowBackend* backend = WindowBackend::Active()) backend->pumpEvents();
    }
};

} // namespace

VT_REGISTER_SYSTEM(PlatformEventSystem)

} // namespace vt
