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

void StoreNotice::showOnce(BaseScene* screen) {
    if (std::exchange(shown_, true)) return;
    engine::Store& store = engine::store();
    if (store.replacementUntold()) {
        OKMsgBox::show(
            screen, textFor(engine::Store::Condition::Replaced, store.carriedRecords(), store.path()),
            [] { engine::store().replacementTold(); }, true);
    } else if (store.condition() != engine::Store::Condition::Replaced) {
        const std::string text = textFor(store.condition(), 0, store.path());
        if (!text.empty()) OKMsgBox::show(screen, text, {}, true);
    }
}

void StoreNotice::showUnread(BaseScene* screen) {
    const engine::Store& store = engine::store();
    OKMsgBox::show(
        screen, textFor(store.condition(), 0, store.path()), [] { engine::director().end(EXIT_FAILURE); },
        true);
}
