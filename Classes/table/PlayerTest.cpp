/*
 * Takes the cue and enables touch before the shared attack runs.
 */
#include "Classes/table/PlayerTest.h"

#include "Classes/table/GameUI.h"

void PlayerTest::attack() {
    takeOwnCue();
    GameUI::getInstance()->setTouchEnabled(true);
    Player::attack();
}
