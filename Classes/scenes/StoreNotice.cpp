#include "Classes/scenes/StoreNotice.h"

#include <utility>

#include "Classes/state/LanguageUtils.h"
#include "Classes/ui/OKMsgBox.h"

void StoreNotice::show(BaseScene* screen, engine::Store::Condition condition) {
    using enum engine::Store::Condition;
    // A store that cannot be opened at all is told of by the saves that fail.
    const char* const key = condition == Replaced ? "strStoreReplaced"
                            : condition == InUse  ? "strStoreInUse"
                                                  : nullptr;
    if (key) OKMsgBox::show(screen, LanguageUtils::getRcString(key), {}, true);
}

void StoreNotice::showOnce(BaseScene* screen) {
    if (!std::exchange(shown_, true)) show(screen, engine::store().condition());
}
