#pragma once

#include <optional>
#include <string>

#include "Classes/ui/ButtonOptions.h"
#include "Classes/ui/MyWidget.h"

namespace engine {
class Button;
}

/// A MyWidget around an engine button. A screen takes one click at a time; a click sends out a ghost of the
/// button, and the button can glow. An image name is a sheet frame, or a file when it has a slash.
class MyBtn : public MyWidget {
public:
    /// The button whose click is in progress, and the scene that it stood in.
    static inline MyBtn* _btnCurClicked = nullptr;
    static inline const engine::Scene* _sceneWhenBtnClick = nullptr;

    static MyBtn* create(engine::Callback callback, engine::Vec2 destPos, ActionType actionType,
                         float duration, const std::string& normal, const std::string& pressed = {},
                         const std::string& disabled = {});
    static MyBtn* create(engine::Callback callback, const std::string& normal, const std::string& pressed,
                         const std::string& disabled, engine::Vec2 destPos, ActionType actionType,
                         float duration);
    /// A button of text alone.
    static MyBtn* create(engine::Callback callback, const std::string& title, const std::string& fontName,
                         float fontSize, engine::Vec2 destPos, ActionType actionType, float duration);
    /// Wraps a layout's button and takes its place in the layout. It is hidden until `show`.
    static MyBtn* createFromUiBtn(engine::Button* button, engine::Callback callback,
                                  ActionType actionType = ActionType::NONE,
                                  float duration = kDefaultDuration);
    /// `createFromUiBtn`, `configure` and `show` in one.
    static MyBtn* adopt(engine::Button* button, engine::Callback callback, const ButtonOptions& options = {});

    ~MyBtn() override;
    bool init() override;

    void configure(const ButtonOptions& options);
    virtual void loadTextures(const std::string& normal, const std::string& pressed = {},
                              const std::string& disabled = {});
    void setTitleText(const std::string& text);
    /// Replaces the glows by those of the `Glow` bits.
    void setUiEffect(unsigned bits);
    void adjustContentSize();
    void replaceUiBtn(engine::Button* newButton);
    void onBtnClick(engine::Button* sender);

    engine::Button* uiButton = nullptr;
    engine::Callback clickCallback;
    bool bClickEffect = true;       ///< Whether a click sends out the ghost.
    bool bCallImmediately = false;  ///< Whether `clickCallback` runs at the tap instead of after the ghost.
    unsigned uiEffect = Glow::kNone;
    std::string normalImage;
    std::string edgeLightMask = "local/effect/kelto_ol_level_btn_mask.png";
    std::string edgeLightImage = "local/effect/kelto_light2.png";
    engine::ColorF edgeLightColor{0.64f, 1, 1, 1};
    std::optional<engine::Vec2> starPos;

private:
    void configUiBtn();
    void cascadeIntoImages();
    bool sendGhost(engine::Button* sender);
};
