#pragma once

#include "engine/render/ColorRect.h"

namespace engine {

/// The thin mark along a list's edge that shows which share of the content is in view.
class ScrollBar : public ColorRect {
public:
    ScrollBar();

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setAutoHide(bool autoHide);
    bool isAutoHiding() const { return autoHide_; }

    /// `offset` is how far the content of that length has scrolled in the view.
    void place(Size view, bool vertical, float contentLength, float offset);
    /// Shows a bar that hides by itself for a moment.
    void flash();

private:
    bool enabled_ = true;
    bool autoHide_ = true;
    bool needed_ = false;
};

}  // namespace engine
