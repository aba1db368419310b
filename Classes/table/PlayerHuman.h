#pragma once

#include "Classes/table/Player.h"

namespace engine {
class Listener;
}

/// The person at this device. Their turn switches the controls on, aims at the nearest ball and rings the
/// targets; their score counts up on its label.
class PlayerHuman : public Player {
public:
    /// The scene's table must exist.
    explicit PlayerHuman(GameScene* scene);
    ~PlayerHuman() override;

    PlayerType getPlayerType() const override { return PlayerType::Human; }
    void attack() override;
    void clear() override;
    /// Also lets a click on the avatar open the profile card.
    void setPlayerNode(engine::Node* node) override;
    void disconnect() override;
    void resumeConnect(int side) override;

    /// Shows `text` as a prompt whose spark flies to the score, which then counts up.
    void updateScore(int delta, const std::string& text, engine::Callback done = {});
    /// Changes the score now and counts the label up after `delay` seconds. `done` replaces an earlier one.
    void updateScore(int delta, float delay, engine::Callback done = {});

    int getStar() const { return star; }
    void setStar(int stars) { star = stars; }
    const std::string& getPrefixOfScore() const { return prefixOfScore; }
    void setPrefixOfScore(std::string prefix) { prefixOfScore = std::move(prefix); }

    int star = 0;  ///< Earned by the last game won.
    std::string prefixOfScore;

protected:
    std::string formatScore(int points) const override;

private:
    std::vector<Ball*> hintedBalls() const;
    void countScoreUp();

    float scoreAnimStart_ = 0;
    float scoreAnimShown_ = 0;
    engine::Callback scoreCallback_;
    /// Renewed for each game, so that a prompt still in flight from the last one scores nothing.
    std::shared_ptr<void> gameToken_;
    engine::Ptr<engine::Listener> switchCueListener_;
};
