#pragma once

#include <string>

/// The server's notice of a newer version of the game.
struct UpdateInfo {
    std::string title;
    std::string message;
    bool bForced = false;
    bool bNeedUpdate = false;  ///< The notice is still to be shown.
};
