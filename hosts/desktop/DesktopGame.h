#pragma once

#include "hosts/common/HostedGame.h"
#include "hosts/desktop/DesktopHost.h"

/// The game under the desktop's host, for the program and for the driver.
class DesktopGame : public HostedGame {
public:
    DesktopHost& host() { return host_; }

private:
    DesktopHost host_;
};
