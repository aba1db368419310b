/*
 * Turns JSON values into the reply records, one reader for each kind of reply. Small helpers fetch
 * a member by name and bring numbers into range, and templates built on them read the groups of
 * fields that several records share. Numbers take one of two ways: choices such as a cue or a
 * prize fall back to a set value when out of range, while amounts move to the nearest limit. Lists
 * leave out the elements they can't use and keep the rest. Readers write into a record that the
 * caller owns and keep no pointer into the JSON.
 */
#include "Classes/server/ReplyReaders.h"

#include <rapidjson/document.h>

#include "Classes/platform/Countries.h"
#include "Classes/server/ServerText.h"
#include "Classes/state/JsonReader.h"
#include "Classes/table/CueInfo.h"

using rapidjson::Value;

namespace {

// Takes the value as it comes, which suits flags that are only compared, and ids or ranks whose
// odd values carry a meaning or are filtered later.
int number(const Value& object, std::string_view name) {
    return JsonReader::getIntegerFromRapidjson(object, name);
}

// For values that name a choice, where the nearest limit would be a wrong choice: a prize of 9
// becomes 2, nothing, and not 3, coins for a video.
int number(const Value& object, std::string_view name, NumberRange range) {
    return range.hold(number(object, name));
}

/// For amounts and counts, which are held to the nearest end of their range.
int amount(const Value& object, std::string_view name, NumberRange range = kCounts) {
    return range.clamp(number(object, name));
}

std::string text(const Value& object, std::string_view name) {
    return JsonReader::getStringFromRapidjson(object, name);
}

/// Null unless the object has an array of that name.
const Value* findArray(const Value& object, const char* name) {
    // FindMember may only be called on an object. The check lets callers pass an array element of
    // any type.
    if (!object.IsObject()) return nullptr;
    const auto member = object.FindMember(name);
    // The pointer leads into the document and holds only as long as that lives unchanged.
    return member != object.MemberEnd() && member->value.IsArray() ? &member->value : nullptr;
}

template <class Record>
void readIdentity(Record& record, const Value& data) {
    record.nickname = text(data, "nickname");
    record.avatar = text(data, "avatar");
}

/// A player never wins more games than were played.
NumberRange winsOf(int games) {
    return {.first = 0, .last = games};
}

template <class Record>
void readStatistics(Record& record, const Value& data) {
    record.coins = amount(data, "coins");
    record.ep = amount(data, "ep");
    record.credits = amount(data, "credits");
    record.trophy = amount(data, "trophy");
    record.battles_8 = amount(data, "battles_8");
    // The games must be read first, since they are the upper limit for the wins: 12 wins in 10
    // games are read as 10.
    record.battles_8_win = amount(data, "battles_8_win", winsOf(record.battles_8));
    record.battles_9 = amount(data, "battles_9");
    record.battles_9_win = amount(data, "battles_9_win", winsOf(record.battles_9));
}

template <class Record>
void readPage(Record& record, const Value& data) {
    readIdentity(record, data);
    readStatistics(record, data);
    record.item_using = number(data, "item_using", CueInfo::kIds);
    record.country_id = holdCountryId(number(data, "country_id"));
}

// Serves the first match and the rematch alike, so both records need these members under the same
// names.
template <class Record>
void readMatchTerms(Record& record, const Value& data) {
    readIdentity(record, data);
    record.item_id = number(data, "item_id", CueInfo::kIds);
    record.game_id = text(data, "game_id");
    record.match_id = text(data, "match_id");
    record.cost = amount(data, "cost");
    record.line_flag = number(data, "line_flag");
    record.line_flag_foe = number(data, "line_flag_foe");
}

template <class Record>
void readChest(Record& record, const Value& data) {
    // The limit is 356400 + 3540 + 59 = 359999 seconds, so a wait of 400000 is read as 359999.
    record.lottery_wait_time = amount(data, "lottery_wait_time", LotteryData::kWaits);
    record.lottery_num = amount(data, "lottery_num");
}

CueItem readCue(const Value& cue) {
    // The id stays raw so that the list reader can drop a bad one. Holding it to the range here
    // would turn it into the id of another cue.
    return {.id = number(cue, "id"),
            .url = text(cue, "url"),
            .price = amount(cue, "price"),
            .strength = amount(cue, "strength", CueInfo::kRatings),
            .length = amount(cue, "length", CueInfo::kRatings),
            .friction = amount(cue, "friction", CueInfo::kRatings),
            .discount = amount(cue, "discount", kPercents),
            .name = text(cue, "name"),
            .level = number(cue, "level", CueInfo::kLevels)};
}

}  // namespace

bool parseJson(rapidjson::Document& document, std::string_view json) {
    // The parser would take a zero byte for the end of the text.
    if (json.find('\0') != std::string_view::npos) return false;
    // The iterative parser keeps its stack on the heap, so deep nesting can't exhaust the call
    // stack. Strings are copied into the document, so the text may be a temporary. Empty text and
    // anything but white space after the value count as errors.
    return !document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size()).HasParseError();
}

