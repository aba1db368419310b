#pragma once

#include "Classes/rules/GameManagerEight.h"
#include "Classes/rules/OnlineManager.h"

/// The referee of online 8-ball. The opponent may flee once the local player alone is on ball 8.
class GM8OL : public OnlinePoolManager<GameManagerEight> {
public:
    explicit GM8OL(GameScene* scene);

protected:
    bool isOpponentDiscouraged() override;
};
