#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine {

class Window;

struct ViewSettings {
    std::string title;
    Size size{1280, 720};
    /// Window pixels to each unit of `size`; less when the display is too small.
    float zoom = 1;
};

/// How the design size meets a view of another shape.
enum class DesignFit {
    FixedWidth,  ///< The visible height follows the view's shape.
    ShowAll,     ///< The visible area is the design size.
};

/// The view onto the running scene. It is a window only where the host asks for one: under tests and
/// tools it draws nothing but snapshots. A window that changes shape later is letterboxed.
class Display {
public:
    Display();
    ~Display();

    bool hasView() const { return view_.has_value(); }
    /// False, with one log line, when a window is wanted and there is no display or no OpenGL ES 2.
    bool openView(const ViewSettings& settings);
    /// Sets the director's visible size.
    void setDesignSize(Size size, DesignFit fit);
    /// Frames a second and draw calls, in a corner of the window.
    void setStatsVisible(bool visible) { statsVisible_ = visible; }
    /// The least time between two drawn frames. Game time is not affected.
    void setFrameInterval(float seconds) { frameInterval_ = seconds; }
    float frameInterval() const { return frameInterval_; }

    /// The system's clipboard, or one of this process alone without a window.
    std::string clipboardText() const;
    void setClipboardText(const std::string& text);

    // --- For hosts and tools

    /// Both apply to the next `openView`.
    void setWindowed(bool windowed) { windowed_ = windowed; }
    void setContextAttributes(const ContextAttributes& attributes) { attributes_ = attributes; }
    /// Null without a window.
    Window* window() const { return windowed_ ? window_.get() : nullptr; }
    /// Makes sure of a drawing context, a hidden one if need be.
    bool ensureContext();
    /// Replaces the drawing context, as after its loss, and announces that.
    void recreateContext();
    void closeView();

    /// Draws the running scene into the window.
    void present();
    /// The running scene as it would be drawn now; nothing when no drawing context can be had.
    std::optional<Image> snapshot(float pixelsPerPoint = 1);
    /// Of the last frame presented.
    int drawCalls() const { return renderer_.drawCalls(); }
    /// Where the visible area lies in the window.
    Viewport viewport() const;

private:
    class Stats;

    std::optional<ViewSettings> view_;
    ContextAttributes attributes_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Stats> stats_;
    Renderer renderer_;
    std::string clipboard_;
    float frameInterval_ = kTickSeconds;
    bool windowed_ = false;
    bool statsVisible_ = false;
};

/// Never destroyed.
Display& display();

}  // namespace engine
