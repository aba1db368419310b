/*
 * Shows a cue's art and moves it through aiming and the stroke. New cue data leads to showArt,
 * which loads the art on disk or else puts up a placeholder and asks for a download, whose end
 * event loads the art. The node itself turns about its anchor, while the child stick_ carries the
 * art and slides along the cue for force and stroke. Loading replaces stick_ and ends its actions,
 * so reloads go through afterStroke, which holds them back until a running stroke is over.
 */
#include "Classes/table/Cue.h"

#include <set>
#include <utility>

#include "Classes/platform/Tool.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "Classes/table/Ball.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/input/EventHub.h"
#include "engine/io/Files.h"
#include "engine/render/Particles.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/widgets/Layout.h"

using namespace engine;

namespace {

/// Pixels between the tip and the ball.
constexpr float kTipGap = 3;
constexpr Vec2 kFixedShadowOffset{10, -15};
constexpr float kToastSeconds = 3;
constexpr int kStrokeTag = 1;
constexpr int kForceTag = 2;
/// Seconds that a view in a list must stay in sight before its art counts as looked for. A row that the wheel
/// scrolls past at its full pace stays in sight for about half a second, and a download that it hurried would
/// hold its place long after the row had gone.
constexpr double kLookSeconds = 1;
/// Seconds without a draw after which a view has left the sight, as a list hides the rows out of view.
constexpr double kOutOfSightSeconds = 0.1;
/// The rating of the basic cue, and the pixels of aiming line that it gives.
constexpr float kBasicRating = 100;
constexpr float kCushionLineLength = 25;
constexpr float kBallLineLength = 50;
constexpr float kForceShare = 0.8f;

/// The rating may be a cue's and the long aiming line's together, which are summed without overflow.
float byRating(float basicValue, float rating) {
    return basicValue * rating / kBasicRating;
}

float byRating(float basicValue, int rating, int addition) {
    return byRating(basicValue, static_cast<float>(rating) + static_cast<float>(addition));
}

void searchDirectoryOf(const CueInfo& cue) {
    static std::set<std::string> added;
    const std::string directory = Cue::getTexturePath(cue);
    if (!added.insert(directory).second) return;
    if (cue.type == CueInfo::Type::Downloaded) textures().limitSides(directory, Cue::kMaxArtSide);
    files().addSearchPath(directory);
    log("------add path: {}", directory);
}

void leaveParticlesBehind(const Node& art) {
    const Node* systems = art.findChild("particle");
    if (!systems) return;
    for (Node* child : systems->children()) {
        if (auto* particles = dynamic_cast<Particles*>(child)) particles->settings().free = true;
    }
}

}  // namespace

Cue* Cue::create(const CueInfo& cue) {
    return engine::create<Cue>(cue);
}

Cue* Cue::create(int index) {
    const std::vector<CueInfo>& list = cueList.empty() ? localCueList() : cueList;
    // An index out of range falls back to the first cue, so the local list must have an entry
    // whenever cueList is empty.
    return create(list[index >= 0 && index < std::ssize(list) ? index : 0]);
}

Cue* Cue::createInList(const CueInfo& cue) {
    Cue* view = make<Cue>();
    // Must be set before init, which already asks for the download if the art is missing.
    view->artInBackground_ = true;
    return view->init(cue) ? view : nullptr;
}

bool Cue::init(const CueInfo& cue) {
    if (!Node::init()) return false;
    lightPos_ = director().visibleSize().center();
    setCascadeColor(true);
    setCascadeOpacity(true);
    setCueInfo(cue);
    events().listen(this, GameEvents::kDownloadCsb, [this](const CustomEvent& event) {
        onDownloadEnded(event.get<GameEvents::CueDownload>());
    });
    return true;
}

void Cue::setCueId(int id) {
    if (id == info_.id) return;
    if (const CueInfo* cue = getCueInfoById(id)) setCueInfo(*cue);
}

void Cue::setCueInfo(const CueInfo& cue) {
    // The data changes at once, even during a stroke, so the ratings are the new cue's while the
    // old art finishes its move. The reload reads info_ when it runs, and so shows the latest cue.
    info_ = cue;
    afterStroke([this] { showArt(); });
}

