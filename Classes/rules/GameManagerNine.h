#pragma once

#include "Classes/rules/VersusManager.h"

/// The referee of 9-ball. A shot must hit the lowest ball on the table first, and any legal shot that pots
/// ball 9 wins. Both players share one row of thumbnails.
class GameManagerNine : public VersusManager {
public:
    explicit GameManagerNine(GameScene* scene);

    using GMBase::resetBall;
    void initGame() override;
    void juge() override;
    void resetBall(Ball* ball) override;
    void saveData(Player* winner) override;
    void initBalls() override;
    void updateBallList() override;

protected:
    void setUpPanels(engine::Node* header) override;

private:
    Ball* lowestBall() const;
};
