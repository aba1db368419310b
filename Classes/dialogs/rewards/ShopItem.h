#pragma once

#include <string_view>

#include "Classes/dialogs/rewards/ShopMsgBox.h"
#include "engine/widgets/Panel.h"

class Cue;

/// One row of the shop: a cue with its level, ratings and price, and the button that buys or uses it.
class ShopMsgBox::ShopItem : public engine::Panel {
public:
    bool init() override;

    /// An id that the catalogue lacks changes nothing.
    void setData(int cueId);
    void updateBtnState();
    void setBtnBuyPrice(int price);
    /// Skips a bar that the holder lacks.
    static void setCueParam(engine::Node* holder, std::string_view barName, int rating);

    void onBtnBuyClick();
    void onBtnUseClick();

private:
    int cueId_ = 0;
    engine::Node* root_ = nullptr;
    MyBtn* buyButton_ = nullptr;
    MyBtn* useButton_ = nullptr;
    Cue* cue_ = nullptr;
};
