/*
 * Builds the local server's starting tables of rooms and shop cues from literal rows. Two helpers
 * wrap the plain numbers in `CryptoNum` and fill in what the rows leave out. Each call returns a
 * new vector, so changing one result leaves the others alone.
 */
#include "Classes/server/ServerTables.h"

#include <fmt/core.h>

#include "Classes/server/ServerText.h"
#include "Classes/state/Deployment.h"

namespace {

template <class... Numbers>
RoomRow room(Numbers... numbers) {
    // The numbers fill `RoomRow` by position, so the columns below must follow its field order. In
    // room 2 the stakes are 200 each, and the winner's 90 percent of 400 is 360.
    return {CryptoNum(numbers)...};
}

// One rating serves as strength, length and friction alike, and a discount of 100 charges the full
// price.
CueRow shopCue(int id, int price, int level, std::string_view name, int rating) {
    CueRow row{.id = CryptoNum(id),
               .price = CryptoNum(price),
               .discount = CryptoNum(100),
               .level = CryptoNum(level),
               .strength = CryptoNum(rating),
               .length = CryptoNum(rating),
               .friction = CryptoNum(rating)};
    // The id is padded to two digits: cue 3 gives `cue_03.tar.gz`. An address over 127 bytes would
    // be cut to fit.
    stringToCharArray(fmt::format("{}/res/cue_{:02}.tar.gz", deployment().cueArchiveBase, id), row.url);
    stringToCharArray(name, row.name);
    return row;
}

}  // namespace

std::vector<RoomRow> builtInRooms() {
    // clang-format off
    return {
        //                        experience   credits
        //   id rule level  cost  won  lost   won  lost  pot  difficulty
        room(1,  0,    1,   100,  10,    8,   10,  -10,  90,   0),
        room(2,  0,    2,   200,  20,   16,   20,  -20,  90,  35),
        room(3,  0,    3,   300,  30,   24,   30,  -30,  90,  70),
        room(4,  1,    1,   100,  10,    8,   10,  -10,  90,   0),
        room(5,  1,    2,   200,  20,   16,   20,  -20,  90,  35),
        room(6,  1,    3,   300,  30,   24,   30,  -30,  90,  70),
    };
    // clang-format on
}

std::vector<CueRow> builtInShopCues() {
    // clang-format off
    return {
        //      id  price  level  name                    rating
        shopCue(1,   999,  1,     "Dark Earl",            110),
        shopCue(2,  1999,  1,     "Snake Dance",          120),
        shopCue(3,  2999,  1,     "You Happy",            130),
        shopCue(4,  3999,  1,     "Tears of Hell",        140),
        shopCue(5,  4999,  1,     "Noble Light Luxury",   150),
        shopCue(6,  5999,  2,     "Lucky Cat",            160),
        shopCue(7,  6999,  2,     "Wand of Dragon Power", 170),
        shopCue(8,  7999,  2,     "City of Sky",          180),
        shopCue(9,  8999,  3,     "Future Warrior",       190),
        shopCue(10, 9999,  3,     "Ghost Flower",         200),
    };
    // clang-format on
}
