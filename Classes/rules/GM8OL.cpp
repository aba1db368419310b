#include "Classes/rules/GM8OL.h"

GM8OL::GM8OL(GameScene* scene) : OnlinePoolManager(scene, "csb/Header8OL.csb") {}

bool GM8OL::isOpponentDiscouraged() {
    // A list holds the whole group, potted or not, until it is cut down to ball 8.
    return localPlayer->getBallType() != BallType::Open && localPlayer->targetBalls.size() <= 1 &&
           opponentPlayer->targetBalls.size() > 1;
}
