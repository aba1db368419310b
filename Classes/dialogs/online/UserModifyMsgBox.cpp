/*
 * Lets the local player edit a working copy of the nickname, region and avatar, held by the text
 * field and the two indices. The pickers write into that copy, and OK cleans the name and sends
 * all three to the server. An accepted answer is stored in the global record by a free function,
 * which then emits events; the dialog hears the outcome, shows a toast and closes. The profile is
 * therefore updated even if the dialog has gone by then.
 */
#include "Classes/dialogs/online/UserModifyMsgBox.h"

#include <algorithm>
#include <optional>

#include "Classes/dialogs/online/SelectMsgBox.h"
#include "Classes/platform/Callbacks.h"
#include "Classes/platform/Countries.h"
#include "Classes/platform/Tool.h"
#include "Classes/server/ResultCode.h"
#include "Classes/server/Server.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/ui/Avatar.h"
#include "Classes/ui/Fonts.h"
#include "Classes/ui/ListMsgBox.h"
#include "Classes/ui/UiUtils.h"
#include "engine/core/Utf8.h"
#include "engine/input/EventHub.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextField.h"

using namespace engine;

namespace {

constexpr Vec2 kOkBesideLogout{340, 68};
constexpr float kRegionNameWidth = 220;

constexpr int kAvatarChoices = 9;
constexpr int kAvatarsPerRow = 5;
constexpr Size kAvatarCell{150, 150};
constexpr float kAvatarWidth = 126;

/// All names but the last, "Default".
constexpr int kRegionChoices = kCountryNameCount - 1;
constexpr float kRegionsPerPage = 8;
constexpr Size kRegionRow{568, 54};
constexpr float kRowFlagScale = 50.0f / 92;

/// The row of the country's name, if it has one.
std::optional<int> rowOfCountry(int country) {
    // A row is a place in the displayed list, not a country number; `countryListIndex` maps one to
    // the other. If a number appeared twice, its first row would be returned.
    for (int row = 0; row < kCountryNameCount; ++row) {
        if (countryListIndex[row] == country) return row;
    }
    return std::nullopt;
}

/// Without tabs, line breaks and their like, and no longer than the saved record holds.
std::string cleanNickname(std::string nickname) {
    // The range covers the codes 7 to 13, so a tab inside "ab c" is removed and the letters close
    // up. Bytes of multi-byte UTF-8 characters lie outside it and are kept.
    std::erase_if(nickname, [](char c) { return c >= '\a' && c <= '\r'; });
    // The limit counts bytes, so characters of three bytes use it up three times as fast as ASCII.
    // Cutting comes last so that removed characters do not count.
    return std::string(utf8::prefix(nickname, EncryptedSavedPlayerInfo::kMaxNickNameBytes));
}

Node* createAvatarChoice(int index) {
    Sprite* picture = Sprite::create(Avatar::getSpriteFrameByLocalIndex(index));
    picture->setPosition(kAvatarCell.center());
    // Fitted by width, so a picture 252 wide gets 0.5; an empty one is left alone, as its width
    // may be zero.
    if (!picture->size().isEmpty()) picture->setScale(kAvatarWidth / picture->size().width);
    Node* cell = Node::create();
    cell->setSize(kAvatarCell);
    cell->addChild(picture);
    return cell;
}

Node* createRegionChoice(int row) {
    Sprite* flag = Sprite::create(UiUtils::getSpriteFrameFromCountryId(countryListIndex[row]));
    flag->setScale(kRowFlagScale);
    flag->setPosition({50, 25});
    Label* name = Tool::createLabel(std::string(countryListName[row]), Fonts::kRegular, 26);
    name->setAnchor({0, 0.5f});
    name->setPosition({100, 25});
    // Names start at x 100, so a width of 568 - 110 = 458 leaves a margin of 10 at the right end
    // of the row.
    name->setFitWidth(kRegionRow.width - 110);
    Node* content = Node::create();
    content->setSize(kRegionRow);
    content->addChild(flag);
    content->addChild(name);
    return content;
}

void applyProfile(const std::string& nickname, int country, int avatar) {
    EncryptedPlayerInfo& player = Global::localPlayerInfo;
    player.setNickName(nickname);
    player.countryId.set(country);
    player.bNewPlayer = false;
    player.avatar = AvatarInfo::packaged(avatar);
    Global::onlinePlayerSaveData.setNickName(nickname);
    Global::onlinePlayerSaveData.avatarIndex = avatar;
    Global::saveOnlinePlayerData();

    // The records are changed and saved before the first event, so listeners can read them. The
    // value types matter: the profile card takes the nickname as a string and the country as an
    // int.
    events().emit(GameEvents::kUpdateUserDataSuccess);
    events().emit(GameEvents::kNicknameChanged, player.nickName);
    events().emit(GameEvents::kAvatarChanged);
    events().emit(GameEvents::kCountryChanged, country);
}

}  // namespace

UserModifyMsgBox* UserModifyMsgBox::show(BaseScene* screen, bool logoutVisible, Callback logoutCallback,
                                         bool modal) {
    auto* box = engine::create<UserModifyMsgBox>();
    if (!box) return nullptr;
    box->logoutCallback = std::move(logoutCallback);
    box->setBtnLogoutVisible(logoutVisible);
    box->present(screen, modal);
    return box;
}

bool UserModifyMsgBox::init() {
    if (!MsgBox::init()) return false;
    loadDialog("csb/UserEditLayer.csb");
    nicknameField_ = dialog->child<TextField>("nick_input");
    okButton_ = dialog->child<Button>("btn_ok");
    logoutButton_ = dialog->child<Button>("btn_logout");
    avatarView_ = Avatar::createAndReplace(dialog->child("avatar"));
    // The border lies over the picture and is the widget that takes the tap for the avatar picker.
    dialog->child("avatar_border")->setZOrder(10);

    LanguageUtils::setLblStringByRc(dialog, "lbl0", "strUserModifyNickname");
    LanguageUtils::setLblStringByRc(dialog, "lbl1", "strUserModifyAvatar");
    LanguageUtils::setLblStringByRc(dialog, "lbl2", "strUserModifyRegions");
    LanguageUtils::setSpriteForMuiltLanguage(dialog->child<Sprite>("title"), "kelto_mb_edit_title");
    LanguageUtils::setBtnTextureForMuiltLanguage(okButton_, "kelto_mb_btn_ok");

    loadProfile();
    btnBindEvent();
    bindCustomEvent();
    return true;
}

void UserModifyMsgBox::open() {
    MsgBox::open();
    // Loading again on each opening drops choices that were left unsent the last time.
    loadProfile();
}

void UserModifyMsgBox::loadProfile() {
    const EncryptedPlayerInfo& player = Global::localPlayerInfo;
    nicknameField_->setText(player.nickName);
    avatarIndex = player.avatar.localIndex;
    countryIndex = player.countryId.get();
    updateRegions();
    updateAvatar();
}

void UserModifyMsgBox::setBtnLogoutVisible(bool visible) {
    logoutButton_->setVisible(visible);
    okButton_->setPosition({visible ? kOkBesideLogout.x : dialog->size().width / 2, kOkBesideLogout.y});
}

void UserModifyMsgBox::updateRegions() {
    // A country without a row leaves the name label as it was, while the flag below is still set.
    if (const auto row = rowOfCountry(countryIndex)) {
        auto* name = dialog->child<Text>("lbl_regions");
        name->setText(std::string(countryListName[*row]));
        // The divisor is at least 220, so names are shrunk but not enlarged: 275 wide gives 0.8,
        // 180 gives 1.
        name->setScale(kRegionNameWidth / std::max(name->size().width, kRegionNameWidth));
    }
    dialog->child<Sprite>("icon")->setFrame(UiUtils::getSpriteFrameFromCountryId(countryIndex));
}

void UserModifyMsgBox::updateAvatar() {
    avatarView_->setLocalIndex(avatarIndex);
}

