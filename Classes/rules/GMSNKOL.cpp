/*
 * Runs snooker online; an opponent 27 behind with 27 left is not yet discouraged.
 */
#include "Classes/rules/GMSNKOL.h"

GMSNKOL::GMSNKOL(GameScene* scene) : OnlineManager(scene, "csb/HeaderSNKOL.csb") {}

bool GMSNKOL::isOpponentDiscouraged() {
    return getRemainScore(opponentPlayer) < localPlayer->score - opponentPlayer->score;
}
