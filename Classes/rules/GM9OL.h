#pragma once

#include "Classes/rules/GameManagerNine.h"
#include "Classes/rules/OnlineManager.h"

/// The referee of online 9-ball. No lead is safe in this game, so the opponent flees only on a rare whim.
class GM9OL : public OnlinePoolManager<GameManagerNine> {
public:
    explicit GM9OL(GameScene* scene);

protected:
    bool isOpponentDiscouraged() override;
};
