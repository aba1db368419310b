/*
 * Holds the window through which the running scene is seen, and fits the director's design size
 * into its pixels. Opening a view records its settings, but creates a window only in windowed
 * mode; otherwise a hidden one is made on demand, just for its drawing context. Presenting a frame
 * works out the viewport, draws the scene and then the statistics through the same renderer, and
 * swaps the buffers.
 */
#include "engine/app/Display.h"

#include <SDL.h>
#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "engine/app/Window.h"
#include "engine/input/EventHub.h"
#include "engine/render/Program.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/detail/Gl.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

namespace engine {
namespace {

constexpr ColorF kBackground{0, 0, 0, 1};

}  // namespace

/// The line of frame statistics, renewed once a second.
class Display::Stats {
public:
    Stats() : label_(Label::create("", {.fontSize = 18, .outlineWidth = 1})) {
        label_->setAnchor({0, 0});
        label_->setGlobalZOrder(INFINITY);
    }

    void render(Renderer& renderer) {
        ++frames_;
        const double seconds = clock::monotonicSeconds() - since_;
        if (seconds >= 1) {
            // Divides by the time that really passed, not by one second: 61 frames in 1.02 s show
            // as 59.8.
            label_->setText(
                fmt::format("{:.1f} frames/s, {} draw calls", frames_ / seconds, renderer.drawCalls()));
            since_ += seconds;
            frames_ = 0;
        }
        label_->render(renderer, {});
    }

private:
    Ptr<Label> label_;
    double since_ = clock::monotonicSeconds();
    int frames_ = 0;
};

Display::Display() = default;
Display::~Display() = default;

bool Display::openView(const ViewSettings& settings) {
    // The old view goes first and the new one is recorded last, so a failed call leaves no view at
    // all.
    closeView();
    if (windowed_) {
        window_ = Window::open(settings, attributes_);
        if (!window_) return false;
    }
    view_ = settings;
    return true;
}

void Display::closeView() {
    stats_.reset();
    window_.reset();
    view_.reset();
}

void Display::setDesignSize(Size size, DesignFit fit) {
    if (view_ && fit == DesignFit::FixedWidth) {
        // Keeps the width and takes the shape from the view's settings: a design 1280 wide in a
        // view of 1600 by 1000 becomes 800 high.
        size.height = std::round(size.width * view_->size.height / view_->size.width);
    }
    director().setVisibleSize(size);
}

std::string Display::clipboardText() const {
    if (!window()) return clipboard_;
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void Display::setClipboardText(const std::string& text) {
    clipboard_ = text;
    if (window()) SDL_SetClipboardText(text.c_str());
}

bool Display::ensureContext() {
    if (!window_ && !windowed_) window_ = Window::openHidden();
    return gl::contextId() != 0;
}

void Display::recreateContext() {
    // Without a window there is nothing to replace, but the listeners are still told. If a new
    // context cannot be made, they are not.
    if (window_ && !window_->recreateContext()) return;
    events().emit(kRendererRecreatedEvent);
}

Viewport Display::viewport() const {
    const Size design = director().visibleSize();
    const Size surface = window() ? window_->pixelSize() : design;
    // The smaller ratio lets the whole design fit. For 1280 by 720 on a surface of 1600 by 1000
    // the ratios are 1.25 and 1.39, so 1600 by 900 pixels are shown, with bars of 50 below and
    // above.
    const float scale = std::min(surface.width / design.width, surface.height / design.height);
    const Size shown{std::round(design.width * scale), std::round(design.height * scale)};
    const Vec2 bars = (surface - shown).center();
    return {design, {{std::floor(bars.x), std::floor(bars.y)}, shown}};
}

void Display::present() {
    if (!window() || gl::contextId() == 0) return;
    const Viewport shown = viewport();
    if (shown.pixels.size() != window_->pixelSize()) {
        glClearColor(kBackground.r, kBackground.g, kBackground.b, kBackground.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    renderer_.begin(shown);
    director().render(renderer_);
    if (statsVisible_) {
        if (!stats_) stats_ = std::make_unique<Stats>();
        stats_->render(renderer_);
    }
    renderer_.finish(kBackground);
    window_->swapBuffers();
}

std::optional<Image> Display::snapshot(float pixelsPerPoint) {
    return renderToImage([](Renderer& renderer) { director().render(renderer); }, director().visibleSize(),
                         kBackground, pixelsPerPoint);
}

Display& display() {
    static auto* instance = new Display;
    return *instance;
}

}  // namespace engine
