#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/io/Store.h"

class BaseScene;

/// Tells the player, in an OK dialog, that the saved game could not be opened as usual: it was damaged and
/// replaced, another program holds it, or it cannot be opened at all. The main menu asks for it as it first
/// appears, before its own dialogs, which wait for its OK as the toasts do; the first loading screen, for a
/// saved game that cannot even be read.
class StoreNotice {
public:
    /// The words for a store in that condition, or "" when there is nothing to tell. `carried` counts the
    /// records that a replacement carried over; `path` is the store's file, shortened in its middle where
    /// the whole text would not fit in the dialog.
    static std::string textFor(engine::Store::Condition condition, std::size_t carried,
                               std::string_view path);
    /// The words for damage that a copy is kept of, in a store in that condition: `Unusable` or `ReadOnly`
    /// while it cannot be replaced, any other once what could be read is carried over. `left` counts the
    /// records that could be read but remain only in the copy.
    static std::string damageText(engine::Store::Condition condition, std::size_t carried, std::size_t left);
    /// Each of the store's news once in a run, as the menu appears and as a save brings news: a damage
    /// that no copy could yet be kept of for want of room, and then the copy. Closing the news of a copy
    /// tells the store that the player has read it, so a run that ends before that tells it again, and puts
    /// the fallback in place of each damaged record, so that the next run finds no damage to tell of.
    static void showOnce(BaseScene* screen);
    /// That another program holds the saved game so that it cannot be read; OK ends the game with status 1.
    static void showUnread(BaseScene* screen);

private:
    static inline bool conditionShown_ = false;
    static inline bool noRoomShown_ = false;
    static inline bool replacementShown_ = false;
};
