#include "Classes/scenes/StoreNotice.h"

#include <fmt/printf.h>

#include <cstdlib>
#include <utility>

#include "Classes/state/LanguageUtils.h"
#include "Classes/ui/OKMsgBox.h"
#include "engine/io/Files.h"
#include "engine/scene/Director.h"

std::string StoreNotice::textFor(engine::Store::Condition condition, std::size_t carried,
                                 std::string_view path) {
    using enum engine::Store::Condition;
    switch (condition) {
        case Replaced:
            return LanguageUtils::getRcString(carried > 0 ? "strStoreCarried" : "strStoreReplaced");
        case InUse: return LanguageUtils::getRcString("strStoreInUse");
        case InUseUnread: return LanguageUtils::getRcString("strStoreInUseUnread");
        case Unopenable:
            return fmt::sprintf(LanguageUtils::getRcString("strStoreUnopenable"),
                                engine::homeShortened(path));
        // A store that could not be made, or may not be written, is told of by the saves that fail.
        case Sound:
        case Unusable:
        case ReadOnly: break;
    }
    return {};
}

namespace {

/// The player must read it, whatever the screen closes meanwhile.
void showUntilRead(BaseScene* screen, const std::string& text, engine::Callback onOk) {
    if (OKMsgBox* box = OKMsgBox::show(screen, text, std::move(onOk), true)) box->bClosedOnlyByAnswer = true;
}

}  // namespace

void StoreNotice::showOnce(BaseScene* screen) {
    engine::Store& store = engine::store();
    if (store.replacementUntold()) {
        if (std::exchange(replacementShown_, true)) return;
        showUntilRead(screen,
                      textFor(engine::Store::Condition::Replaced, store.carriedRecords(), store.path()),
                      [] { engine::store().replacementTold(); });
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
