#pragma once

#include "Classes/scenes/LoadingScene.h"

/// The first screen after launch. Beside the menu's textures it checks the packaged files, opens the saved
/// game and loads its records, preloads the sounds, starts the server object, logs in as a guest and waits
/// for the host's loading advert. The steps that use the records wait for them.
class FirstLoadingScene : public LoadingScene {
public:
    static engine::Scene* createScene();

    FirstLoadingScene();
    bool init() override;
    bool finished() override;

    /// Asks the server whether a newer version exists. No step waits for it.
    void getUpdateInfo();
    bool isUpdateInfoReceived() const { return updateInfoReceived_; }

private:
    /// On a worker, since another program's lock can hold the open for seconds, which the screen is
    /// drawn through.
    void openRecords();
    void onRecordsOpened();
    void checkFile();
    void loadSound();
    void initServer();
    void autoLogin();
    void loadAd();
    /// A callback that sets the flag of a step and looks at all steps, unless the screen is gone by then.
    engine::Callback completion(bool FirstLoadingScene::*flag = nullptr);

    bool recordsLoaded_ = false;
    /// The saved game is held by another program and cannot be read: the game goes no further.
    bool recordsUnread_ = false;
    bool unreadTold_ = false;
    std::vector<engine::Callback> waitingForRecords_;
    bool soundLoaded_ = false;
    bool serverReady_ = false;
    bool loginWaiting_ = false;
    bool updateInfoReceived_ = false;
    bool advertDone_ = false;
    bool advertRequested_ = false;
    float advertWait_ = 0;  ///< Seconds.
};
