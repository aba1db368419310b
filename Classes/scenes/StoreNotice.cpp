#include "Classes/scenes/StoreNotice.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <utility>
#include <vector>

#include "Classes/state/LanguageUtils.h"
#include "Classes/state/PathText.h"
#include "Classes/state/SaveUtils.h"
#include "Classes/ui/MessageMsgBox.h"
#include "Classes/ui/OKMsgBox.h"
#include "engine/io/Files.h"
#include "engine/scene/Director.h"

namespace {

/// The path in the pattern, shortened in its middle no more than the text needs to fit in its dialog.
std::string textWithPath(const std::string& pattern, const std::string& path) {
    return textWithPathFitting(pattern, path,
                               [](const std::string& text) { return MessageMsgBox::fits(text); });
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
