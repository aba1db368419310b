#pragma once

#include <string>

#include "Classes/ui/AvatarInfo.h"
#include "engine/widgets/Panel.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class Avatar;

/// The two leaderboards.
enum class RankingTab { Score = 0, Coins = 1 };

/// One player's row of a leaderboard. It is an empty plate until its first `setData`, and shows the
/// player's picture only after `loadAvatar`.
class RankingItem : public engine::Panel {
public:
    struct Data {
        int rank = 0;
        std::string gameId;
        AvatarInfo avatar;
        std::string nickname;
        RankingTab kind = RankingTab::Score;
        int value = 0;  ///< The week's score, or coins.
        bool isSelf = false;
    };

    static constexpr float _avatarHeight = 70;

    static RankingItem* createCloneInstance() { return engine::create<RankingItem>(); }

    bool init() override;
    void setData(int rank, const AvatarInfo& avatar, const std::string& nickname, RankingTab kind, int value,
                 bool isSelf);
    void setData(const Data& data);
    /// Does nothing once the picture is shown, or while it is on its way.
    void loadAvatar();

private:
    void initContent();
    engine::Label* addLabel(const char* font, float fontSize, engine::Color color, float x, float anchorX);
    void downloadAvatar();

    Avatar* avatar_ = nullptr;
    AvatarInfo avatarInfo_;
    bool avatarLoaded_ = false;
    engine::Listener* avatarListener_ = nullptr;
    engine::Sprite* rankIcon_ = nullptr;
    engine::Label* rankLabel_ = nullptr;
    engine::Label* nicknameLabel_ = nullptr;
    engine::Label* captionLabel_ = nullptr;
    engine::Label* valueLabel_ = nullptr;
};
