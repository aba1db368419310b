#pragma once

#include <string>

#include "Classes/ui/MsgBox.h"

namespace engine {
class Button;
class TextField;
}  // namespace engine
class Avatar;

/// Lets the local player change nickname, avatar and region. Nothing is kept until the server has accepted
/// it; either answer closes the dialog.
class UserModifyMsgBox : public MsgBox {
public:
    static UserModifyMsgBox* show(BaseScene* screen, bool logoutVisible, engine::Callback logoutCallback,
                                  bool modal);

    bool init() override;
    /// Starts from the stored profile.
    void open() override;

    void setBtnLogoutVisible(bool visible);
    void showAvatarSelectMsgBox();
    void showRegionsSelectMsgBox();
    void updateUserData(const std::string& nickname, int country, int avatar);

    engine::Callback logoutCallback;
    int countryIndex = 0;  ///< Into `Countrys`.
    int avatarIndex = 0;

private:
    void loadProfile();
    void updateRegions();
    void updateAvatar();
    void btnBindEvent();
    void bindCustomEvent();
    void submit();
    void setSending(bool sending);

    engine::TextField* nicknameField_ = nullptr;
    engine::Button* okButton_ = nullptr;
    engine::Button* logoutButton_ = nullptr;
    Avatar* avatarView_ = nullptr;
};