void Cue::showArt() {
    artUnseen_ = false;
    const bool upToDate = isCorrectVersion(info_);
    if (upToDate && loadCueInfo(info_)) return;
    // From here on the cue counts as downloaded. One that was built in gets a second look under
    // that type; for one already downloaded this would repeat the load that just failed.
    const bool wasBuiltIn = std::exchange(info_.type, CueInfo::Type::Downloaded) == CueInfo::Type::BuiltIn;
    if (upToDate && wasBuiltIn && loadCueInfo(info_)) return;
    loadUnknownCueTexture();
    downloadCueFile(info_, artInBackground_);
    artUnseen_ = artInBackground_;
}

void Cue::onDraw() {
    if (!artUnseen_) return;
    const double now = clock::monotonicSeconds();
    // A gap between draws restarts the wait. Drawn steadily from second 5, the view asks at 6;
    // hidden at 5.5 and back at 8, it asks at 9. Clearing artUnseen_ keeps it to one request.
    if (now - std::exchange(lastDrawn_, now) > kOutOfSightSeconds) inSightSince_ = now;
    // Looked at by the player, so it goes before the downloads that nobody looks at.
    if (now - inSightSince_ >= kLookSeconds) {
        artUnseen_ = false;
        downloadCueFile(info_, false);
    }
}

void Cue::onDownloadEnded(const GameEvents::CueDownload& download) {
    if (download.cueId != info_.id) return;
    artUnseen_ = false;
    if (download.result != 0) {
        // The flag travels with the report, so further views of the same cue that receive it stay
        // quiet. The placeholder remains.
        if (!std::exchange(download.told, true))
            Tool::showToast(fmt::format("Failed to download texture for cue {}", download.cueId),
                            kToastSeconds);
        return;
    }
    info_.type = CueInfo::Type::Downloaded;
    afterStroke([this] {
        if (loadCueInfo(info_)) return Tool::showToast("Download and load cue success!", kToastSeconds);
        loadUnknownCueTexture();
        Tool::showToast("Download cue success, but Failed to load.", kToastSeconds);
    });
}

bool Cue::loadCueInfo(const CueInfo& cue) {
    const std::string path = getCsbPath(cue);
    // This comes before the stick is reset, so a missing file leaves the present art in place.
    if (!files().exists(path)) {
        log("---load cueinfo({}), file is not exist.", path);
        return false;
    }
    searchDirectoryOf(cue);
    return loadCsb(path, cue.type);
}

bool Cue::loadCsb(const std::string& path, CueInfo::Type type) {
    // The old art is gone from here on, and a failure further down can leave a bare stick or
    // half-usable art. After false, the caller must load something else or put up the placeholder.
    resetStick();
    Node* art = type == CueInfo::Type::Downloaded ? loadLayout(path, kMaxArtContent) : loadLayout(path);
    if (!art) {
        log("---load csb({}), createNode failed.", path);
        return false;
    }
    art->setPosition({});
    art->setCascadeOpacity(true);
    stick_->addChild(art);
    playTimeline(art);

    const Node* picture = art->findChild("cue");
    shadow_ = art->findChild("shadow");
    if (!picture || !shadow_) {
        log("---load csb({}), get cue/shadow failed.", path);
        return false;
    }
    // Without a picture, say one refused for its size, the cue would be invisible.
    if (picture->size().isEmpty()) {
        log("---load csb({}), the cue has no picture.", path);
        return false;
    }
    leaveParticlesBehind(*art);
    fitTo(*picture);
    updateShadow();
    return true;
}

void Cue::loadUnknownCueTexture() {
    // The reset also clears shadow_, and the placeholder brings none, so updateShadow does nothing
    // for it.
    resetStick();
    Sprite* picture = Sprite::fromFile("local/cue/kelto_cue_unknown.png");
    picture->setAnchor({0, 0.5f});
    stick_->addChild(picture);
    fitTo(*picture);
}

void Cue::resetStick() {
    clearAction();
    removeAllChildren();
    shadow_ = nullptr;
    stick_ = Node::create();
    stick_->setCascadeOpacity(true);
    addChild(stick_);
}

void Cue::fitTo(const Node& picture) {
    setSize({picture.size().width, 1});
    // The anchor is a share of the length, so it has to be worked out again for the new size.
    setAnchorType(anchorType_);
}

void Cue::setAnchorType(AnchorType type) {
    anchorType_ = type;
    const float length = size().width;
    const bool atBall = type == AnchorType::Ball && length > 0;
    // A negative share puts the pivot in front of the tip, at the ball's centre: a radius of 12
    // and a length of 500 give -0.03, which is 15 pixels. A length of zero takes the middle
    // instead of dividing by it.
    setAnchor({atBall ? -(Global::poolConfig.ballRadius + kTipGap) / length : 0.5f, 0.5f});
}

