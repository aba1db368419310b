#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

/// The short-lived messages of a match: toasts that stack up from the bottom-left corner, score prompts that
/// pop up over the table one after another, and the banner that names a player's group.
class Toast {
public:
    struct ToastInfo {
        engine::Weak<engine::Node> toastNode;
        int slotIndex = 0;
    };

    /// What is on the screen, oldest first. The scene owns the nodes.
    static std::vector<ToastInfo> toasts;
    static inline std::vector<engine::Weak<engine::Node>> prompts;

    static void showToast(const std::string& text, engine::Color colour, float seconds);
    /// With an `onArrive`, a particle flies from the prompt to `target`, a point in the node's space.
    static void showPrompt(engine::Node* node, engine::Vec2 target, const std::string& text, bool red,
                           engine::Callback onEnd, engine::Callback onArrive);
    static void makeParticle(engine::Node* node, engine::Vec2 from, engine::Vec2 to, bool red,
                             engine::Callback onArrive);
    /// Calls `function` once the prompts that are running now have been seen.
    static void runAfterPrompt(engine::Node* node, engine::Callback function);
    static void showBallTypeSelect(engine::Node* node, bool solids);
    /// Removes every toast, prompt and particle and ends every wait, without calling anything back.
    static void clear();
};
