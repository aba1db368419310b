/*
 * Repairs a loaded player record in place, field by field, replacing unusable values rather than
 * rejecting the record.
 */
#include "Classes/server/UserTable.h"

#include <cstring>
#include <span>

#include "Classes/platform/Countries.h"
#include "Classes/server/ServerText.h"
#include "Classes/state/NumberRange.h"
#include "Classes/table/CueInfo.h"
#include "engine/core/Utf8.h"

void UserTable::sanitize() {
    // Each text is copied out before it is written back, because `stringToCharArray` clears the
    // array first.
    for (const std::span<char> text : {std::span<char>(nickName), std::span<char>(avatar),
                                       std::span<char>(items), std::span<char>(extraText)}) {
        // The closing zero may be missing, and stringToCharArray puts it back.
        const std::string kept = engine::utf8::wellFormed({text.data(), strnlen(text.data(), text.size())});
        stringToCharArray(kept, text);
    }
    countryId.set(holdCountryId(countryId.get()));
    itemUsing.set(CueInfo::kIds.hold(itemUsing.get()));
    for (CryptoNum* count : {&coins, &exp, &credits, &trophy, &battles8, &battles9, &lotteryNum}) {
        count->set(kCounts.clamp(count->get()));
    }
    // Must follow the loop above, as the games played are the upper bound: -3 games become 0, and
    // 5 wins then become 0 too.
    for (const int rule : {0, 1})
        wins(rule).set(NumberRange{.first = 0, .last = battles(rule).get()}.clamp(wins(rule).get()));
}
