/*
 * Works out the table's outline from the sizes of the current rule, and answers how far a moving
 * ball gets and at which angles it can pot another. The pocket lists share one order, and
 * createTable joins them by index. The sweeps build on one another: the forms with a target call
 * those with a direction, and a point counts as a circle of radius 0. Sizes are read from
 * Global::poolConfig at the call, so vertices made earlier do not follow a change of rule.
 */
#include "Classes/table/Calc.h"

#include <algorithm>
#include <cfloat>
#include <optional>
#include <utility>

#include "Classes/state/Global.h"

using engine::Size;
using engine::Vec2;

namespace {

constexpr float kSqrtHalf = 0.70710677f;
// How far the back wall of a pocket's box lies behind the pocket's centre, the mouth's own depth apart.
constexpr float kSideBoxMargin = 11;
constexpr float kCornerBoxMargin = 17;

struct PocketPlace {
    Vec2 share;  ///< Of the play area.
    Vec2 outward;
};

// The order must match the mouths in getPocketPos and isSidePocket, which takes 1 and 4 for the
// side pockets. Corner directions are not of unit length here; getPocketDirection makes them so.
constexpr std::array<PocketPlace, Calc::kPocketCount> kPockets{{
    {{0, 0}, {-1, -1}},
    {{0.5f, 0}, {0, -1}},
    {{1, 0}, {1, -1}},
    {{1, 1}, {1, 1}},
    {{0.5f, 1}, {0, 1}},
    {{0, 1}, {-1, 1}},
}};

float centreDistance(int pocket) {
    const PoolConfig& config = Global::poolConfig;
    return (Calc::isSidePocket(pocket) ? config.sidePocketOffset : config.cornerPocketOffset) +
           Calc::kPocketReach;
}

// Measured from the mouth. A side mouth lies on the table's edge, but a corner mouth cuts the
// corner off and its middle is half its width inside, so that half is added.
float boxDepth(int pocket) {
    if (Calc::isSidePocket(pocket)) return centreDistance(pocket) + kSideBoxMargin;
    return Global::poolConfig.cornerPocketWidth * 0.5f + centreDistance(pocket) + kCornerBoxMargin;
}

/// Where two lines cross, as shares of the way along each.
struct Crossing {
    float first;
    float second;
};

// The cross product with one way removes that way's unknown share from the equation of the two
// lines. Parallel lines give no crossing. Shares outside 0 to 1 are returned too, for the caller
// to judge.
std::optional<Crossing> crossLines(Vec2 p, Vec2 pWay, Vec2 q, Vec2 qWay) {
    const float denominator = pWay.cross(qWay);
    if (denominator == 0) return std::nullopt;
    return Crossing{(q - p).cross(qWay) / denominator, (q - p).cross(pWay) / denominator};
}

Vec2 reflect(Vec2 dir, Vec2 normal) {
    return (dir - normal * (2 * dir.dot(normal))).normalized();
}

/// The direction from one end of a mouth along which the ball's edge just clears that end.
Vec2 clearingRay(Vec2 object, float radius, Vec2 end, Vec2 otherEnd) {
    // The ray leads from the mouth to the object, against the ball's travel, and is turned until
    // the object lies one radius off it. The cap of 1 keeps asin defined for a ball that overlaps
    // the end.
    const Vec2 toObject = object - end;
    const double turn = std::asin(std::min(1.0, static_cast<double>(radius) / toObject.length()));
    return Calc::rotate(toObject, (otherEnd - end).cross(toObject) < 0 ? -turn : turn);
}

}  // namespace

void Calc::getPocketPos(PocketMouths& mouths, Size size) {
    const auto [w, h] = size;
    // The mouth is the slanted side of a triangle with two equal legs: a width of 100 puts its
    // ends 70.7 from the corner.
    const float corner = Global::poolConfig.cornerPocketWidth * kSqrtHalf;
    const float side = Global::poolConfig.sidePocketWidth / 2;
    mouths = {{
        {{0, corner}, {corner, 0}},
        {{w / 2 - side, 0}, {w / 2 + side, 0}},
        {{w - corner, 0}, {w, corner}},
        {{w, h - corner}, {w - corner, h}},
        {{w / 2 + side, h}, {w / 2 - side, h}},
        {{corner, h}, {0, h - corner}},
    }};
}

