// The last thing that the game shows.

#include <algorithm>

#include "Classes/platform/Tool.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventHub.h"
#include "engine/render/ColorRect.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

constexpr float kGlobalZOrder = 10000;
constexpr float kFadeSeconds = 0.3f;
// Counted from the end of the fade, so the game ends 1.8 seconds after the call with a fade-in and
// 1.5 seconds without.
constexpr float kStaySeconds = 1.5f;
constexpr float kFontSize = 64;
// Shares of the screen's height.
constexpr float kIconLevel = 0.75f;
constexpr float kIconMaxHeight = 0.35f;

// Returns the node in its own type, so that the caller can go on to set its opacity, scale or
// actions.
template <class T>
T* addOnTop(T* node, Vec2 position) {
    node->setPosition(position);
    node->setGlobalZOrder(kGlobalZOrder);
    director().runningScene()->addChild(node);
    return node;
}

}  // namespace

void Tool::showExitLayer(const std::string& icon, const std::string& circle, const std::string& text,
                         Color color, bool fadeIn, TextureKind textureKind) {
    // Leaves before the listeners are removed, so without a scene the input stays alive and no
    // exit is scheduled.
    if (!director().runningScene()) return;
    const Size screen = director().visibleSize();
    const ImageSource source = textureKind == TextureKind::File ? ImageSource::File : ImageSource::Frame;
    events().removeAllListeners();

    ColorRect* cover = addOnTop(ColorRect::create(color, screen), {});
    if (fadeIn) {
        cover->setOpacity(0);
        cover->run(act::fadeIn(kFadeSeconds));
    }
    // Not an action of the cover: a change of screen must not keep the game from ending.
    scheduler().scheduleOnce(&director(), "exitGame", (fadeIn ? kFadeSeconds : 0) + kStaySeconds, exitGame);

    // Stays 0 without a circle, which puts the text at the centre of the screen. A circle 200 high
    // reaches 100 from the centre and moves the text by 200, clear of its edge.
    float circleHeight = 0;
    if (!circle.empty()) {
        Sprite* spinner = addOnTop(Sprite::create(circle, source), screen.center());
        spinner->run(act::forever(act::rotateBy(1, 360)));
        circleHeight = spinner->size().height;
    }
    if (!icon.empty()) {
        Sprite* picture = addOnTop(Sprite::create(icon, source), screen.at(0.5f, kIconLevel));
        const float maxHeight = kIconMaxHeight * screen.height;
        // Only ever shrinks: on a screen 1000 high the limit is 350, so a picture of 700 gets the
        // scale 0.5 and one of 200 keeps 1.
        picture->setScale(maxHeight / std::max(maxHeight, picture->size().height));
    }
    if (!text.empty()) addOnTop(Label::create(text, "", kFontSize), screen.center() - Vec2{0, circleHeight});
}
