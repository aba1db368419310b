#pragma once

#include "Classes/rules/GMTraining.h"

namespace engine {
class Text;
}

/// The training table with an end: a run lasts while every shot pots a ball and the cue ball stays up. Its
/// score and best combo give the stars.
class GMEndless : public GMTraining {
public:
    explicit GMEndless(GameScene* scene);

    void initGame() override;
    void juge() override;
    void initPlayer() override;
    void showHelpMsgBox(bool autoHide) { showRules(autoHide); }

private:
    void showCombo();
    void endRun();

    PlayerHuman* person_ = nullptr;
    engine::Text* comboLabel = nullptr;
    engine::Text* bestLabel = nullptr;
};
