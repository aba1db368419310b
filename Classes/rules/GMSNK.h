#pragma once

#include <array>

#include "Classes/rules/VersusManager.h"

/// The referee of snooker. A ball's number is its value: 1 for every red, then yellow 2 to black 7. Players
/// take a red and a colour in turn, then the colours in order; fouls score for the opponent, and the higher
/// score wins once the table is empty. Online, three fouls in a row lose the frame.
class GMSNK : public VersusManager {
public:
    static constexpr int kRedCount = 15;

    explicit GMSNK(GameScene* scene);

    using GMBase::resetBall;
    void initGame() override;
    void juge() override;
    void resetBall(Ball* ball) override;
    void rack() override;
    void saveData(Player* winner) override;
    void initBalls() override;
    void attack(Player* player) override;
    void updateBallList() override;
    void updateReward(const engine::Callback& continuation) override;

    /// The most points that the player can still score.
    int getRemainScore(Player* player) const;
    /// Orders balls by value, highest first.
    static bool sortByBallNum(Ball* a, Ball* b);

    std::array<Ball*, kRedCount> reds{};  ///< In rack order.
    bool bColoursPhase = false;           ///< No red was left when the current turn began.

protected:
    void setUpPanels(engine::Node* header) override;

private:
    std::vector<Ball*> redsOnTable() const;
    std::vector<Ball*> coloursOnTable() const;
    std::vector<Ball*> nextTargets();
    void respotColours();
    bool isLegalPot() const;
    void scorePot();
    void judgeFoul();
    int foulPenalty() const;
    void endFrame(Player* winner);
};
