#pragma once

#include <memory>
#include <string>

#include "Classes/rules/GMBase.h"

/// What the referees of two players have in common: a person against a computer player, the header with a
/// panel for each, and the verdicts that 8-ball and 9-ball share.
class VersusManager : public GMBase {
public:
    /// Seats the person against the robot of the chosen difficulty.
    void initPlayer() override;

protected:
    /// The red of a foul's message. Pure red is too dark to read on the toast.
    static constexpr engine::Color kFoulRed{255, 92, 80};

    VersusManager(GameScene* scene, std::string headerLayout);

    /// Seats a person against `opponent` and gives both their parts of the header layout: panels, score
    /// labels, thumbnails and holes. Names and avatars are left to the caller. Returns the header.
    engine::Node* seatAgainst(std::unique_ptr<Player> opponent, const std::string& headerLayout);
    /// Hands the rule's panels and thumbnails of a new header to the two players.
    virtual void setUpPanels(engine::Node* header) = 0;
    /// For rules in which each player has a row of `slots` thumbnails in its own panel.
    void setUpOwnRows(engine::Node* header, int slots);
    void assignPanels(engine::Node* left, engine::Node* right);
    /// Holes beyond `slotsAcross` lie past the row's right edge.
    static std::vector<engine::Sprite*> addHoles(engine::Node* row, int count, int slotsAcross);

    /// No ball or the wrong one hit, the cue ball potted, or neither a pot nor enough cushions.
    static bool isPoolFoul();
    /// Gives the opponent the cue ball in hand. A person sees the text of `toastKey` and, offline, pays
    /// `penalty` points first.
    void punishFoul(const std::string& toastKey, int penalty);
    void punishOrdinaryFoul();
    /// The next turn after a legal shot, from where the cue ball lies.
    void playOn(bool sameShooter);
    /// The shooter has won: its prompts play, then the game finishes.
    void winAfterPrompts();

    /// The saved figures of one rule, and what a star takes; the defaults are those of pool.
    struct Statistics {
        int& wins;
        int& losses;
        int& bestCombo;
        int& bestScore;
        float comboPerStar = 3;
        float scorePerStar = 1500;
    };
    static void recordGame(Player* winner, const Statistics& statistics);

private:
    std::string headerLayout_;
};
