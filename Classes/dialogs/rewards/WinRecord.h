#pragma once

#include <string>

namespace engine {
class Node;
}

/// Fills a statistics panel's labels "<prefix>_win", "<prefix>_lose" and "<prefix>_rate".
void showWinRecord(engine::Node* panel, const std::string& prefix, int won, int lost);
