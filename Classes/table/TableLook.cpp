/*
 * Dresses the table: fits a picture to the configured play area, places the pocket shadows and
 * markings, and can outline the physics bodies. Loading a picture stretches it until its cloth
 * covers the ball layer, then moves the shadows and replaces the markings. Both of these read the
 * ball layer's size, so the size has to be set first. The ball layer and the table's sprite must
 * exist by then.
 */
#include <box2d/box2d.h>

#include "Classes/state/Global.h"
#include "Classes/table/Ball.h"
#include "Classes/table/Box2dVec.h"
#include "Classes/table/Markings.h"
#include "Classes/table/Table.h"
#include "Classes/table/TableLayers.h"
#include "engine/render/Shapes.h"

using namespace engine;

namespace {

/// Degrees clockwise: each turns the picture's x axis out of the table.
constexpr std::array<float, Calc::kPocketCount> kPocketShadowTurns{135, 90, 45, -45, -90, -135};
// How far a pocket's shadow lies from the pocket's centre, towards the table.
constexpr float kCornerShadowInset = 8;
constexpr float kSideShadowInset = 18;

// The only entry is of type Pool, so asking for Snooker gives an empty list.
std::vector<TableInfo> tablesOf(TableType type) {
    std::vector<TableInfo> tables{{"Pool Table Normal",
                                   "local/table/kelto_table_01.png",
                                   TableType::Pool,
                                   {86, 87, 992, 494},
                                   {25, 25, 1114, 618}}};
    std::erase_if(tables, [&](const TableInfo& table) { return table.type != type; });
    return tables;
}

// Takes metres in the body's own frame. For an unrotated body at (2, 3), the local point (1, 0)
// becomes (3, 3) metres, or (96, 96) pixels.
Vec2 worldPixels(const b2Body& body, b2Vec2 localPoint) {
    return toPixels(fromBox2d(body.GetWorldPoint(localPoint)));
}

// Expects the body's first fixture to be a circle around the body's origin. The line from centre
// to rim makes the body's rotation visible.
void outlineCircle(Shapes& shapes, const b2Body& body, ColorF color) {
    constexpr int kSegments = 16;
    const float radius = body.GetFixtureList()->GetShape()->m_radius;
    const Vec2 centre = worldPixels(body, {0, 0});
    shapes.addCircle(centre, toPixels(radius), kSegments, color);
    shapes.addLine(centre, worldPixels(body, {radius, 0}), color);
}

void outlineChain(Shapes& shapes, const b2Body& body, ColorF color) {
    const auto& chain = static_cast<const b2ChainShape&>(*body.GetFixtureList()->GetShape());
    // Child i of a Box2D chain is the edge from vertex i to i + 1, and there is one child fewer
    // than stored vertices. A loop stores its first vertex again at the end, so i + 1 stays in
    // range.
    for (int i = 0; i < chain.GetChildCount(); ++i) {
        shapes.addLine(worldPixels(body, chain.m_vertices[i]), worldPixels(body, chain.m_vertices[i + 1]),
                       color);
    }
}

}  // namespace

std::vector<TableInfo> Table::getPoolTableList() {
    return tablesOf(TableType::Pool);
}

std::vector<TableInfo> Table::getSnkTableList() {
    return tablesOf(TableType::Snooker);
}

void Table::loadTexture(const TableInfo& info) {
    info_ = info;
    const Size area = Global::poolConfig.tableSize;
    // Each axis has its own factor: the 992 by 494 cloth on an area of 496 by 494 would get 0.5
    // and 1. The play rectangle must not be empty, since its sides are divisors.
    const Vec2 stretch{area.width / info.playRect.width, area.height / info.playRect.height};
    const auto stretched = [&](Vec2 point) { return Vec2{point.x * stretch.x, point.y * stretch.y}; };

    setSize({info.frameRect.width * stretch.x, info.frameRect.height * stretch.y});
    ballLayer->setSize(area);
    // The layer starts where the cloth lies within the frame: (86 - 25, 87 - 25) = (61, 62)
    // picture points for the listed table, before stretching.
    ballLayer->setPosition(stretched(info.playRect.origin() - info.frameRect.origin()));
    tableImage->setImage(info.fileName, ImageSource::File);
    tableImage->setScale(stretch.x, stretch.y);
    // Shifts the picture back by the cloth's offset within it, so that the cloth's corner falls on
    // the layer's origin.
    tableImage->setPosition(-stretched(info.playRect.origin()));
    adjustPocketShadow();
    layMarkings();
}

void Table::layMarkings() {
    // Takes the old markings away first, or a second load would stack another set on them.
    if (markings_) markings_->removeFromParent();
    const bool snooker = Global::gRule == GameRule::Snooker;
    markings_ = Sprite::fromFrame(snooker ? "kelto_game_baulk.png" : "kelto_game_head_string.png");
    markings_->setPosition(ballLayer->size().at(snooker ? kBaulkShare : kHeadStringShare, 0.5f));
    ballLayer->addChild(markings_, TableLayer::kPicture);
}

void Table::loadTexture(const std::string& file, TableType type, Rect play, Rect frame) {
    loadTexture({"no name", file, type, play, frame});
}

void Table::adjustPocketShadow() {
    Calc::PocketCentres positions;
    getPocketShadowCoord(positions);
    for (int i = 0; i < Calc::kPocketCount; ++i) {
        // A reference to the array's slot, so the sprite made on the first call is kept there and
        // later calls only move it.
        Sprite*& shadow = pocketShadows_[i];
        if (!shadow) {
            shadow = Sprite::fromFrame("kelto_game_pocket_shadow.png");
            shadow->setRotation(kPocketShadowTurns[i]);
            ballLayer->addChild(shadow, TableLayer::kPocket);
        }
        shadow->setPosition(positions[i]);
    }
}

void Table::getPocketShadowCoord(Calc::PocketCentres& positions) const {
    Calc::getPocketPos(positions, ballLayer->size());
    for (int i = 0; i < Calc::kPocketCount; ++i) {
        positions[i] -=
            Calc::getPocketDirection(i) * (Calc::isSidePocket(i) ? kSideShadowInset : kCornerShadowInset);
    }
}

void Table::drawPhysicsWorld() {
    constexpr const char* kName = "dnForTest";
    constexpr ColorF kMagenta{1, 0, 1, 1};
    constexpr ColorF kOrange{1, 0.5f, 0, 1};

    auto* shapes = ballLayer->findChild<Shapes>(kName);
    if (!shapes) {
        shapes = Shapes::create();
        shapes->setName(kName);
        shapes->setGlobalZOrder(10);
        ballLayer->addChild(shapes);
    }
    // The same node serves every call, so the last outlines are wiped before the bodies' present
    // places are drawn.
    shapes->clear();
    outlineChain(*shapes, *physics.cushionBody, kMagenta);
    for (b2Body* body : physics.ballBodies) {
        if (Ball::of(body)->bOnTable) outlineCircle(*shapes, *body, kMagenta);
    }
    for (const b2Body* body : physics.pocketBodies) outlineCircle(*shapes, *body, kOrange);
}