void Calc::getPocketPos(PocketMouths& mouths) {
    getPocketPos(mouths, Global::poolConfig.tableSize);
}

void Calc::getPocketPos(PocketCentres& centres, Size size) {
    for (int i = 0; i < kPocketCount; ++i) {
        const Vec2 share = kPockets[i].share;
        centres[i] = size.at(share.x, share.y) + getPocketDirection(i) * centreDistance(i);
    }
}

void Calc::getPocketPos(PocketCentres& centres) {
    getPocketPos(centres, Global::poolConfig.tableSize);
}

void Calc::createTable(CushionVertices& vertices, PocketCentres& centres, Size size) {
    PocketMouths mouths;
    getPocketPos(mouths, size);
    getPocketPos(centres, size);
    auto next = vertices.begin();
    for (int i = 0; i < kPocketCount; ++i) {
        const auto [from, to] = mouths[i];
        const Vec2 depth = getPocketDirection(i) * boxDepth(i);
        for (const Vec2 vertex : {from, from + depth, to + depth, to}) *next++ = vertex;
    }
}

void Calc::createTable(CushionVertices& vertices, PocketCentres& centres) {
    createTable(vertices, centres, Global::poolConfig.tableSize);
}

Vec2 Calc::getPocketDirection(int pocket) {
    return kPockets[pocket].outward.normalized();
}

float Calc::posLine(Vec2 p, Vec2 a, Vec2 b) {
    return std::abs((p - a).cross(b - a)) / a.distanceTo(b);
}

float Calc::posSegment(Vec2 p, Vec2 a, Vec2 b) {
    // This also catches a segment of length zero, which posLine could not divide by.
    if ((p - a).dot(b - a) <= 0) return p.distanceTo(a);
    if ((p - b).dot(b - a) >= 0) return p.distanceTo(b);
    return posLine(p, a, b);
}

Vec2 Calc::getNormal(Vec2 a, Vec2 b, Vec2 p) {
    const Vec2 along = b - a;
    const Vec2 toPoint = p - a;
    return (toPoint - along * (along.dot(toPoint) / along.lengthSquared())).normalized();
}

Vec2 Calc::getNormal(Vec2 a, Vec2 b) {
    return getNormal(b - a);
}

Vec2 Calc::getNormal(Vec2 v) {
    return Vec2{v.y, -v.x}.normalized();
}

Vec2 Calc::rotate(Vec2 v, double angle) {
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    return {static_cast<float>(v.x * cosine - v.y * sine), static_cast<float>(v.x * sine + v.y * cosine)};
}

bool Calc::isSameSide(Vec2 p1, Vec2 p2, Vec2 a, Vec2 b) {
    return (b - a).cross(p1 - a) * (b - a).cross(p2 - a) >= 0;
}

float Calc::signedAngle(Vec2 from, Vec2 to) {
    const float angle = from.normalized().angleTo(to.normalized());
    return std::abs(angle) < FLT_EPSILON ? 0 : angle;
}

bool Calc::circleCircle(Vec2* contact, Vec2 start, float r1, Vec2 centre, float r2, Vec2 target) {
    const Vec2 dir = (target - start).normalized();
    float distance = 0;
    if (!circleCircle(&distance, start, r1, centre, r2, dir)) return false;
    *contact = start + dir * distance;
    return true;
}

bool Calc::circleCircle(float* distance, Vec2 start, float r1, Vec2 centre, float r2, Vec2 dir) {
    const Vec2 toCentre = centre - start;
    const float ahead = toCentre.dot(dir);
    if (ahead <= 0) return false;
    const float halfChordSquared = (r1 + r2) * (r1 + r2) - (toCentre.lengthSquared() - ahead * ahead);
    if (halfChordSquared <= 0) return false;
    *distance = ahead - std::sqrt(halfChordSquared);
    return true;
}

bool Calc::circlePoint(Vec2* contact, Vec2 start, float r, Vec2 target, Vec2 point) {
    return circleCircle(contact, start, r, point, 0, target);
}

