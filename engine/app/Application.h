#pragma once

namespace engine {

/// Bits of each buffer of a drawing context.
struct ContextAttributes {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 0;
    int depthBits = 0;
    int stencilBits = 0;
};

/// The game's side of the life cycle. The frame loop calls these on the main thread.
class Application {
public:
    virtual ~Application() = default;

    /// Asked once, before there is a view.
    virtual ContextAttributes contextAttributes() const = 0;
    /// Opens the view (see Display) and starts the game; false ends the program.
    virtual bool onLaunch() = 0;
    /// These two alternate. They suspend and resume the director themselves.
    virtual void onEnterBackground() = 0;
    virtual void onEnterForeground() = 0;
};

}  // namespace engine
