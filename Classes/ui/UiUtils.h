#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Action.h"

namespace engine {
class Button;
class ListView;
class Node;
class SpriteFrame;
class Texture;
}  // namespace engine

/// Small services that screens, dialogs and the table share.
class UiUtils {
public:
    /// Gives every button under the node its click sound, in place of the button's touch listener.
    static void addEffectToBtn(engine::Node* node);
    /// Enabled and bright, or neither.
    static void setUsable(engine::Button* button, bool usable);

    /// Parents first, then their children in order.
    static void visitNode(engine::Node* node, const std::function<void(engine::Node*)>& visit);
    static void visitNode(engine::Node* node, const std::function<void(engine::Node*, int depth)>& visit,
                          int depth);
    /// Makes everything under the node fade with it.
    static void cascadeOpacity(engine::Node* node);
    static bool isVisible(const engine::Node* node);

    /// Passes a value from `from` to exactly `to` in steps of `interval` seconds, or of a tick. A new run of
    /// the same name on the same node replaces the old one. Either callback may be empty.
    static void runCustomAction(engine::Node* node, std::string_view name, std::function<void(float)> onStep,
                                engine::Callback onDone, float from, float to, float duration,
                                float interval);
    static void stopCustomAction(engine::Node* node, std::string_view name);

    /// An action that shows the numbered frames on a sprite once, in `duration` seconds, and then puts its
    /// own frame back. `format` is a printf pattern. Without any frame the action is empty.
    static engine::Action getOrCreateAnimation(const std::string& name, const char* format, int first,
                                               int last, float duration);

    static std::string iToStrWithComma(int value);
    /// By the current rule.
    static std::string getBallTextureName(int number);
    static engine::SpriteFrame* getSpriteFrameFromCountryId(int id);
    static std::string getImageFileNameFromUrl(const std::string& url);

    // --- Lists

    static void bindMouseScrollListener(engine::ListView* listView);
    /// Reports the items in view, and about one more each side, in place of the list's scroll listener.
    static void getVisibleItemsOnListViewScroll(engine::ListView* listView,
                                                std::function<void(int first, int last)> report);
    /// Keeps the items of a vertical list hidden while they are scrolled out.
    static void setItemAutoHideForListView(engine::ListView* listView);

    // --- Aids for development

    /// Fades the screen in from black.
    static void showTransition(engine::Node* node);
    static void drawRectForNode(engine::Node* node, engine::ColorF colour);
    /// Writes a picture of the node to the next free test001.png, test002.png... of the writable directory.
    /// A zero size is the screen's.
    static void capture(engine::Node* node, engine::Size size);
    /// Answers code 0 and the texture, or -1 and none.
    static void getTextureFromUrl(const std::string& url,
                                  std::function<void(int code, engine::Texture*)> callback);
};
