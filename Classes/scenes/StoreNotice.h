#pragma once

#include "engine/io/Store.h"

class BaseScene;

/// Tells the player, once a run, that the saved game could not be opened as usual: it was damaged and
/// started afresh, or another program holds it and nothing will be saved. The main menu asks for it as it
/// first appears, above its own dialogs.
class StoreNotice {
public:
    /// An OK dialog on the screen when the condition calls for one.
    static void show(BaseScene* screen, engine::Store::Condition condition);
    /// The same for the store's own condition, the first time in a run.
    static void showOnce(BaseScene* screen);

private:
    static inline bool shown_ = false;
};
