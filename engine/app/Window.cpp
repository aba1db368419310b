/*
 * Owns an SDL window together with its OpenGL ES 2 context. Both ways of opening start SDL's
 * video, set the context attributes and then create the window, in that order, because SDL reads
 * the attributes at creation. SDL counts the starts of its video, and each window gives its own
 * back when destroyed. The rendering side is told of every context made here and of its end, also
 * when one replaces another.
 */
#include "engine/app/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/app/Display.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/detail/Gl.h"

namespace engine {
namespace {

constexpr const char* kIconFile = "icon.png";
constexpr int kSmallestWidth = 320;
constexpr int kSmallestHeight = 180;
/// Of the display, which leaves room for the window's frame.
constexpr float kLargestShare = 0.92f;

bool startVideo() {
    // Must come before the video starts. It keeps SDL from installing its own handlers for SIGINT
    // and SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The click that brings the window to the front also counts as a click in the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    log("Cannot open the display: {}", SDL_GetError());
    return false;
}

bool isOffScreen() {
    // Call this only once the video has started: before that SDL returns null, from which no
    // string view may be made.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return driver == "offscreen" || driver == "dummy";
}

void requestContext(const ContextAttributes& attributes) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencilBits);
}

Size fittedToDisplay(Size wanted) {
    SDL_Rect usable;
    if (isOffScreen() || SDL_GetDisplayUsableBounds(0, &usable) != 0) return wanted;
    // For 1280 by 720 wanted and 1024 by 768 usable, the room is min(0.8, 1.07) = 0.8. Times 0.92
    // that is 0.736, so the window becomes about 942 by 530. The cap at 1 below means that a
    // window is not enlarged.
    const float room =
        std::min(static_cast<float>(usable.w) / wanted.width, static_cast<float>(usable.h) / wanted.height);
    return wanted * std::min(1.0f, room * kLargestShare);
}

void setIcon(SDL_Window* window) {
    const std::string path = files().find(kIconFile);
    if (SDL_Surface* icon = path.empty() ? nullptr : IMG_Load(path.c_str())) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

}  // namespace

std::unique_ptr<Window> Window::open(const ViewSettings& settings, const ContextAttributes& attributes) {
    if (!startVideo()) return nullptr;
    // Made before the checks that follow, so that each early return destroys it and thereby gives
    // back the video started above.
    std::unique_ptr<Window> window(new Window);
    // With no display SDL falls back on a driver that shows nothing, which only a request may excuse.
    if (isOffScreen() && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        log("Cannot open the display: neither X11 nor Wayland answers");
        return nullptr;
    }
    requestContext(attributes);
    const Size size = fittedToDisplay(settings.size * settings.zoom);
    if (!window->create(settings.title.c_str(), size, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI))
        return nullptr;
    SDL_SetWindowMinimumSize(window->window_, kSmallestWidth, kSmallestHeight);
    setIcon(window->window_);
    // SDL may start with text input already on. Here it stays off until something has the text
    // focus.
    SDL_StopTextInput();
    return window;
}

std::unique_ptr<Window> Window::openHidden() {
    // The override priority makes this win over a driver named in the environment too.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (!startVideo()) return nullptr;
    std::unique_ptr<Window> window(new Window);
    requestContext({});
    return window->create("", {1, 1}, SDL_WINDOW_HIDDEN) ? std::move(window) : nullptr;
}

void Window::alert(const std::string& title, const std::string& text) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    if (!isOffScreen()) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window::~Window() {
    destroyContext();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::create(const char* title, Size size, unsigned flags) {
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(std::lround(size.width)),
                               static_cast<int>(std::lround(size.height)), flags | SDL_WINDOW_OPENGL);
    // Serves for the first context as well, since there is then no old one to destroy.
    if (window_ && recreateContext()) return true;
    log("Cannot draw with OpenGL ES 2: {}", SDL_GetError());
    return false;
}

bool Window::recreateContext() {
    destroyContext();
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return false;
    gl::onContextCreated();
    // SDL makes a new context current as it creates it, so this and the next call act on the new
    // one.
    SDL_GL_SetSwapInterval(1);
    glDisable(GL_DITHER);
    return true;
}

void Window::destroyContext() {
    if (!context_) return;
    // Announced while the context still exists; after the deletion its objects could no longer be
    // released.
    gl::onContextDestroyed();
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
}

Size Window::pixelSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
}

Vec2 Window::toPixels(Vec2 mouse) const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    // The mouse counts from the top left in window units, which may be larger than pixels. In a
    // window of 800 by 600 with 1600 by 1200 pixels, the mouse at (200, 150) gives (400, 900).
    return pixelSize().at(mouse.x / static_cast<float>(std::max(width, 1)),
                          1 - mouse.y / static_cast<float>(std::max(height, 1)));
}

void Window::swapBuffers() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine
