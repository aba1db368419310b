/*
 * Sets up the ranking, shop and profile dialogs, which are found again by name, so whatever
 * differs between openings is written just before `open`. They lead into one another: a ranking
 * entry opens that player's profile, and the player's own profile leads to the shop and to the
 * edit box, which is handed the logout dialog as a callback.
 */
#include "Classes/dialogs/online/RankingMsgBox.h"
#include "Classes/dialogs/online/UserDetailMsgBox.h"
#include "Classes/dialogs/online/UserModifyMsgBox.h"
#include "Classes/dialogs/rewards/ShopMsgBox.h"
#include "Classes/scenes/MainScene.h"
#include "Classes/state/Global.h"
#include "Classes/state/SoundManager.h"

namespace {

void openShop(ShopMsgBox* shop, ShopMode mode) {
    shop->setShopMode(mode);
    shop->open();
}

void openProfile(UserDetailMsgBox* card, const std::string& gameId, bool isOwn) {
    // The same card serves the player and everyone in the ranking, so both buttons are set on each
    // opening; otherwise they would carry over from the previous profile.
    card->setBtnShopVisible(isOwn);
    card->setBtnModifyVisible(isOwn);
    card->setGameId(gameId);
    card->open();
}

}  // namespace

void MainScene::showRanking() {
    getRankingMsgBox()->open();
}

void MainScene::showShop() {
    openShop(getShopMsgBox(), ShopMode::All);
}

void MainScene::showOwnProfile() {
    UserDetailMsgBox* card = getUserDetailMsgBox();
    card->shopCallback = [this] { openShop(getShopMsgBox(), ShopMode::Owned); };
    openProfile(card, Global::localPlayerInfo.gameId, true);
}

RankingMsgBox* MainScene::getRankingMsgBox() {
    return getOrCreateMsgBox<RankingMsgBox>("RankingMsgBox", [this](RankingMsgBox& ranking) {
        ranking.itemClickCallback = [this](const std::string& gameId) {
            SoundManager::playEffect("sound/btn.mp3");
            openProfile(getUserDetailMsgBox(), gameId, false);
        };
    });
}

ShopMsgBox* MainScene::getShopMsgBox() {
    return getOrCreateMsgBox<ShopMsgBox>("ShopMsgBox");
}

UserDetailMsgBox* MainScene::getUserDetailMsgBox() {
    return getOrCreateMsgBox<UserDetailMsgBox>("UserDetailMsgBox", [this](UserDetailMsgBox& card) {
        card.modifyCallback = [this] {
            UserModifyMsgBox::show(
                this, false, [this] { showLogoutDialog(); }, false);
        };
    });
}
