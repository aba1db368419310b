#include "Classes/scenes/StoreNotice.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <utility>
#include <vector>

#include "Classes/state/LanguageUtils.h"
#include "Classes/state/SaveUtils.h"
#include "Classes/ui/MessageMsgBox.h"
#include "Classes/ui/OKMsgBox.h"
#include "engine/io/Files.h"
#include "engine/scene/Director.h"
#include "engine/text/Graphemes.h"

namespace {

constexpr std::string_view kEllipsis = "\u2026";

/// The path with only `kept` of its characters, as the player sees them, the rest left out of its middle.
/// The file's name, with the slash before it, stays whole while there is room for it, and the start has the
/// other characters.
std::string shortened(std::string_view path, const std::vector<std::size_t>& starts, std::size_t kept,
                      std::size_t nameLength) {
    const std::size_t count = starts.size() - 1;
    const std::size_t back = kept > nameLength ? nameLength : kept / 2;
    const std::size_t front = kept - back;
    return fmt::format("{}{}{}", path.substr(0, starts[front]), kEllipsis, path.substr(starts[count - back]));
}

/// The path in the pattern, shortened in its middle no more than the text needs to fit in its dialog.
std::string textWithPath(const std::string& pattern, const std::string& path) {
    const auto textWith = [&pattern](const std::string& shown) { return fmt::sprintf(pattern, shown); };
    if (std::string whole = textWith(path); MessageMsgBox::fits(whole)) return whole;
    const std::vector<std::size_t> starts = engine::graphemeStarts(path);
    const std::size_t count = starts.size() - 1;
    const std::size_t slash = std::min(path.rfind('/'), path.size());
    const auto nameLength =
        static_cast<std::size_t>(starts.end() - 1 - std::ranges::lower_bound(starts, slash));
    // The most characters that fit, between none and all but one.
    std::size_t fitting = 0;
    for (std::size_t tooMany = count; tooMany - fitting > 1;) {
        const std::size_t middle = std::midpoint(fitting, tooMany);
        (MessageMsgBox::fits(textWith(shortened(path, starts, middle, nameLength))) ? fitting : tooMany) =
            middle;
    }
    return textWith(shortened(path, starts, fitting, nameLength));
}

}  // namespace

std::string StoreNotice::textFor(engine::Store::Condition condition, std::size_t carried,
                                 std::string_view path) {
    using enum engine::Store::Condition;
    switch (condition) {
        case Replaced: return damageText(condition, carried, 0);
        case InUse: return LanguageUtils::getRcString("strStoreInUse");
        case InUseUnread: return LanguageUtils::getRcString("strStoreInUseUnread");
        case Unopenable:
            return textWithPath(LanguageUtils::getRcString("strStoreUnopenable"),
                                engine::homeShortened(path));
        // A store that could not be made, or may not be written, is told of by the saves that fail.
        case Sound:
        case Unusable:
        case ReadOnly: break;
    }
    return {};
}

std::string StoreNotice::damageText(engine::Store::Condition condition, std::size_t carried,
                                    std::size_t left) {
    using enum engine::Store::Condition;
    if (condition == Unusable || condition == ReadOnly)
        return LanguageUtils::getRcString("strStoreUnreplaced");
    if (left > 0) return LanguageUtils::getRcString("strStoreCarriedInPart");
    return LanguageUtils::getRcString(carried > 0 ? "strStoreCarried" : "strStoreReplaced");
}

namespace {

/// The player must read it before anything else, whatever the screen closes meanwhile.
void showUntilRead(BaseScene* screen, const std::string& text, engine::Callback onOk) {
    auto* box = engine::create<OKMsgBox>();
    if (!box) return;
    box->setTextFitting(text);
    box->onOk = std::move(onOk);
    box->bClosedOnlyByAnswer = true;
    box->bComesFirst = true;
    box->present(screen, true);
}

}  // namespace

void StoreNotice::showOnce(BaseScene* screen) {
    engine::Store& store = engine::store();
    if (store.replacementUntold()) {
        if (std::exchange(replacementShown_, true)) return;
        showUntilRead(screen,
                      damageText(store.condition(), store.carriedRecords(), store.recordsLeftInCopy()), [] {
                          // The fallbacks reach the disk before the news leaves it: a run cut short in
                          // between tells again, but finds no damage to copy.
                          SaveUtils::replaceToldDamage();
                          engine::store().replacementTold();
                      });
    } else if (store.copyWaitsForRoom()) {
        if (!std::exchange(noRoomShown_, true))
            showUntilRead(screen, LanguageUtils::getRcString("strStoreNoRoomForCopy"), {});
    } else if (store.condition() != engine::Store::Condition::Replaced &&
               !std::exchange(conditionShown_, true)) {
        const std::string text = textFor(store.condition(), 0, store.path());
        if (!text.empty()) showUntilRead(screen, text, {});
    }
}

void StoreNotice::showUnread(BaseScene* screen) {
    const engine::Store& store = engine::store();
    showUntilRead(screen, textFor(store.condition(), 0, store.path()),
                  [] { engine::director().end(EXIT_FAILURE); });
}
