/*
 * Shows two ranked lists, one at a time, each held in a `Board` with its own list, button, rows
 * and progress flags. A request ends in an event, whose listener stores the rows and, if that tab
 * is still current, fills its list one row per tick. Going back to a tab reuses what it has:
 * nothing is loaded once `filled` is set, stored rows are put in at once, and otherwise the server
 * is asked. Rows far down get their pictures only when they come into view. The scheduler key
 * differs per tab, so stopping one fill leaves the other running.
 */
#include "Classes/dialogs/online/RankingMsgBox.h"

#include <algorithm>

#include "Classes/server/Replies.h"
#include "Classes/server/ResultCode.h"
#include "Classes/server/Server.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/ui/UiUtils.h"
#include "engine/input/EventHub.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ListView.h"

using namespace engine;

namespace {

constexpr float kRowGap = 8;
constexpr float kSecondsPerRow = 0.03f;
/// These rows load their pictures as they are filled; the others when they come into view.
constexpr int kRowsWithEarlyAvatars = 10;
constexpr float kLongDrag = 60;

struct TabTraits {
    const char* button;
    const char* picture;
    const char* chosenPicture;
    decltype(&Server::getScoreRank) request;
    const char* successEvent;
    const char* failureEvent;
    const char* fillKey;
};

// The table is indexed by the enum's value, so its entries must stay in the order of `RankingTab`:
// Score is 0, Coins is 1.
const TabTraits& traitsOf(RankingTab tab) {
    static constexpr TabTraits kTraits[] = {
        {"btn_score", "kelto_rk_btn_score", "kelto_rk_btn_score2", Server::getScoreRank,
         GameEvents::kGetRankingScoreCallback, GameEvents::kGetRankingScoreFailure, "updateListView0"},
        {"btn_coins", "kelto_rk_btn_coins", "kelto_rk_btn_coins2", Server::getCoinsRank,
         GameEvents::kGetRankingCoinsCallback, GameEvents::kGetRankingCoinsFailure, "updateListView1"},
    };
    return kTraits[static_cast<int>(tab)];
}

// The cast holds because `initBoard` makes `RankingItem` the model of both lists.
RankingItem* rowOf(ListView* list, int index) {
    return static_cast<RankingItem*>(list->item(index));
}

/// Rows are added as they are filled, so that a long reply costs nothing before its rows are shown.
void removeRowsAfter(ListView* list, std::size_t count) {
    while (list->items().size() > count) list->removeLastItem();
}

// Rows left from an earlier fill are reused: with 4 rows present, index 5 adds two and index 2
// adds none.
RankingItem* addRowsUpTo(ListView* list, int index) {
    while (list->itemCount() <= index) list->addDefaultItem();
    return rowOf(list, index);
}

}  // namespace

bool RankingMsgBox::init() {
    if (!MsgBox::init()) return false;
    nativeAdKind = NativeAdKind::Ranking;
    loadDialog("csb/RankLayer.csb");
    LanguageUtils::setSpriteForMuiltLanguage(dialog->child<Sprite>("title"), "kelto_rk_titile");

    btnRetry_ = dialog->child<Button>("btn_retry");
    btnRetry_->setZOrder(10);
    btnRetry_->setTitle(LanguageUtils::getRcString("strRankingBtnRetry"));
    btnRetry_->onClick = [this] { getDataFromNetwork(currentTab_); };

    auto* scoreList = dialog->child<ListView>("ranklist");
    scoreList->setItemMargin(kRowGap);
    ListView* coinsList = scoreList->emptyCopy();
    dialog->addChild(coinsList);
    initBoard(RankingTab::Score, scoreList);
    initBoard(RankingTab::Coins, coinsList);
    board(RankingTab::Coins).button->setVisible(false);
    // Goes through both boards' lists and buttons, so it must follow both `initBoard` calls.
    updateBtnState();
    return true;
}

void RankingMsgBox::initBoard(RankingTab tab, ListView* list) {
    list->setItemModel(RankingItem::createCloneInstance);
    UiUtils::bindMouseScrollListener(list);
    UiUtils::setItemAutoHideForListView(list);

    const TabTraits& traits = traitsOf(tab);
    auto* button = dialog->child<Button>(traits.button);
    LanguageUtils::setBtnTextureForMuiltLanguage(button, traits.picture, traits.chosenPicture,
                                                 traits.chosenPicture);
    button->onClick = [this, tab] {
        btnRetry_->setVisible(false);
        loadListForBtnClick(tab);
    };
    board(tab) = {.list = list, .button = button};

    events().listen(this, traits.successEvent, [this, tab](const CustomEvent& event) {
        onReceived(tab, event.get<std::vector<RankPlayer>>());
    });
    events().listen(this, traits.failureEvent, [this, tab] { onFailed(tab); });
}

void RankingMsgBox::open() {
    MsgBox::open();
    if (!board(currentTab_).received) getDataFromNetwork(currentTab_);
}

// --- Requests

void RankingMsgBox::getDataFromNetwork(RankingTab tab) {
    getLoading()->setVisible(true);
    btnRetry_->setVisible(false);
    const EncryptedPlayerInfo& player = Global::localPlayerInfo;
    // Only the tab is captured. The reply reaches the dialog through the listeners set in
    // `initBoard`, and the players travel with the event.
    traitsOf(tab).request(player.uid, player.token, [tab](int code, std::vector<RankPlayer> players) {
        if (code != ResultCode::kSuccess) return events().emit(traitsOf(tab).failureEvent);
        events().emit(traitsOf(tab).successEvent, std::move(players));
    });
}

void RankingMsgBox::onReceived(RankingTab tab, const std::vector<RankPlayer>& players) {
    setDataList(tab, players);
    board(tab).received = true;
    // The player may have changed tabs during the request; the rows are then kept until
    // `loadListForBtnClick` shows them.
    if (tab != currentTab_) return;
    updateUiView(true);
    updateDataViewByFrames();
}

