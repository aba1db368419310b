#pragma once

#include <vector>

#include "Classes/ui/MsgBox.h"

namespace engine {
class Button;
class ListView;
}  // namespace engine

enum class ShopMode {
    All = 0,    ///< The shop: the whole catalogue.
    Owned = 1,  ///< The bag.
};

/// The full-screen list of cues to buy and to use. Whoever opens it calls `setShopMode` first.
///
/// The rows ask for a purchase or a switch by event. The reply changes the player's record whether or not
/// the shop is still there, and comes back to it as another event.
class ShopMsgBox : public MsgBox {
public:
    class ShopItem;

    bool init() override;
    void scaleDialog() override {}

    void setShopMode(ShopMode mode);
    /// The cues keep the catalogue's order either way.
    void reOrder(bool) {}
    /// Refills the list from the top over several ticks, since a row is slow to build. Rows are reused.
    void updateDataViewFrameByFrame(int rowsPerFrame);
    void updateDataView();
    void updateAllItemsBtnState();

    void buyCue(int cueId);
    void useCue(int cueId);

private:
    engine::Node* createTitleBar();
    void createList(float titleHeight);
    void bindCustomEvent();
    void restartRefill();
    void fillRows(int count);
    int cueCount() const { return static_cast<int>(cueIds_.size()); }

    std::vector<int> cueIds_;
    engine::ListView* list_ = nullptr;
    engine::Button* shopTab_ = nullptr;
    engine::Button* bagTab_ = nullptr;
    int nextRow_ = 0;  ///< Of the refill in progress.
};