void readUpdateData(UpdateData& update, const Value& data) {
    update.title = text(data, "title");
    update.message = text(data, "message");
    update.is_forced = number(data, "is_forced");
    update.need_update = number(data, "need_update");
    update.item_all = getCueListFromRapidjson(data, "item_all");
}

void readLoginData(LoginData& login, const Value& data) {
    readPage(login, data);
    readChest(login, data);
    login.game_id = text(data, "game_id");
    login.is_new = number(data, "is_new");
    login.season_left = number(data, "season_left");
    login.share_url = text(data, "share_url");
    login.turntable_coins = amount(data, "turntable_coins");
    login.cost_line = amount(data, "cost_line");
    login.length_line = amount(data, "length_line", CueInfo::kRatings);
    // The catalogue has another member name here than in the update reply, which is why the list
    // reader takes the name.
    login.all = getCueListFromRapidjson(data, "all");
    login.items = getVectorFromString(text(data, "items"), ',');
    login.battle = getOnlineLevelCoinsFromRapidjson(data, "battle");
}

// Rows are appended, so the caller passes an empty vector for a fresh ranking.
void readRanking(std::vector<RankData>& rows, const Value& data, int RankData::*value) {
    JsonReader::visitRapidjsonArray(data, [&](const Value& element) {
        // This return ends the visit of one element only; the walk goes on to the end without
        // adding rows.
        if (std::ssize(rows) >= RankData::kMostRows) return;
        RankData& row = rows.emplace_back();
        readIdentity(row, element);
        // The member pointer picks both the field and its JSON name. The other of the two fields
        // stays 0.
        row.*value = amount(element, value == &RankData::coins ? "coins" : "week_credits");
        row.rank_id = number(element, "rank_id");
        row.game_id = text(element, "game_id");
    });
}

void readMatchData(MatchData& match, const Value& data) {
    readMatchTerms(match, data);
    readStatistics(match, data);
    match.difficulty = amount(data, "difficulty", MatchData::kDifficulties);
}

void readRematchData(RematchData& rematch, const Value& data) {
    readMatchTerms(rematch, data);
}

void readPlayerData(PlayerData& page, const Value& data) {
    readPage(page, data);
}

void readBattleEndData(BattleEndData& end, const Value& data) {
    end.add_coins = amount(data, "add_coins");
    end.add_ep = amount(data, "add_ep");
    // Credits can fall, so they have a signed range of their own. Its lower end is -2147483647,
    // which leaves out the one int that can't be negated.
    end.add_credits = amount(data, "add_credits", BattleEndData::kCreditChanges);
    end.foe_add_coins = amount(data, "foe_add_coins");
    end.foe_add_ep = amount(data, "foe_add_ep");
    end.foe_add_credits = amount(data, "foe_add_credits", BattleEndData::kCreditChanges);
}

void readPricePaid(int& price, const Value& data) {
    price = amount(data, "cost");
}

void readLotteryData(LotteryData& draw, const Value& data) {
    draw.prize = number(data, "prize", LotteryData::kPrizes);
    draw.coins = amount(data, "coins");
    draw.key = text(data, "key");
    readChest(draw, data);
}

void readMessage(std::string& message, const Value& data) {
    message = text(data, "tips");
}

void readCoinsGranted(int& coins, const Value& data) {
    coins = amount(data, "coins");
}

void readVideoData(VideoData& offer, const Value& data) {
    offer.key = text(data, "key");
    offer.coins = amount(data, "coins");
}

void readWheelData(WheelData& spin, const Value& data) {
    spin.prize = number(data, "prize");
    spin.coins = amount(data, "coins");
}

std::vector<CueItem> getCueListFromRapidjson(const Value& data, const char* name) {
    std::vector<CueItem> cues;
    const Value* list = findArray(data, name);
    if (!list) return cues;
    for (const Value& cue : list->GetArray()) {
        // Only the cues that were kept count towards the limit, not the elements skipped.
        if (std::ssize(cues) >= CueInfo::kMostInCatalogue) break;
        if (!cue.IsObject()) continue;
        CueItem item = readCue(cue);
        // A cue without a usable id could only stand in for another.
        if (CueInfo::kIds.contains(item.id)) cues.push_back(std::move(item));
    }
    return cues;
}

std::vector<LoginData::BattleItem> getOnlineLevelCoinsFromRapidjson(const Value& data, const char* name) {
    std::vector<LoginData::BattleItem> rules;
    const Value* list = findArray(data, name);
    if (!list) return rules;
    for (const Value& element : list->GetArray()) {
        LoginData::BattleItem rule{.type = number(element, "type", LoginData::BattleItem::kRules)};
        const Value* stakes = findArray(element, "info");
        // A rule without a list of stakes is dropped, but one with an empty list is kept.
        if (!stakes) continue;
        for (const Value& stake : stakes->GetArray()) {
            const int room = number(stake, "number");
            // The room later selects the entry that the stake is stored in, so an unknown one is
            // dropped and not moved to a neighbouring room.
            if (LoginData::BattleItem::kRooms.contains(room))
                rule.info.push_back({room, amount(stake, "coins")});
        }
        rules.push_back(std::move(rule));
    }
    return rules;
}

std::vector<int> getVectorFromString(std::string_view list, char separator) {
    return stringToIntVector(list, separator);
}
