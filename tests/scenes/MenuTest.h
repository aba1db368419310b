#pragma once

#include "Classes/platform/Tool.h"
#include "Classes/scenes/MainScene.h"
#include "Classes/server/Server.h"
#include "Classes/state/Global.h"
#include "Classes/table/Cue.h"
#include "tests/support/UiTest.h"

namespace test {

/// A returning player who is logged in to the local server and has not opened the menu yet.
class MenuTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Global::bDirectorInited = true;
        Global::gameSaveData.bFirstMainMenu = false;
        Cue::restoreDefaultCueList();
        Server::init();
        Tool::clickAnonymityLogin();
        runSeconds(kSettleSeconds);
        Global::localPlayerInfo.bNewPlayer = false;
    }

    void showMenu() {
        showScreen(MainScene::createScene());
        menu = static_cast<MainScene*>(screen);
        runSeconds(kSettleSeconds);
    }

    MainScene* menu = nullptr;
};

}  // namespace test
