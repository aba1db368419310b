#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "Classes/ui/BaseScene.h"
#include "Classes/ui/MsgBox.h"
#include "hosts/desktop/DesktopHost.h"
#include "tests/support/Ticks.h"

namespace test {

/// A test on the desktop host, with every sheet loaded and a plain screen running.
class UiTest : public ::testing::Test {
protected:
    /// Longer than any opening, closing or sliding, and than the lock after a click.
    static constexpr float kSettleSeconds = 0.4f;

    void SetUp() override;
    void TearDown() override;

    /// Makes the scene the running one, and `screen` its screen.
    void showScreen(engine::Scene* scene);
    /// A visible node of the running scene or of the notices above it, or null.
    static engine::Node* findVisible(std::string_view name);
    /// Whether a visible label has exactly that text.
    static bool showsText(std::string_view text);
    // These three wait for whatever they set off to settle.
    static void tap(std::string_view name);
    static void tap(engine::Vec2 point);
    static void pressBack();

    /// The open dialog of that class on the current screen, or null.
    template <class Dialog>
    static Dialog* openDialog() {
        for (MsgBox* box : BaseScene::current()->msgBoxList) {
            if (auto* dialog = dynamic_cast<Dialog*>(box); dialog && !dialog->bClosed) return dialog;
        }
        return nullptr;
    }

    DesktopHost host;
    BaseScene* screen = nullptr;
};

}  // namespace test