void RankingMsgBox::onFailed(RankingTab tab) {
    updateUiView(false);
    // Overrides what `updateUiView` has just set: the retry button asks for the current tab, so
    // another tab's failure must not bring it up.
    btnRetry_->setVisible(tab == currentTab_);
    // With `received` off, the next visit to the tab asks the server again.
    board(tab).received = board(tab).filled = false;
}

void RankingMsgBox::setDataList(RankingTab tab, const std::vector<RankPlayer>& players) {
    std::vector<ItemData> rows;
    rows.reserve(players.size());
    for (const RankPlayer& player : players) {
        rows.push_back({player.rank, player.game_id, AvatarInfo(player.avatar), player.nickname, tab,
                        player.value, player.game_id == Global::localPlayerInfo.gameId});
    }
    setDataList(tab, std::move(rows));
}

void RankingMsgBox::setDataList(RankingTab tab, std::vector<ItemData> rows) {
    board(tab).rows = std::move(rows);
}

void RankingMsgBox::reOrder(bool ascending) {
    for (Board& each : boards_) {
        // Equal values keep their order but get ranks of their own: 50, 80, 80 sorted downwards
        // become 80, 80, 50 with ranks 1, 2, 3.
        std::ranges::stable_sort(
            each.rows, [ascending](int a, int b) { return ascending ? a < b : a > b; }, &ItemData::value);
        int rank = 0;
        for (ItemData& row : each.rows) row.rank = ++rank;
    }
    updateDataView();
}

// --- Tabs

void RankingMsgBox::updateBtnState() {
    for (Board& each : boards_) {
        const bool isCurrent = &each == &board(currentTab_);
        each.list->setVisible(isCurrent);
        // The current tab's button is unusable, so a tap cannot reload the tab on view.
        UiUtils::setUsable(each.button, !isCurrent);
    }
}

void RankingMsgBox::updateUiView(bool loaded) {
    if (loaded) updateBtnState();
    getLoading()->setVisible(false);
    btnRetry_->setVisible(!loaded);
}

void RankingMsgBox::loadListForBtnClick(RankingTab tab) {
    currentTab_ = tab;
    updateBtnState();
    if (board(tab).filled) return;
    // Also the case when the player left during a gradual fill; `updateDataView` stops that fill
    // and puts in all rows at once.
    if (board(tab).received) {
        updateDataView();
    } else {
        getDataFromNetwork(tab);
    }
}

// --- Rows

void RankingMsgBox::fillRow(ListView* list, int index, const ItemData& data) {
    RankingItem* row = addRowsUpTo(list, index);
    row->setData(data);
    if (index < kRowsWithEarlyAvatars) row->loadAvatar();
    row->onClick = [this, gameId = data.gameId] {
        // A tap spoiled by a long drag is swallowed here, and the same step makes the next one
        // count again.
        if (std::exchange(tapEnabled_, true)) notify(itemClickCallback, gameId);
    };
}

void RankingMsgBox::updateDataViewByFrames() {
    Board& shown = board(currentTab_);
    const char* key = traitsOf(currentTab_).fillKey;
    // Stops a fill that is still writing the rows of an older reply.
    unschedule(key);
    removeRowsAfter(shown.list, shown.rows.size());
    // With no rows the first tick would read past the end.
    if (shown.rows.empty()) return;

    // The first run is not a repeat: 50 rows need 49 repeats, about 1.5 seconds in all.
    const Timing oncePerRow{.interval = kSecondsPerRow, .repeat = static_cast<int>(shown.rows.size()) - 1};
    // The rows are copied, so a new `setDataList` cannot change them midway; the reference is to
    // an element of `boards_`, which stays where it is.
    schedule(key, oncePerRow, [this, &shown, rows = shown.rows, next = 0](float) mutable {
        fillRow(shown.list, next, rows[next]);
        if (++next < std::ssize(rows)) return;
        shown.filled = true;
        loadAvatarWhenItemAppear(shown.list);
    });
}

void RankingMsgBox::updateDataView() {
    Board& shown = board(currentTab_);
    unschedule(traitsOf(currentTab_).fillKey);
    removeRowsAfter(shown.list, shown.rows.size());
    for (int i = 0; i < std::ssize(shown.rows); ++i) fillRow(shown.list, i, shown.rows[i]);
    shown.filled = true;
    loadAvatarWhenItemAppear(shown.list);
}

void RankingMsgBox::updateDataView(std::vector<ItemData> rows) {
    setDataList(currentTab_, std::move(rows));
    updateDataView();
}

void RankingMsgBox::loadAvatarWhenItemAppear(ListView* list) {
    UiUtils::getVisibleItemsOnListViewScroll(list, [list](int first, int last) {
        for (int i = 0; i < list->itemCount(); ++i) {
            const bool inView = i >= first && i <= last;
            list->item(i)->setVisible(inView);
            // Runs again on later scrolls; `loadAvatar` returns early for rows already served.
            if (inView) rowOf(list, i)->loadAvatar();
        }
    });
    // The player may have scrolled on during the fill.
    list->requestLayout();
}

void RankingMsgBox::listBindClickEvent() {
    ListView* list = board(currentTab_).list;
    TouchListener* listener = events().listenToTouches(list);
    listener->onBegan = [list](const Touch& touch) { return list->containsWorldPoint(touch.location); };
    listener->onMoved = [this](const Touch& touch) {
        // Measured from the start of the touch, not summed along the way: moving 50 out and back
        // never exceeds 60.
        if (touch.start.distanceTo(touch.location) > kLongDrag) tapEnabled_ = false;
    };
}
