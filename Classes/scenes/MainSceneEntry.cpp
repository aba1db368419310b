/*
 * Leads the player from the main panel into a game. The cards first choose single or online play,
 * then a rule; a single game starts from there, while an online one goes on to a room, perhaps an
 * offer of the aiming line, and the match making. The choices are handed on through `Global`, so
 * each step writes its choice before it switches the mode or the scene. `enterGameScene` is the
 * common exit of computer and online matches and writes the full set once more.
 */
#include "Classes/dialogs/online/MatchingMsgBox.h"
#include "Classes/dialogs/rewards/AimingLineMsgBox.h"
#include "Classes/platform/Callbacks.h"
#include "Classes/platform/Tool.h"
#include "Classes/scenes/MainScene.h"
#include "Classes/state/Global.h"
#include "Classes/ui/Fonts.h"
#include "Classes/ui/MyBtn.h"
#include "Classes/ui/UiUtils.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Panel.h"

using namespace engine;

namespace {

// Two cards stand further apart than three or more; `createMultiBtnsType0` picks the gap by the
// number of buttons.
constexpr float kGapOfTwo = 190;
constexpr float kGapOfMore = 80;
constexpr float kRowPadding = 20;

/// The rule as the hooks and the match making number it.
int ballType(GameRule rule) {
    return rule == GameRule::Ball8 ? 0 : 1;
}

/// A card of a selection row, named after its picture. Null for the mask keeps the button's own.
MyBtn* createCard(const std::string& picture, const char* glowMask, Callback action) {
    MyBtn* card =
        MyBtn::create(std::move(action), {}, ActionType::NONE, MyBtn::kDefaultDuration, picture + ".png");
    // The mask is chosen before `configure` turns the edge light on; `createPlayCard` keeps the
    // same order.
    if (glowMask) card->edgeLightMask = glowMask;
    card->configure({.localImage = picture.c_str(), .glow = Glow::kEdgeLight});
    return card;
}

MyBtn* createPlayCard(const char* name, const char* picture, Callback action) {
    MyBtn* card = MyBtn::create(std::move(action), {}, ActionType::BOTTOM_IN_BOTTOM_OUT, 0.3f, picture);
    card->setName(name);
    card->edgeLightMask = "local/effect/kelto_main_btn_online_mask.png";
    card->edgeLightColor = {1, 1, 0.6f, 1};
    card->setUiEffect(Glow::kEdgeLight);
    return card;
}

MyBtn* createRuleCard(const std::string& rule, Callback action) {
    MyBtn* card =
        createCard("kelto_main_btn_" + rule, "local/effect/kelto_main_btn_ball_mask.png", std::move(action));
    card->setName("btn_" + rule);
    return card;
}

void writeOnCard(MyBtn* card, const std::string& text, float fontSize, Vec2 position) {
    Label* label = Tool::createLabel(text, Fonts::kRegular, fontSize);
    label->setPosition(position);
    // The label hangs on the button's picture, so positions count within that picture and the text
    // moves and scales with it.
    card->uiButton->normalImage()->addChild(label);
}

MyBtn* createRoomCard(OnlineLevel level, bool ball8, Callback action) {
    const int number = static_cast<int>(level);
    // Pictures are numbered one below the level: a level with the number 1 uses the picture ending
    // in 0 but is named "btn_room1".
    MyBtn* card = createCard("kelto_ol_level_btn_" + std::to_string(number - 1), nullptr, std::move(action));
    card->setName("btn_room" + std::to_string(number));
    writeOnCard(card, std::to_string(Global::getOnlineLevelCoins(level)), 34, {160, 93});
    writeOnCard(card, ball8 ? "8-Ball" : "9-Ball", 36, {136, 273});
    return card;
}

// Returns the tap action instead of starting a game. The difficulty is drawn inside it, so every
// tap draws anew rather than once when the card is built. The online level is a mere filler here,
// as the game is offline.
Callback playComputer(int choice, GameRule rule) {
    return [choice, rule] {
        Callbacks::onMainSceneRuleSelect(choice);
        const auto difficulty = static_cast<AILevel>(random::integer(0, static_cast<int>(AILevel::Hard)));
        MainScene::enterGameScene(false, GameMode::Match, rule, difficulty, OnlineLevel::Low);
    };
}

void openChallenges() {
    Callbacks::onMainSceneRuleSelect(Callbacks::kChallenges);
    BaseScene::goToScene(TargetScene::LevelSelect);
}

// The offer needs a video for it, a positive line length and at least one online game over the
// three counters together; a single 9-ball game is enough.
bool isAimingLineOnOffer() {
    const EncryptedPlayerInfo& player = Global::localPlayerInfo;
    // Widening the first operand makes the whole sum 64-bit, so large counters cannot overflow an
    // int.
    const std::int64_t onlineGames =
        std::int64_t{player.battles8.get()} + player.battles9.get() + player.battlesSnooker.get();
    return Tool::hasVideo(Tool::kVideoForAimingLine) && Global::longAiminglineLen.get() > 0 &&
           onlineGames >= 1;
}

}  // namespace

