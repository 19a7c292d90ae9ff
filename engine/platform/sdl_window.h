#pragma once

#include <string>

struct SDL_Window;

namespace vt {

struct WindowSettings {
    std::string title = "Vantorra";
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    bool vsync = true;
    bool resizable = true;
    bool sound = true; // open the sound device along with the window
};

// The game's window and its OpenGL 3.3 core context. Opening it initialises SDL's video part;
// closing it (or destroying the object) shuts that down again.
class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False with the reason in `error` when no display or no suitable GL context is available.
    bool open(const WindowSettings& settings, std::string& error);
    void close();
    bool isOpen() const { return window_ != nullptr; }

    void swapBuffers();
    // The size of the drawable surface in pixels (differs from the window size on scaled displays).
    int drawableWidth() const;
    int drawableHeight() const;
    void resize(int width, int height, bool fullScreen);
    bool vsyncActive() const { return vsync_; }
    SDL_Window* handle() const { return window_; }
    const std::string& glDescription() const { return glDescription_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoInitialised_ = false;
    bool vsync_ = false;
    std::string glDescription_;
};

} // namespace vt
