#pragma once

#include "Classes/rules/VersusManager.h"

/// The referee of 8-ball. The first legal pot after the break gives each player a group, solids or stripes;
/// a player must hit its own group first, and wins by potting ball 8 legally after its seven balls.
class GameManagerEight : public VersusManager {
public:
    explicit GameManagerEight(GameScene* scene);

    void juge() override;
    void saveData(Player* winner) override;
    void updateBallList() override;

protected:
    void setUpPanels(engine::Node* header) override;

private:
    bool isWrongFirstBall(const Ball& firstHit) const;
    void judgeEightBall(bool legal);
    void chooseGroups(const Ball& firstPotted);
    void showGroup(Player& player);
    void putClearedPlayersOnEight();
};