void Cue::setRotation(float degrees) {
    Node::setRotation(degrees);
    updateShadow();
}

void Cue::setLightPos(Vec2 position) {
    lightPos_ = position;
    updateShadow();
}

void Cue::setUseLightPos(bool use) {
    useLight_ = use;
    updateShadow();
}

void Cue::updateShadow() {
    if (!shadow_) return;
    if (!useLight_) return shadow_->setPosition(kFixedShadowOffset);

    const float radius = Global::poolConfig.ballRadius;
    const Transform toScreen = stick_->worldTransform();
    const Vec2 tip = toScreen.apply({});
    const Vec2 across = tip - lightPos_;
    // The lean grows with the distance from the light but stays below one ball diameter, and is
    // zero right under the light. It is worked out on the screen and then taken back into the
    // stick's axes, since the cue may be turned.
    const Vec2 lean = across * (2 * radius / std::hypot(across.length(), Ball::kLightHeight));
    shadow_->setPosition(toScreen.inverse().apply(tip + lean - Vec2{0, radius / 2}));
}

void Cue::hide() {
    if (!isShooting()) setVisible(false);
}

void Cue::setForce(float force) {
    if (stick_) stick_->setPosition({force, 0});
}

void Cue::runShotAction(Callback onHit, Callback onEnd, float pushTime, float pauseTime, float backTime) {
    // A call during a stroke is dropped, and neither of its callbacks runs.
    if (isShooting() || !stick_) return;
    stroke_ = Stroke::Pushing;
    onStrokeEnd_ = std::move(onEnd);
    const auto hit = [this, onHit = std::move(onHit)] {
        stroke_ = Stroke::Leaving;
        notify(onHit);
    };
    stick_->run(act::sequence(act::eased(ease::in(4), act::moveTo(pushTime, {})), act::call(hit),
                              act::wait(pauseTime), act::moveTo(backTime, {kMaxForce, 0}),
                              act::call([this] { finishShotAction(); })),
                kStrokeTag);
}

void Cue::finishShotAction() {
    if (stroke_ != Stroke::Leaving) return;
    // Copied first, because stopShotAction clears it. It is called last, when the cue is hidden,
    // back at zero force and ready for another stroke.
    const Callback onEnd = onStrokeEnd_;
    setVisible(false);
    setForce(0);
    stopShotAction();
    notify(onEnd);
}

void Cue::stopShotAction() {
    if (stick_) stick_->stopActions(kStrokeTag);
    stroke_ = Stroke::None;
    onStrokeEnd_ = {};
    // Taken out before it runs, because a reload comes back here through resetStick and
    // clearAction and would otherwise start itself again. A stroke stopped early never calls its
    // onEnd.
    notify(std::exchange(pendingReload_, {}));
}

void Cue::afterStroke(Callback reload) {
    if (isShooting()) {
        // One reload is kept; a later one replaces it.
        pendingReload_ = std::move(reload);
    } else {
        reload();
    }
}

void Cue::runForceAction(float x, float seconds) {
    if (!forceAction_) forceAction_ = act::moveTo(seconds, {x, 0});
    if (stick_) stick_->run(*forceAction_, kForceTag);
}

void Cue::stopForceAction() {
    if (stick_) stick_->stopActions(kForceTag);
}

void Cue::clearAction() {
    // Dropped first, or stopShotAction would run the reload in the middle of a reset.
    pendingReload_ = {};
    stopShotAction();
    forceAction_.reset();
}

Vec2 Cue::getShotVecAddition(Vec2 spin) const {
    return spin * byRating(1, static_cast<float>(info_.spin));
}

float Cue::getForceAddition(float force) const {
    // A rating of 100 passes on 0.8 of the force, and 125 passes on the whole.
    return byRating(force * kForceShare, static_cast<float>(info_.force));
}

float Cue::getSightLineCushionLength() const {
    // An aim of 120 with an addition of 80 doubles the basic 25 pixels to 50. The Normal forms
    // below leave the addition out.
    return byRating(kCushionLineLength, info_.aim, aimingLineAddition);
}

float Cue::getSightLineBallLength() const {
    return byRating(kBallLineLength, info_.aim, aimingLineAddition);
}

float Cue::getNormalSightLineCushionLength() const {
    return byRating(kCushionLineLength, info_.aim, 0);
}

float Cue::getNormalSightLineBallLength() const {
    return byRating(kBallLineLength, info_.aim, 0);
}
