#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}
class MyBtn;
class Prize;

/// The lucky wheel: a disc of ten sectors under a pointer. A spin speeds up, keeps turning until the owner
/// names a sector, and slows down onto it. The wheel knows nothing of coins or the server.
///
/// Angles are degrees clockwise, speeds degrees a second.
class Wheel : public engine::Node {
public:
    /// Like any other number that is no sector's.
    static constexpr int kNoDestination = -999;

    using SpinEnd = std::function<void(int index)>;
    using MotionEnd = std::function<void(engine::Node* node, float angle, float speed)>;

    /// The seconds for which each turning node has been in its current motion. It does not own the nodes.
    static inline std::map<const engine::Node*, float> _timeList;

    ~Wheel() override;
    bool init() override;
    void onDraw() override;

    /// Both ignore an index that is no sector's.
    void setPrize(int index, int value, const std::string& name, const std::string& picture,
                  engine::ImageSource source);
    void setPrize(int index, int value, const std::string& name);
    Prize* getPrizeByIndex(int index) const;
    std::vector<Prize*> getPrizesByValue(int value) const;
    const std::map<int, Prize*>& getPrizeList() const { return sectors_; }

    /// The sector to stop on. The wheel never resets it.
    void setDestPrize(int index) { destination_ = index; }
    int getDestPrize() const { return destination_; }
    void setBtnEnable(bool enabled);
    /// The spin button's words are part of its picture, so this changes nothing.
    void setBtnString(const std::string&) {}

    /// A spin that turns until `getDest` names a sector.
    void lottery(const std::function<int()>& getDest, const SpinEnd& onEnd);
    void lottery(int index, const SpinEnd& onEnd);
    /// The end of a spin that the button started.
    void LotteryCallback(int index);

    // --- Motions for any node. A new one replaces the one that the node has.

    /// Returns the end angle.
    static float rotateByAccelerate(engine::Node* node, float startAngle, float startSpeed, float endSpeed,
                                    float duration, const MotionEnd& onEnd);
    /// Returns the duration.
    static float rotateToAccelerate(engine::Node* node, float startAngle, float endAngle, float startSpeed,
                                    float endSpeed, const MotionEnd& onEnd);
    /// Asks `stop` after every tick.
    static void rotateUniformly(engine::Node* node, float startAngle, float speed,
                                const std::function<bool()>& stop, const MotionEnd& onEnd);
    /// An angle that puts the sector under the pointer, five to nine seconds of braking away.
    static float calcDestAngle(int index, float angle, float speed);

    /// Whether a press of the button may start a spin.
    std::function<bool()> spinCheck;
    SpinEnd lotteryEnd;

private:
    void createUI();
    engine::Sprite* addPiece(const std::string& frame, int zOrder);
    void createAllPrize();
    void createPrize(int index);
    void onSpinPressed();
    void speedUp(const MotionEnd& onEnd);
    void slowDownOnto(int index, float angle, float speed, const SpinEnd& onEnd);

    engine::Sprite* body_ = nullptr;
    engine::Sprite* pointer_ = nullptr;
    MyBtn* spinButton_ = nullptr;
    std::map<int, Prize*> sectors_;
    int destination_ = kNoDestination;
};
