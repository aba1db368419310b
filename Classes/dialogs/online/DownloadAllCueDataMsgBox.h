#pragma once

#include "Classes/ui/MessageMsgBox.h"

/// Fetches the art of every cue that the device lacks, counting them off, and closes when each has arrived
/// or failed.
class DownloadAllCueDataMsgBox : public MessageMsgBox {
public:
    static DownloadAllCueDataMsgBox* show(BaseScene* screen, bool modal);
    /// The same downloads with no dialog, in the background: nobody waits for them.
    static void downloadWithoutUi();

    bool init() override;
    void download();
    void updateLblString(int done, int total);
    void checkAll();

private:
    void bindCustomEvent();

    int done_ = 0;
    int total_ = 0;
};
