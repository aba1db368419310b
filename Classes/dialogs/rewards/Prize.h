#pragma once

#include <string>

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

/// One sector of the lucky wheel: a picture over a label on its centre line. The node stands at the disc's
/// centre, turned by its index.
class Prize : public engine::Node {
public:
    static constexpr int kSectorCount = 10;
    static constexpr float kSectorDegrees = 360.0f / kSectorCount;

    static Prize* create(int index, int value, const std::string& text, const std::string& picture,
                         engine::ImageSource source);

    void setParam(int index, int value, const std::string& text, const std::string& picture,
                  engine::ImageSource source);
    void setIndex(int index);
    int getIndex() const { return index_; }
    /// What the sector pays, in the terms of the wheel's owner.
    void setValue(int value) { value_ = value; }
    int getValue() const { return value_; }
    void setPrizeName(const std::string& prizeName) { prizeName_ = prizeName; }
    /// An empty text or name clears what is there and creates nothing.
    void setString(const std::string& text);
    void setPic(const std::string& name, engine::ImageSource source);

    /// Shrinks the node to `factor` times the sector's width at its distance from the centre.
    static void adapt(engine::Node* node, float factor);

private:
    void createPic();
    void createLbl();

    int value_ = 0;
    int index_ = 0;
    std::string prizeName_;
    engine::Sprite* picture_ = nullptr;
    engine::Label* label_ = nullptr;
};
