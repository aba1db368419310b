/*
 * Works out where the object balls of 8-ball, 9-ball and snooker start, from the table size and
 * ball radius in Global::poolConfig. The two pool racks are lists of numbers by column, which
 * poolRack passes on to addColumns. Snooker first puts the six colours on their spots, then
 * appends its reds through the same addColumns. Nothing is cached, so a rack fits the geometry at
 * the moment of the call.
 */
#include "Classes/rules/Racks.h"

#include "Classes/state/Global.h"
#include "Classes/table/Markings.h"

using namespace engine;

namespace {

/// Where the first ball of a rack stands, and the black of snooker, as shares of the table's length.
constexpr float kPoolApexShare = 0.7f;
constexpr float kRedApexShare = 0.75f;
constexpr float kBlackShare = 0.90921825f;
/// Half the gap between neighbours, in pixels.
constexpr float kPoolClearance = 0.1f;
constexpr float kSnookerClearance = 0.05f;
constexpr float kSquareRootOfThree = 1.732f;

/// Numbers by column from the apex, each column from bottom to top.
using Columns = std::vector<std::vector<BallNum>>;

void addColumns(Rack& rack, const Columns& columns, float apexShare, float clearance) {
    const Vec2 apex = Global::poolConfig.tableSize.at(apexShare, 0.5f);
    const float half = Global::poolConfig.ballRadius + clearance;
    float x = apex.x;
    for (const std::vector<BallNum>& column : columns) {
        // Centres the column on the apex's height: three balls stand at -2, 0 and +2 times `half`
        // from it.
        float y = apex.y - static_cast<float>(column.size() - 1) * half;
        for (const BallNum number : column) {
            rack.push_back({number, {x, y}});
            y += 2 * half;
        }
        // Touching balls form equilateral triangles with sides of 2 * half, whose height is half *
        // sqrt(3). Diagonal neighbours thus get the same gap as those within a column.
        x += half * kSquareRootOfThree;
    }
}

Rack poolRack(const Columns& columns) {
    Rack rack;
    addColumns(rack, columns, kPoolApexShare, kPoolClearance);
    return rack;
}

}  // namespace

Rack eightBallRack() {
    return poolRack({{7}, {9, 4}, {3, 8, 13}, {12, 1, 11, 2}, {6, 15, 10, 5, 14}});
}

Rack nineBallRack() {
    return poolRack({{1}, {6, 5}, {4, 9, 2}, {8, 7}, {3}});
}

Rack snookerRack() {
    const Size area = Global::poolConfig.tableSize;
    const Vec2 brown = area.at(kBaulkShare, 0.5f);
    const Vec2 toGreen{0, kDShare * area.width};
    // One ball diameter plus the gap, towards baulk, so the pink stands just in front of the first
    // red.
    const Vec2 toPink{-2 * (Global::poolConfig.ballRadius + kSnookerClearance), 0};
    Rack rack{{2, brown - toGreen},
              {3, brown + toGreen},
              {4, brown},
              {5, area.center()},
              {6, area.at(kRedApexShare, 0.5f) + toPink},
              {7, area.at(kBlackShare, 0.5f)}};

    // Columns of 1, 2, 3, 4 and 5 balls make the 15 reds.
    constexpr std::size_t kRedColumns = 5;
    Columns reds;
    while (reds.size() < kRedColumns) reds.emplace_back(reds.size() + 1, kRedNum);
    addColumns(rack, reds, kRedApexShare, kSnookerClearance);
    return rack;
}