// The state is written before the scene changes, so that the game screen finds it complete. Being
// static, it can also be called from `playComputer`, which has no menu at hand.
void MainScene::enterGameScene(bool online, GameMode mode, GameRule rule, AILevel aiLevel,
                               OnlineLevel level) {
    Global::onlineLevel = level;
    Global::aiLevel = aiLevel;
    Global::setGameRule(rule);
    Global::gMode = mode;
    Global::bOnlineMode = online;
    goToScene(online ? TargetScene::OnlineGame : TargetScene::Game);
}

MyWidget* MainScene::createMultiBtnsType0(Node* header, const std::vector<MyBtn*>& buttons) {
    if (buttons.empty()) return nullptr;
    // The first button's size stands for all of them; a wider one would overlap the gaps.
    const Size card = buttons.front()->size();
    const float gap = buttons.size() > 2 ? kGapOfMore : kGapOfTwo;
    const float pitch = card.width + gap;
    // There is one gap fewer than there are cards. Three cards 200 wide have a pitch of 280 and an
    // area of 3 * 280 - 80 = 760; their centres fall at 100, 380 and 660, so the last card ends
    // exactly at the area's right edge.
    const Size area{pitch * static_cast<float>(buttons.size()) - gap, card.height + kRowPadding};

    // It takes touches so that a tap between the cards does not count as one on the dark background.
    Panel* row = Panel::create();
    row->setTouchEnabled(true);
    // Only the row grows by the header's height. The cards are still placed by `area`, which
    // leaves the header the space above them.
    row->setSize(area + Size(0, header ? header->size().height : 0));
    if (header) {
        header->setAnchor({0.5f, 0});
        header->setPosition(area.at(0.5f, 1));
        row->addChild(header);
    }
    Vec2 place{card.width / 2, area.height / 2};
    for (MyBtn* button : buttons) {
        button->setDestPos(place);
        button->show();
        row->addChild(button);
        place.x += pitch;
    }
    UiUtils::addEffectToBtn(row);
    return MyWidget::create(row, _vsize.at(0.5f, 0.475f), ActionType::LEFT_IN_RIGHT_OUT, kSlideSeconds);
}

MyWidget* MainScene::getOrCreateSingleOnlineSelect() {
    return getOrBuild("SingleOnlineSelect", 0, [this] {
        const auto playSingle = [this] {
            Callbacks::onMainSceneBtnSingleClick();
            Global::bOnlineMode = false;
            switchToMode(MenuMode::kSingleRuleSelect);
        };
        // Online play waits for the login, so the online flag and the mode stay as they are if the
        // player does not log in. Single play needs no login.
        const Callback playOnline = throughLogin(Callbacks::onMainSceneBtnOnlineClick, [this] {
            Global::bOnlineMode = true;
            switchToMode(MenuMode::kOnlineRuleSelect);
        });
        return createMultiBtnsType0(nullptr,
                                    {createPlayCard("btn_single", "kelto_main_btn_single.png", playSingle),
                                     createPlayCard("btn_online", "kelto_main_btn_online.png", playOnline)});
    });
}

MyWidget* MainScene::getOrCreateRuleSelectBtns(bool single) {
    if (single) {
        return getOrBuild("RuleSelectSingle", 0, [] {
            return createMultiBtnsType0(
                nullptr, {createRuleCard("challenges", openChallenges),
                          createRuleCard("8ball", playComputer(Callbacks::kSingle8Ball, GameRule::Ball8)),
                          createRuleCard("9ball", playComputer(Callbacks::kSingle9Ball, GameRule::Ball9))});
        });
    }
    const auto chooseRule = [this](int choice, GameRule rule) {
        return throughLogin([choice] { Callbacks::onMainSceneRuleSelect(choice); },
                            [this, rule] {
                                Global::gMode = GameMode::Match;
                                // Has to precede `levelSelectMode`, which goes by the current
                                // rule; in the other order the rooms of the previous rule would
                                // open.
                                Global::setGameRule(rule);
                                switchToMode(levelSelectMode());
                            });
    };
    return getOrBuild("RuleSelectOnline", 0, [&] {
        return createMultiBtnsType0(
            nullptr, {createRuleCard("8ball", chooseRule(Callbacks::kOnline8Ball, GameRule::Ball8)),
                      createRuleCard("9ball", chooseRule(Callbacks::kOnline9Ball, GameRule::Ball9))});
    });
}

