/*
 * Shows progress by filling a share of the picture: a percentage held to 0..100 becomes a
 * fraction, so 75 fills 0.75.
 */
#include "engine/widgets/LoadingBar.h"

#include <algorithm>

#include "engine/render/Sprite.h"

namespace engine {

LoadingBar* LoadingBar::create(const std::string& name, ImageSource source, float percent) {
    auto* bar = make<LoadingBar>();
    bar->setImage(name, source);
    bar->setPercent(percent);
    return bar;
}

void LoadingBar::setPercent(float percent) {
    percent_ = std::clamp(percent, 0.0f, 100.0f);
    sprite()->setFill(percent_ / 100);
}

}  // namespace engine
