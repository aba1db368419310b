#pragma once

class Player;

/// The side of an online match's manager that deals with the connection, whatever the rule. The game scene
/// reaches it by a cast from its `GMBase`.
class OnlineMatch {
public:
    virtual ~OnlineMatch() = default;

    /// Whether the heartbeat's replies are acted on.
    virtual void enableNetCheck(bool enabled) = 0;
    virtual void connectFail(Player* player) = 0;
};
