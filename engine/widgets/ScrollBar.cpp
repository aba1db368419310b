/*
 * Turns a list's scroll state into the length and place of a bar. Whether it shows at all is a
 * matter of visibility, which needs both enabled_ and needed_; hiding by itself only changes the
 * opacity.
 */
#include "engine/widgets/ScrollBar.h"

#include <algorithm>

#include "engine/scene/Actions.h"

namespace engine {
namespace {

constexpr float kThickness = 5;
constexpr float kInset = 4;
constexpr float kMinLength = 28;
constexpr std::uint8_t kOpacity = 150;
constexpr float kLingerSeconds = 0.6f;
constexpr float kFadeSeconds = 0.3f;
constexpr Color kPaleBlue{170, 200, 240};

}  // namespace

ScrollBar::ScrollBar() {
    setColor(kPaleBlue);
    setOpacity(0);
}

void ScrollBar::setEnabled(bool enabled) {
    enabled_ = enabled;
    setVisible(enabled_ && needed_);
}

void ScrollBar::setAutoHide(bool autoHide) {
    autoHide_ = autoHide;
    stopAllActions();
    setOpacity(autoHide ? 0 : kOpacity);
}

void ScrollBar::place(Size view, bool vertical, float contentLength, float offset) {
    const float viewLength = vertical ? view.height : view.width;
    needed_ = contentLength > viewLength;
    setVisible(enabled_ && needed_);
    // Past this line the content is longer than the view, so the division below is never by zero.
    if (!needed_) return;

    const float track = viewLength - 2 * kInset;
    // A view of 200 on content of 800 has a track of 192 and a length of 48; at offset 300 the
    // start is 4 + 144 * 0.5 = 76.
    const float length = std::max(track * viewLength / contentLength, kMinLength);
    const float start =
        kInset + (track - length) * std::clamp(offset / (contentLength - viewLength), 0.0f, 1.0f);
    if (vertical) {
        setSize({kThickness, length});
        setPosition({view.width - kInset - kThickness, view.height - start - length});
    } else {
        setSize({length, kThickness});
        setPosition({start, kInset});
    }
}

void ScrollBar::flash() {
    if (!autoHide_ || !isVisible()) return;
    // An earlier fade would go on dimming the bar.
    stopAllActions();
    setOpacity(kOpacity);
    run(act::sequence(act::wait(kLingerSeconds), act::fadeOut(kFadeSeconds)));
}

}  // namespace engine
