#pragma once

#include <memory>
#include <string>

#include "Classes/state/MyTimer.h"
#include "engine/core/Callback.h"

class GMBase;
class Player;
class PlayerAIOL;

/// What makes a match an online one, whatever its rule: the heartbeat, the connections of the two sides, the
/// verdict that waits while a side is away, and the opponent's dropping out and fleeing.
///
/// OnlineManager mixes it into a referee; the game scene reaches it by a cast from its `GMBase`.
class OnlineMatch {
public:
    /// Failed heartbeats in a row that disconnect the local player.
    static constexpr int disconnectThreshold = 3;
    /// Shared by all matches: only a good heartbeat clears it.
    static inline int heartbeatMisses = 0;

    OnlineMatch(const OnlineMatch&) = delete;
    OnlineMatch& operator=(const OnlineMatch&) = delete;
    virtual ~OnlineMatch();

    /// Whether the heartbeat's replies are acted on.
    void enableNetCheck(bool enabled) { bNetCheckEnabled = enabled; }
    /// Disabling also forgets the shots that were waiting.
    void setJugeEnable(bool enabled);
    void connectFail(Player* player);
    void connectSuccess(Player* player);
    /// The opponent's countdown has run out: a running game goes to the local player.
    void opponentTimedOut();
    /// The opponent walks out of a running game.
    void flee();

    bool bJugeEnabled = true;
    int pendingJuges = 0;     ///< Finished shots whose verdict waits.
    MyTimer disconnectTimer;  ///< How long the local player has been away.
    bool bNetCheckEnabled = true;

protected:
    explicit OnlineMatch(GMBase& referee);

    /// Whether the game stands so that the opponent thinks of fleeing.
    virtual bool isOpponentDiscouraged() = 0;

    std::unique_ptr<Player> makeOpponent() const;
    /// Shows the names and avatars of the two records in the header.
    void introducePlayers();
    void beforeGame();
    void beforeTurn(const Player* player);
    /// Whether the finished shot is to be judged now. Otherwise it waits, or the game is over.
    bool admitShot();
    void afterVerdict();
    /// Counts an ended game in both players' records.
    void countGame(const Player* winner);
    /// The prompts of a potting shot in 8-ball and 9-ball, which bring no points.
    void showCombo(const engine::Callback& continuation);

private:
    void beat();
    void releaseVerdict();
    void showOpponentAway();
    void considerFlight();
    void considerDropping();
    /// `announcement` is a printf pattern that takes the nickname.
    void dismissOpponent(const std::string& announcement);
    void hideTurnRings();
    PlayerAIOL* opponent() const;
    /// Null before the break and after the game.
    Player* playerAtTable() const;

    GMBase& referee_;
};