bool Calc::circlePoint(float* distance, Vec2 start, float r, Vec2 dir, Vec2 point, Vec2* reflected) {
    if (!circleCircle(distance, start, r, point, 0, dir)) return false;
    if (reflected) *reflected = reflect(dir, (start + dir * *distance - point).normalized());
    return true;
}

bool Calc::circleLine(Vec2* contact, Vec2 start, float r, Vec2 target, Vec2 a, Vec2 b) {
    float share = 0;
    // The way is passed at full length, not as a unit vector, so the distance comes back as a
    // share of it.
    if (!circleLine(&share, start, r, target - start, a, b)) return false;
    *contact = lerp(start, target, share);
    return true;
}

bool Calc::circleLine(float* distance, Vec2 start, float r, Vec2 dir, Vec2 a, Vec2 b, Vec2* reflected) {
    const Vec2 normal = getNormal(a, b, start);
    // The wall is moved by r towards the start, so that the centre can be swept as a point: from
    // (5, 10) straight down with r = 2, a wall on y = 0 is met at 8.
    const auto crossing = crossLines(a + normal * r, b - a, start, dir);
    if (!crossing || !(crossing->second > 0 && crossing->first > 0 && crossing->first < 1)) return false;
    *distance = crossing->second;
    if (reflected) *reflected = reflect(dir, normal);
    return true;
}

bool Calc::isGoal(Vec2 p, float r, Vec2 dir, Vec2 m1, Vec2 m2) {
    const auto passes = [&](Vec2 edge) {
        const auto crossing = crossLines(m1, m2 - m1, edge, dir);
        return crossing && crossing->first >= 0 && crossing->first <= 1 && crossing->second >= 0;
    };
    const Vec2 side = getNormal(dir) * r;
    return passes(p + side) && passes(p - side);
}

bool Calc::goal(double* lo, double* hi, Vec2 p, float r1, Vec2 object, float r2, Vec2 m1, Vec2 m2) {
    const Vec2 ray1 = clearingRay(object, r2, m1, m2);
    const Vec2 ray2 = clearingRay(object, r2, m2, m1);
    // Seen square to the first ray, the mouth must be at least as wide as the ball. A mouth of 100
    // seen at 30 degrees is 50 wide, too narrow for a radius of 26.
    if (2 * r2 > getNormal(m1, m1 + ray1, object).dot(m2 - m1)) return false;

    // The spot to touch lies opposite the mouth, so a ray from mouth to object also points from
    // the object's centre to that spot. For a shooter beyond the mouth's line the rays are
    // reversed.
    const float side = isSameSide(p, object, m1, m2) ? 1 : -1;
    const Vec2 toShooter = p - object;
    *lo = signedAngle(toShooter, ray1 * side);
    *hi = signedAngle(toShooter, ray2 * side);
    if (*hi < *lo) std::swap(*lo, *hi);
    // A window across the half turn is put in rising order: -170 and 170 degrees become 170 to
    // 190.
    if (*hi - *lo > engine::kPi) *lo = std::exchange(*hi, *lo + 2 * engine::kPi);

    // Balls that overlap have no tangents to limit the window.
    const double apart = toShooter.length();
    if (apart < r1 + r2) return true;
    // The shooter reaches the object's near side up to a graze: with radii of 10 and centres 40
    // apart, 60 degrees either way. If the next test fails, lo and hi are already written, so use
    // them only after true.
    const double reach = std::acos((r1 + r2) / apart);
    if (*hi < -reach || *lo > reach) return false;
    *lo = std::max(*lo, -reach);
    *hi = std::min(*hi, reach);
    return true;
}

double Calc::getAvoidAngle(Vec2 from, float r1, Vec2 reference, Vec2 obstacle, float r2, Vec2 target, float) {
    const Vec2 toObstacle = obstacle - from;
    // Radii of 10 and centres 40 apart give a turn of 30 degrees; overlapping balls are capped at
    // a quarter turn.
    const double turn = std::asin(std::min(1.0f, (r1 + r2) / toObstacle.length()));
    const Vec2 left = rotate(toObstacle, turn);
    const Vec2 right = rotate(toObstacle, -turn);
    const bool leftIsCloser = posLine(target, from, from + left) < posLine(target, from, from + right);
    return signedAngle(reference, leftIsCloser ? left : right);
}