void UserModifyMsgBox::btnBindEvent() {
    const auto onTap = [this](const char* name, Callback action) {
        auto* widget = dialog->child<Widget>(name);
        widget->setTouchEnabled(true);
        widget->onClick = std::move(action);
    };
    onTap("btn_logout", [this] { notify(logoutCallback); });
    onTap("btn_ok", [this] { submit(); });
    onTap("regions_back", [this] { showRegionsSelectMsgBox(); });
    onTap("avatar_border", [this] { showAvatarSelectMsgBox(); });
}

void UserModifyMsgBox::showAvatarSelectMsgBox() {
    if (bClosed) return;
    auto* picker = engine::create<SelectMsgBox>();
    picker->setTitleTexture("kelto_mb_title_avatar.png");
    picker->setItemCountPerRow(kAvatarsPerRow);
    picker->initItemList(kAvatarChoices, createAvatarChoice, kAvatarCell, avatarIndex);
    // The picker may outlive the editor, so it holds a weak reference and drops the choice if the
    // editor is gone.
    picker->onSelect = [weak = Weak<UserModifyMsgBox>(this)](int index, Node*) {
        UserModifyMsgBox* editor = weak.get();
        if (!editor) return;
        editor->avatarIndex = index;
        editor->updateAvatar();
    };
    picker->present(screen(), false);
}

void UserModifyMsgBox::showRegionsSelectMsgBox() {
    if (bClosed) return;
    auto* picker = engine::create<ListMsgBox>();
    picker->setTitleTexture("kelto_mb_title_regions.png");
    picker->setItemCountPerPage(kRegionsPerPage);
    picker->initItemList(kRegionChoices, createRegionChoice, kRegionRow,
                         rowOfCountry(countryIndex).value_or(0));
    picker->onSelect = [weak = Weak<UserModifyMsgBox>(this)](int row, Node*) {
        UserModifyMsgBox* editor = weak.get();
        if (!editor) return;
        // What comes back is a row in the list, so it is translated to the country number that the
        // profile and the server use.
        editor->countryIndex = countryListIndex[row];
        editor->updateRegions();
    };
    picker->present(screen(), false);
}

void UserModifyMsgBox::submit() {
    const std::string nickname = cleanNickname(nicknameField_->text());
    // The field shows the name as it will be sent. One made of tabs alone ends up empty, is
    // refused, and the dialog stays open.
    nicknameField_->setText(nickname);
    nicknameField_->unfocus();
    if (nickname.empty()) {
        Tool::showToast(LanguageUtils::getRcString("strUserModifyEmptyNickName"), 3);
    } else {
        updateUserData(nickname, countryIndex, avatarIndex);
    }
}

void UserModifyMsgBox::setSending(bool sending) {
    // A disabled button keeps a second request from being sent while the first is unanswered.
    okButton_->setEnabled(!sending);
    getLoading()->setVisible(sending);
}

void UserModifyMsgBox::updateUserData(const std::string& nickname, int country, int avatar) {
    // Set before the request, so that an answer that comes at once can still turn it off.
    setSending(true);
    const EncryptedPlayerInfo& player = Global::localPlayerInfo;
    // The callback copies its values and uses no member, so it may run after the dialog is gone,
    // and it stores what was sent even if the choices have changed since.
    Server::updateUserData(player.uid, nickname, country, avatar, player.token, [=](int code) {
        const bool accepted = code == ResultCode::kSuccess;
        Callbacks::onMainSceneModifyUserInfo(accepted);
        if (accepted) {
            applyProfile(nickname, country, avatar);
        } else {
            events().emit(GameEvents::kUpdateUserDataFailure);
        }
    });
}

void UserModifyMsgBox::bindCustomEvent() {
    const auto closeOn = [this](const char* event, const char* toastKey) {
        events().listen(this, event, [this, toastKey] {
            // Enabling OK again before closing leaves the dialog usable if it is opened once more.
            setSending(false);
            Tool::showToast(LanguageUtils::getRcString(toastKey), 2);
            close();
        });
    };
    closeOn(GameEvents::kUpdateUserDataSuccess, "strUserModifyUpdateSuccess");
    closeOn(GameEvents::kUpdateUserDataFailure, "strUserModifyUpdateFailed");
}