MyWidget* MainScene::getOrCreateOlLevelSelect(bool ball8) {
    // Each rule has a widget of its own, because the captions and the reported ball type are fixed
    // when the cards are built.
    return getOrBuild(ball8 ? "OlLevelSelectBall8" : "OlLevelSelectBall9", 0, [this, ball8] {
        std::vector<MyBtn*> rooms;
        for (const OnlineLevel level : {OnlineLevel::Low, OnlineLevel::Middle, OnlineLevel::High}) {
            const auto report = [ball8, level] {
                Callbacks::onMainSceneOnlineLevelSelect(ball8 ? 0 : 1, static_cast<int>(level));
            };
            rooms.push_back(createRoomCard(
                level, ball8, throughLogin(report, [this, level] { enterRoomForLevel(level); })));
        }
        return createMultiBtnsType0(nullptr, rooms);
    });
}

// Having exactly the level's amount is enough: 500 coins pass for a level of 500.
bool MainScene::isCoinsEnoughForOlLevel(OnlineLevel level) {
    return Global::localPlayerInfo.coins.get() >= Global::getOnlineLevelCoins(level);
}

// Aiming line settings left from an earlier match are cleared first, on both players and in the
// match making, so a player who gets no offer starts without one. The coins are compared here only
// if `bCoinsDeterminingByLocalData` is set; a refusal leaves the chosen level untouched.
void MainScene::enterRoomForLevel(OnlineLevel level) {
    Global::localPlayerInfo.lineFlag.set(0);
    Global::opponentInfo.lineFlag.set(0);
    MatchingMsgBox::_aimingLineFlag = AimingLineChoice::None;
    if (Global::bCoinsDeterminingByLocalData && !isCoinsEnoughForOlLevel(level)) {
        return MsgBox::showNoCoinsDialog(this);
    }
    Tool::firebaseEvent("GetLongSight", "dialog", "call");
    // Written before either branch, since the match making reads the level from here when its
    // widget is shown.
    Global::onlineLevel = level;
    if (isAimingLineOnOffer()) {
        offerAimingLine();
    } else {
        switchToMode(MenuMode::kMatchPlayer);
    }
}

void MainScene::offerAimingLine() {
    Tool::firebaseEvent("GetLongSight", "dialog", "show");
    // Makes a callback that only logs and records the choice. Moving on to the match making is a
    // separate callback, and if neither choice is made, the flag stays at the `None` that
    // `enterRoomForLevel` has set.
    const auto choose = [](const char* button, AimingLineChoice choice) {
        return [button, choice] {
            Tool::firebaseEvent("GetLongSightDialog", "button", button);
            MatchingMsgBox::_aimingLineFlag = choice;
        };
    };
    AimingLineMsgBox* offer = AimingLineMsgBox::show(
        this, Global::aimingLinePrice.get(), choose("buy", AimingLineChoice::Bought),
        choose("reward", AimingLineChoice::Video), [this] { switchToMode(MenuMode::kMatchPlayer); }, true,
        true);
    if (offer) offer->setBtnVisible(false, true);
}

MyWidget* MainScene::getOrCreateMatchingUi() {
    return getOrBuild("MatchingUi", 0, [this] {
        // Stepping back first makes the room selection the mode that the menu reopens after the match.
        const auto start = [this] {
            switchToPrevMode();
            // The rule and the level go back in as they stand. The AI level is only there to fill
            // the parameter, as this game is online.
            enterGameScene(true, GameMode::Match, Global::gRule, AILevel::Hard, Global::onlineLevel);
        };
        auto* widget = engine::create<MyWidget>();
        // The widget is kept, so the box is opened on each showing rather than on building, and
        // the rule and level are read afresh. Giving up the search goes back a mode, just as
        // `start` does before it enters the game.
        widget->onShowBegin = [this, start] {
            MatchingMsgBox::show(
                this, ballType(Global::gRule), static_cast<int>(Global::onlineLevel),
                [this] { switchToPrevMode(); }, start, true, true);
        };
        return widget;
    });
}
