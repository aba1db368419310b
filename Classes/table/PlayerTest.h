#pragma once

#include "Classes/table/Player.h"

/// A person whose turn neither turns the aim nor rings targets: the player of the tutorial and the editor.
class PlayerTest : public Player {
public:
    using Player::Player;

    PlayerType getPlayerType() const override { return PlayerType::Human; }
    void attack() override;
};
