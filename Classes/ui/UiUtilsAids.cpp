/*
 * Covers a screen with a fading black sheet, outlines a node's bounds, and saves a node's picture
 * to a file. The cover and the outline are children found again by name, so repeated calls do not
 * pile them up. A capture renders at once, but compresses and writes on a worker.
 */
#include <fmt/core.h>

#include "Classes/ui/UiUtils.h"
#include "engine/core/TaskPool.h"
#include "engine/io/Files.h"
#include "engine/render/ColorRect.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shapes.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr const char* kTransitionName = "transition_fade_in";
constexpr float kTransitionZ = 10000;
constexpr float kTransitionSeconds = 0.3f;
constexpr const char* kOutlineName = "dnForTest";
constexpr float kOutlineZ = 10;

void saveUnderFreeName(const Image& image) {
    // Counts up from 1 to the first unused name, so earlier pictures stay. The number is padded to
    // three digits, and 1000 simply becomes four.
    for (int number = 1;; ++number) {
        const std::string path = fmt::format("{}test{:03}.png", files().writableDirectory(), number);
        if (files().exists(path)) continue;
        image.savePng(path);
        return;
    }
}

}  // namespace

void UiUtils::showTransition(Node* node) {
    // The cover removes itself after the fade, so finding one means that a fade is still running.
    if (node->findChild(kTransitionName)) return;
    const Size screen = director().visibleSize();
    ColorRect* cover = ColorRect::create(colors::kBlack, screen);
    cover->setName(kTransitionName);
    cover->setAnchor({0.5f, 0.5f});
    // A child's position is in its parent's space, so the screen's centre is converted first.
    cover->setPosition(node->toLocal(screen.center()));
    cover->setGlobalZOrder(kTransitionZ);
    node->addChild(cover);
    cover->run(act::sequence(act::fadeOut(kTransitionSeconds), act::removeSelf()));
}

void UiUtils::drawRectForNode(Node* node, ColorF colour) {
    auto* outline = node->findChild<Shapes>(kOutlineName);
    if (!outline) {
        outline = Shapes::create();
        outline->setName(kOutlineName);
        outline->setGlobalZOrder(kOutlineZ);
        node->addChild(outline);
    }
    // A reused outline still holds its last rectangle, which may have another size or colour.
    outline->clear();
    outline->addRect({{}, node->size()}, colour);
}

void UiUtils::capture(Node* node, Size size) {
    const float globalZ = node->globalZOrder();
    // The node's own global order is set aside only for the rendering and put back before any
    // return.
    node->setGlobalZOrder(0);
    const auto image = renderToImage(*node, size.isEmpty() ? director().visibleSize() : size, {1, 1, 1, 0});
    node->setGlobalZOrder(globalZ);
    if (!image) return;
    node->scheduleOnce("savePng", 0, [image] {
        tasks().run(TaskPool::Lane::General, [image] { saveUnderFreeName(*image); });
    });
}
