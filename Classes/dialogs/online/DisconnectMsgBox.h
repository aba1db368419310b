#pragma once

#include <map>
#include <string>

#include "Classes/state/MyTimer.h"
#include "Classes/ui/MsgBox.h"

/// Covers an online match while a side is away, with a row that counts down for each such side: 0 is the
/// local player, 1 the opponent. The counts follow the wall clock. The player cannot close it; it closes by
/// itself when no row counts any more.
class DisconnectMsgBox : public MsgBox {
public:
    /// A plain plate, for a message without rows.
    static engine::Sprite* createBox();

    bool init() override;
    void onEnter() override;
    void open() override;
    void close() override;

    void setPlayerDisconnect(int index, const std::string& name, int seconds,
                             const engine::Callback& onTimeout);
    void setPlayerConnect(int index);
    void setPlayerName(int index, const std::string& name);
    /// Restarts a count that is running.
    void countDown(int index, int seconds, const engine::Callback& onTimeout);
    void stopCountDown(int index);
    bool isCountDown(int index) const;

    /// The row, made on first use.
    engine::Node* getLblNode(int index);
    bool isLblNodeExist(int index) const;
    void updateLblNodeSize(int index);
    engine::Sprite* getLoadingSprite();

private:
    void showSeconds(int index, int seconds);

    std::map<int, MyTimer> timers_;
    engine::Sprite* card_ = nullptr;  ///< Behind the rows, and as wide as the longest needs.
};
