#pragma once

#include <string>

#include "Classes/ui/Avatar.h"

class EncryptedPlayerInfo;

namespace engine {
class Text;
}

/// A player's framed picture and name in a dialog that sets two players side by side. The layout owns the
/// nodes.
struct Portrait {
    Portrait() = default;
    /// Takes the panel's "avatar_", "border_" and "name_" of that side, "left" or "right".
    Portrait(engine::Node& panel, const std::string& side);

    /// The picture goes on following the record.
    void show(const EncryptedPlayerInfo& player) const;

    Avatar* avatar = nullptr;
    engine::Sprite* border = nullptr;
    engine::Text* name = nullptr;
};
