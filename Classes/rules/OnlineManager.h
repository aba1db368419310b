#pragma once

#include <string>

#include "Classes/rules/OnlineMatch.h"
#include "Classes/table/Player.h"

/// An offline referee with the online layer on top. It only routes the referee's operations through
/// OnlineMatch, which does the work.
template <class Referee>
class OnlineManager : public Referee, public OnlineMatch {
public:
    void initGame() override {
        beforeGame();
        Referee::initGame();
    }

    void initPlayer() override {
        if (this->clearPlayers()) return;
        this->seatAgainst(makeOpponent(), onlineHeader_);
        introducePlayers();
    }

    void attack(Player* player) override {
        beforeTurn(player);
        Referee::attack(player);
    }

    void juge() override {
        if (!admitShot()) return;
        Referee::juge();
        afterVerdict();
    }

    void saveData(Player* winner) override { countGame(winner); }

    /// The turn clock's ring shows whose turn it is.
    void focusPlayerUi(Player* /*player*/) override {}

protected:
    OnlineManager(GameScene* scene, std::string headerLayout)
        : Referee(scene), OnlineMatch(static_cast<Referee&>(*this)), onlineHeader_(std::move(headerLayout)) {}

private:
    std::string onlineHeader_;
};

/// Online 8-ball and 9-ball, where the scores count the games won against one opponent instead of points.
template <class Referee>
class OnlinePoolManager : public OnlineManager<Referee> {
public:
    using Referee::newGame;

    void newGame(Player* breaker) override {
        // The first game seats the players.
        const int localWins = this->localPlayer ? this->localPlayer->score : 0;
        const int opponentWins = this->opponentPlayer ? this->opponentPlayer->score : 0;
        Referee::newGame(breaker);
        this->localPlayer->setScore(localWins);
        this->opponentPlayer->setScore(opponentWins);
    }

    void updateReward(const engine::Callback& continuation) override { this->showCombo(continuation); }

protected:
    using OnlineManager<Referee>::OnlineManager;
};
