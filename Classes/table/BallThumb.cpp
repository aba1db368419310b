/*
 * Shows a ball as a small picture under a fixed highlight. A picture arrives by file name or is
 * shared from a Ball, and both ways end in onPictureChanged(), which updates the visibility, the
 * stored name and the size. The node is scaled as a whole while its two sprites stay at picture
 * size, so the shader has to be told the drawn radius separately.
 */
#include "Classes/table/BallThumb.h"

#include "Classes/state/GameEvents.h"
#include "Classes/table/Ball.h"
#include "Classes/ui/ShaderUtils.h"
#include "engine/input/EventHub.h"
#include "engine/render/Material.h"

using namespace engine;

namespace {

constexpr float kHighlightScale = 1.1f;

}  // namespace

BallThumb* BallThumb::create(float radius) {
    return engine::create<BallThumb>(radius);
}

bool BallThumb::init(float radius) {
    if (!Node::init()) return false;
    ballSprite_ = Sprite::fromFile("local/ball/kelto_ball_pool_01.png");
    addChild(ballSprite_);
    highlightSprite_ = Sprite::fromFrame("kelto_ball_thumb_highlight.png");
    highlightSprite_->setScale(kHighlightScale);
    addChild(highlightSprite_, 1);

    setAnchor({0.5f, 0.5f});
    setCascadeOpacity(true);
    hide();
    // Both sprites must exist by now, because this sizes and centres them. It also applies the
    // program if the ball sprite has no material yet.
    setRadius(radius);
    events().listen(this, GameEvents::kResetProgram, Callback([this] { applyProgram(); }));
    return true;
}

void BallThumb::setTexture(const std::string& file) {
    if (file == textureFile_) return;
    // Without a name the old picture stays in the sprite and is merely hidden.
    if (!file.empty()) ballSprite_->setImage(file, ImageSource::File);
    onPictureChanged(file);
}

// Sharing the ball's frame spares the aiming line a look-up and an allocation for each ball that it crosses.
void BallThumb::loadTextureFrom(const Ball* ball) {
    if (!ball) return setTexture({});
    if (ball->textureFile == textureFile_) return;
    ballSprite_->setFrame(ball->frame());
    onPictureChanged(ball->textureFile);
}

void BallThumb::onPictureChanged(const std::string& file) {
    // Visibility changes only between having a ball and having none, so a thumbnail hidden by
    // hide() stays hidden when one ball replaces another. The old name is needed for this, so it
    // is overwritten afterwards.
    if (file.empty() != textureFile_.empty()) setVisible(!file.empty());
    textureFile_ = file;
    adjustSize();
}

void BallThumb::setRadius(float radius) {
    radius_ = radius;
    adjustSize();
}

void BallThumb::adjustSize() {
    const Size picture = ballSprite_->size();
    // An empty picture would make the scale below a division by zero.
    if (picture.isEmpty()) return;
    setSize(picture);
    setScale(2 * radius_ / picture.width);
    ballSprite_->setPosition(picture.center());
    highlightSprite_->setPosition(picture.center());
    if (!ballSprite_->material()) applyProgram();
    ballSprite_->material()->set("radius", radius_);
}

void BallThumb::applyProgram() {
    ShaderUtils::setShaderBallThumb(ballSprite_);
    // The sprite is unscaled, so it cannot tell the program how large it is drawn.
    ballSprite_->material()->set("radius", radius_);
}
