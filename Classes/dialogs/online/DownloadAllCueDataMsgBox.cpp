/*
 * Counts cue downloads as their events arrive and closes the dialog once the count reaches the
 * total. init binds the listener before show calls download, so events find it in place. download
 * takes the cues already present as the starting count, and each event then adds one, whether it
 * succeeded or failed.
 */
#include "Classes/dialogs/online/DownloadAllCueDataMsgBox.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "Classes/platform/Tool.h"
#include "Classes/state/GameEvents.h"
#include "Classes/table/Cue.h"
#include "engine/input/EventHub.h"

using namespace engine;

namespace {

constexpr char kProgressText[] = "Downloading cue data...";
constexpr float kToastSeconds = 3;

}  // namespace

DownloadAllCueDataMsgBox* DownloadAllCueDataMsgBox::show(BaseScene* screen, bool modal) {
    auto* box = engine::create<DownloadAllCueDataMsgBox>();
    if (!box) return nullptr;
    box->present(screen, modal);
    box->download();
    return box;
}

void DownloadAllCueDataMsgBox::downloadWithoutUi() {
    Cue::downloadAllCueFile(true);
}

bool DownloadAllCueDataMsgBox::init() {
    if (!MessageMsgBox::init()) return false;
    setText(kProgressText);
    getLoading();
    bindCustomEvent();
    return true;
}

void DownloadAllCueDataMsgBox::bindCustomEvent() {
    events().listen(this, GameEvents::kDownloadCsb, [this](const CustomEvent& event) {
        // A failure is announced once: exchange sets `told` and returns its old value, so another
        // listener given the same event stays quiet.
        if (const auto& download = event.get<GameEvents::CueDownload>();
            download.result != 0 && !std::exchange(download.told, true)) {
            Tool::showToast(fmt::format("Failed to download texture for cue {}", download.cueId),
                            kToastSeconds);
        }
        updateLblString(++done_, total_);
        checkAll();
    });
}

void DownloadAllCueDataMsgBox::download() {
    // Both counts are set before the downloads start, because the events add to them.
    total_ = static_cast<int>(Cue::cueList.size());
    done_ = static_cast<int>(std::ranges::count_if(Cue::cueList, Cue::isCueDataDownload));
    if (done_ > 0) updateLblString(done_, total_);
    // The player waits in this dialog for every one of them.
    Cue::downloadAllCueFile(false);
    // Closes the box straight away when no cue is lacking, since no event would come to do it.
    checkAll();
}

void DownloadAllCueDataMsgBox::updateLblString(int done, int total) {
    setText(fmt::format("{}({}/{})", kProgressText, done, total));
}

void DownloadAllCueDataMsgBox::checkAll() {
    if (done_ >= total_) close();
}
