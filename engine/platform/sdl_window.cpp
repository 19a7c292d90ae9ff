/*
 * Opens and closes an SDL window with an OpenGL 3.3 core context. Opening goes through the video
 * system, the window, the context and a version check, and a failure after the video start goes
 * through close(), so no half-open window remains. The other calls use the window handle, and
 * those that need a window do nothing or report 0 without one.
 */
#include "engine/platform/sdl_window.h"

#include "engine/gl/gl_api.h"

#include <SDL.h>

namespace vt {

SdlWindow::~SdlWindow() {
    close();
}

bool SdlWindow::open(const WindowSettings& settings, std::string& error) {
    // Lets open() be called again: an earlier window and context go first.
    close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    videoInitialised_ = true;
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.width, settings.height, flags);
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // The query needs a current context. It returns ten times the major version plus the minor
    // one, so 33 means 3.3 and 46 means 4.6.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is not available (found " + std::to_string(epoxy_gl_version()) + ")";
        close();
        return false;
    }
    // SDL returns 0 on success, so vsync_ is true only when vsync was asked for and the driver
    // accepted it.
    vsync_ = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!settings.vsync) SDL_GL_SetSwapInterval(0);
    glDescription_ = std::string(reinterpret_cast<const char*>(glGetString(GL_RENDERER))) + ", OpenGL " +
                     reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return true;
}

void SdlWindow::close() {
    // The context goes before the window it was made for. Nulling both pointers makes a repeated
    // close() harmless.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    // SDL's video part stays up for the rest of the process once started: shutting it down unloads
    // the GL driver, which makes reopening a window slow and leaves the driver's last allocations
    // unattributable for leak checkers.
    videoInitialised_ = false;
}

void SdlWindow::swapBuffers() {
    if (window_) SDL_GL_SwapWindow(window_);
}

int SdlWindow::drawableWidth() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int SdlWindow::drawableHeight() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void SdlWindow::resize(int width, int height, bool fullScreen) {
    if (!window_) return;
    SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // The desktop mode of full screen uses the desktop's size, so width and height matter only in
    // windowed mode.
    if (!fullScreen) SDL_SetWindowSize(window_, width, height);
}

} // namespace vt
