/*
 * Turns the compiled-in level text into LevelInfo records. One table ties each ball role to its
 * JSON key, its picture and the list that holds its balls, so reading a level and looking up a
 * role share the same data.
 */
#include "Classes/rules/LevelInfo.h"

#include <rapidjson/document.h>

#include "Classes/state/Global.h"

namespace {

// The included file must expand to string literals, since it stands as the initial value.
const char* const kLevelsJson =
#include "Classes/rules/levels.json.inc"
    ;

struct RoleTraits {
    const char* colour;  ///< Its key in levels.json.
    const char* texture;
    std::vector<engine::Vec2> LevelInfo::*balls;
};

// The rows must stay in the order of the BallRole values, because traitsOf() uses the value as an
// index: NoPot is 2 and finds the black row.
constexpr RoleTraits kRoles[] = {
    {"green", "local/ball/kelto_ball_level_green.png", &LevelInfo::objectBalls},
    {"red", "local/ball/kelto_ball_level_red.png", &LevelInfo::forbidBalls},
    {"black", "local/ball/kelto_ball_level_black.png", &LevelInfo::noPotBalls},
    {"yellow", "local/ball/kelto_ball_level_yellow.png", &LevelInfo::freeBalls},
};

const RoleTraits& traitsOf(BallRole role) {
    return kRoles[static_cast<int>(role)];
}

engine::Vec2 readPoint(const rapidjson::Value& pair) {
    return {pair[0].GetFloat(), pair[1].GetFloat()};
}

LevelInfo readLevel(const rapidjson::Value& record) {
    LevelInfo level{.maxCues = record["cues"].GetInt(), .cueBallPos = readPoint(record["white"])};
    for (const RoleTraits& role : kRoles) {
        // A level may leave out a colour, whose list then stays empty; "cues" and "white" are
        // required.
        if (!record.HasMember(role.colour)) continue;
        for (const auto& point : record[role.colour].GetArray())
            (level.*role.balls).push_back(readPoint(point));
    }
    return level;
}

}  // namespace

const char* ballRoleTexture(BallRole role) {
    return traitsOf(role).texture;
}

std::vector<engine::Vec2>& LevelInfo::ballsOf(BallRole role) {
    return this->*traitsOf(role).balls;
}

const std::vector<engine::Vec2>& LevelInfo::ballsOf(BallRole role) const {
    return this->*traitsOf(role).balls;
}

// Parses the text anew on each call and keeps the order of the array.
std::vector<LevelInfo> builtInLevels() {
    rapidjson::Document document;
    document.Parse(kLevelsJson);
    std::vector<LevelInfo> levels;
    for (const auto& record : document.GetArray()) levels.push_back(readLevel(record));
    return levels;
}
