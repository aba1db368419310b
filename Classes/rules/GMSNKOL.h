#pragma once

#include "Classes/rules/GMSNK.h"
#include "Classes/rules/OnlineManager.h"

/// The referee of online snooker. The opponent may flee once the table holds too few points to catch up.
class GMSNKOL : public OnlineManager<GMSNK> {
public:
    explicit GMSNKOL(GameScene* scene);

protected:
    bool isOpponentDiscouraged() override;
};
