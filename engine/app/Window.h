#pragma once

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Geometry.h"

struct SDL_Window;

namespace engine {

struct ViewSettings;

/// A window of the desktop, or a hidden stand-in for one, with its OpenGL ES 2 context.
class Window {
public:
    /// Both return null, after one log line, when there is no display or no OpenGL ES 2.
    static std::unique_ptr<Window> open(const ViewSettings& settings, const ContextAttributes& attributes);
    /// Needs no display.
    static std::unique_ptr<Window> openHidden();
    /// Shows the words in a box of the system's own until the person closes it. Nothing happens
    /// without a display, or with one that is off the screen.
    static void alert(const std::string& title, const std::string& text);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    Size pixelSize() const;
    /// From the mouse's coordinates to pixels from the bottom left.
    Vec2 toPixels(Vec2 mouse) const;
    void swapBuffers();
    /// Replaces the context; everything made in the old one is lost.
    bool recreateContext();

private:
    Window() = default;
    bool create(const char* title, Size size, unsigned flags);
    void destroyContext();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace engine
