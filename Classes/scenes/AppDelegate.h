#pragma once

#include "engine/app/Application.h"

/// The game's side of the application's life: a staged start that ends in the first loading screen, and the
/// trips to the background and back.
class AppDelegate : public engine::Application {
public:
    engine::ContextAttributes contextAttributes() const override;
    bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;
};
