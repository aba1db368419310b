#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/ui/BaseScene.h"

namespace engine {
class Label;
class ProgressSprite;
}  // namespace engine
struct LoadTextureInfo;

/// The screen between any two others. It runs its steps side by side, shows the tip of the first unfinished
/// one, and replaces itself by its target when all are done. Its own step switches the textures.
class LoadingScene : public BaseScene {
public:
    struct LoadInfo {
        engine::Callback action;       ///< Starts the step, which calls `finished` when it is done.
        std::function<bool()> isDone;  ///< An empty test counts as done.
        std::string tip;
    };

    static engine::Scene* createScene(TargetScene target);

    bool init() override;
    void onEnter() override;

    virtual void setTargetScene(TargetScene target) { target_ = target; }
    /// Looks at all steps again, and leaves when they are done. Any number of calls is fine.
    virtual bool finished();

protected:
    /// Whether all steps are done; if not, it shows a tip.
    virtual bool pred();
    virtual void loadScene();
    virtual void enterScene();
    // The decorations wait for their frames, which arrive with the first sheet.
    void createBackground() override;
    using BaseScene::createBackground;
    virtual void addLoading();
    virtual void addTitle();
    virtual engine::Label* getTips();
    virtual void loadTexture();
    /// The action of a step that is done, as `minimumTimePassed_` says, after `delay_`.
    virtual void doDelayTime();

    std::vector<LoadInfo> steps_;
    bool minimumTimePassed_ = false;
    float delay_ = 0.5f;          ///< Seconds.
    float progressDuration_ = 2;  ///< Seconds in which the bar reaches nine tenths.
    bool showBackground_ = true;
    bool showTitle_ = false;
    bool showBar_ = true;

private:
    void onTextureLoaded(const LoadTextureInfo& row);

    TargetScene target_ = TargetScene::MainMenu;
    bool backgroundAdded_ = false;
    bool titleAdded_ = false;
    bool leaving_ = false;
    bool texturesLogged_ = false;
    engine::ProgressSprite* bar_ = nullptr;
    double startSeconds_ = 0;
};
