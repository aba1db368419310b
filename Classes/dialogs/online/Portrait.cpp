/*
 * Binds the picture, border and name nodes of one side of a panel and fills them from a player
 * record.
 */
#include "Classes/dialogs/online/Portrait.h"

#include "Classes/platform/Tool.h"
#include "Classes/state/EncryptedPlayerInfo.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Text.h"

using namespace engine;

Portrait::Portrait(Node& panel, const std::string& side)
    : avatar(Avatar::createAndReplace(panel.child("avatar_" + side))),
      border(panel.child<Sprite>("border_" + side)),
      name(panel.child<Text>("name_" + side)) {
    // The border lies above the picture, so that it frames it.
    avatar->setZOrder(1);
    border->setZOrder(2);
}

void Portrait::show(const EncryptedPlayerInfo& player) const {
    constexpr int kNameWidth = 10;
    // Takes a pointer into the record, so the record has to stay alive.
    avatar->setDataSource(&player.avatar);
    name->setText(Tool::subStringUtf8(player.nickName, kNameWidth));
}
