// Pictures of candidate shots on the table, for whoever tunes the searches.

#include <fmt/core.h>

#include "Classes/ai/PlayerAI.h"
#include "Classes/rules/GameScene.h"
#include "Classes/state/Global.h"
#include "Classes/table/Ball.h"
#include "Classes/table/Table.h"
#include "Classes/ui/Fonts.h"
#include "engine/render/Shapes.h"
#include "engine/text/Label.h"

using namespace engine;

// Finds the drawing by name or creates it on first use, so all pictures share one node and can be
// wiped together.
Shapes* PlayerAI::getDrawNode() {
    constexpr char kName[] = "dn";
    constexpr int kAboveBalls = 1000;
    Node* layer = game->table->ballLayer;
    if (auto* found = layer->findChild<Shapes>(kName)) return found;

    Shapes* drawing = Shapes::create();
    drawing->setName(kName);
    drawing->setSize(layer->size());
    layer->addChild(drawing, kAboveBalls);
    return drawing;
}

void PlayerAI::drawGoodShot(const GoodShot& shot, ColorF color) {
    constexpr int kSegments = 16;
    const float radius = Global::poolConfig.ballRadius;
    // The aim point needs converting, but `cueBallPos` is in pixels already.
    const Vec2 aimPoint = toPixels(shot.aimPoint);
    Shapes* drawing = getDrawNode();
    // The empty shot has no object ball.
    if (shot.objectBall) drawing->addCircle(shot.objectBall->position(), radius, kSegments, color);
    drawing->addCircle(aimPoint, radius, kSegments, color);
    drawing->addLine(shot.cueBallPos, aimPoint, color);

    const auto byte = [](float share) { return static_cast<std::uint8_t>(share * 255); };
    Label* value = Label::create(fmt::format("{:.2f}", shot.value), Fonts::kRegular, 16);
    value->setTextColor({byte(color.r), byte(color.g), byte(color.b), byte(color.a)});
    value->setPosition(aimPoint + Vec2{50, 0});
    drawing->addChild(value);
}

void PlayerAI::drawGoodShot(const std::vector<GoodShot>& shots) {
    // Both calls are needed: circles and lines belong to the drawing itself, while the value
    // labels are its children.
    getDrawNode()->clear();
    getDrawNode()->removeAllChildren();
    for (std::size_t rank = 0; rank < shots.size(); ++rank) {
        // Rank stands for quality here, so the list should be sorted best first. Of four shots the
        // first is red and the others are white with opacities of 0.75, 0.5 and 0.25.
        const float opacity = 1 - static_cast<float>(rank) / static_cast<float>(shots.size());
        drawGoodShot(shots[rank], rank == 0 ? toColorF(colors::kRed) : ColorF{1, 1, 1, opacity});
    }
}

void PlayerAI::drawGoodShot() {
    drawGoodShot(_directShots);
}
