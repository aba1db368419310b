#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Classes/dialogs/online/RankingItem.h"
#include "Classes/ui/MsgBox.h"

namespace engine {
class Button;
class ListView;
}  // namespace engine
struct RankPlayer;

/// The leaderboards, a tab for scores and one for coins. A tab asks the server when it is first shown, and
/// keeps its rows for as long as the dialog exists. The button of the coins tab is hidden.
class RankingMsgBox : public MsgBox {
public:
    using ItemData = RankingItem::Data;

    bool init() override;
    void open() override;

    void getDataFromNetwork(RankingTab tab);
    void loadListForBtnClick(RankingTab tab);
    void setDataList(RankingTab tab, const std::vector<RankPlayer>& players);
    void setDataList(RankingTab tab, std::vector<ItemData> rows);
    const std::vector<ItemData>& getDataList(RankingTab tab) { return board(tab).rows; }

    // These fill the current tab's list.
    void updateDataViewByFrames();
    void updateDataView();
    void updateDataView(std::vector<ItemData> rows);
    /// Sorts and renumbers the rows of both tabs by their values.
    void reOrder(bool ascending);
    /// From now on a long drag over the current list spoils the next tap on a row.
    void listBindClickEvent();

    std::function<void(const std::string& gameId)> itemClickCallback;

private:
    struct Board {
        engine::ListView* list = nullptr;
        engine::Button* button = nullptr;
        std::vector<ItemData> rows;
        bool received = false;  ///< `rows` holds a successful reply.
        bool filled = false;    ///< `list` shows all of `rows`.
    };

    Board& board(RankingTab tab) { return boards_[static_cast<std::size_t>(tab)]; }
    void initBoard(RankingTab tab, engine::ListView* list);
    void onReceived(RankingTab tab, const std::vector<RankPlayer>& players);
    void onFailed(RankingTab tab);
    void updateBtnState();
    void updateUiView(bool loaded);
    void fillRow(engine::ListView* list, int index, const ItemData& data);
    static void loadAvatarWhenItemAppear(engine::ListView* list);

    std::array<Board, 2> boards_;
    engine::Button* btnRetry_ = nullptr;
    RankingTab currentTab_ = RankingTab::Score;
    bool tapEnabled_ = true;
};
