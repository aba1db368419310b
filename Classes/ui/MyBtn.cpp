/*
 * Wraps an engine button in a sliding or fading widget and controls how a click becomes a
 * callback. The factories build a blank widget, then give it pictures, a title or a button taken
 * from a layout; each of these paths ends with the widget resized to its button. A tap goes from
 * the engine button to `onBtnClick`, which takes a lock shared by the buttons of a scene and
 * either calls back at once or leaves that to the end of the ghost animation. Glows hang on the
 * button's normal image and are rebuilt when the pictures change.
 */
#include "Classes/ui/MyBtn.h"

#include "Classes/state/LanguageUtils.h"
#include "Classes/ui/UiEffect.h"
#include "engine/core/Scheduler.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/text/Label.h"
#include "engine/widgets/Button.h"

using namespace engine;

namespace {

constexpr float kGhostSeconds = 0.3f;
constexpr float kGhostGrowth = 2;
/// A tick longer than the ghost lives.
constexpr float kClickLockSeconds = 0.316f;

constexpr float kStarCycleSeconds = 1.5f;
constexpr float kStarPauseSeconds = 2;
constexpr float kFlowOpacity = 0.75f;
constexpr float kFlareOpacity = 0.3f;
constexpr float kEdgeLightOpacity = 0.8f;

MyBtn* createBlank(Callback callback, Vec2 destPos, ActionType actionType, float duration) {
    auto* button = create<MyBtn>();
    button->clickCallback = std::move(callback);
    button->actionDuration = duration;
    button->setActionTypeAndDestPos(actionType, destPos);
    return button;
}

}  // namespace

MyBtn* MyBtn::create(Callback callback, Vec2 destPos, ActionType actionType, float duration,
                     const std::string& normal, const std::string& pressed, const std::string& disabled) {
    MyBtn* button = createBlank(std::move(callback), destPos, actionType, duration);
    button->loadTextures(normal, pressed, disabled);
    return button;
}

MyBtn* MyBtn::create(Callback callback, const std::string& normal, const std::string& pressed,
                     const std::string& disabled, Vec2 destPos, ActionType actionType, float duration) {
    return create(std::move(callback), destPos, actionType, duration, normal, pressed, disabled);
}

MyBtn* MyBtn::create(Callback callback, const std::string& title, const std::string& fontName, float fontSize,
                     Vec2 destPos, ActionType actionType, float duration) {
    MyBtn* button = createBlank(std::move(callback), destPos, actionType, duration);
    Label* label = button->uiButton->titleLabel();
    label->setFont(fontName, fontSize);
    label->setOutline(colors::kBlack.withAlpha(192), 2);
    button->setTitleText(title);
    return button;
}

MyBtn* MyBtn::createFromUiBtn(Button* button, Callback callback, ActionType actionType, float duration) {
    // The button's position is still in the layout's space here, which is the space the widget
    // will stand in once `replaceUiBtn` has put it there.
    MyBtn* widget = createBlank(std::move(callback), button->position(), actionType, duration);
    widget->replaceUiBtn(button);
    return widget;
}

MyBtn* MyBtn::adopt(Button* button, Callback callback, const ButtonOptions& options) {
    MyBtn* widget = createFromUiBtn(button, std::move(callback));
    widget->configure(options);
    widget->show();
    return widget;
}

MyBtn::~MyBtn() {
    // The lock is a plain pointer, so a button that dies during its own click must clear it. This
    // also frees the other buttons before the timer would.
    if (_btnCurClicked == this) _btnCurClicked = nullptr;
}

bool MyBtn::init() {
    if (!MyWidget::init()) return false;
    uiButton = Button::create();
    addChild(uiButton);
    configUiBtn();
    return true;
}

void MyBtn::configure(const ButtonOptions& options) {
    if (options.localImage) {
        LanguageUtils::setBtnTextureForMuiltLanguage(uiButton, options.localImage);
        adjustContentSize();
    }
    bClickEffect = options.ghost;
    bCallImmediately = options.atOnce;
    // Comes after the picture change, because flow and flare are built from the frame that the
    // face has at that moment.
    setUiEffect(options.glow);
}

void MyBtn::configUiBtn() {
    cascadeIntoImages();
    uiButton->setSwallowTouches(true);
    uiButton->onClick = [this] { onBtnClick(uiButton); };
}

void MyBtn::cascadeIntoImages() {
    // Colour and opacity pass down one level at a time, so each node between the widget and what
    // is drawn must hand them on. Without this a fade of the widget would stop at the button.
    for (Node* node :
         std::initializer_list<Node*>{uiButton, uiButton->normalImage(), uiButton->disabledImage()}) {
        node->setCascadeColor(true);
        node->setCascadeOpacity(true);
    }
}

void MyBtn::adjustContentSize() {
    setSize(uiButton->size());
    uiButton->setPosition(size().center());
}

void MyBtn::replaceUiBtn(Button* newButton) {
    // Parent, depth and position are read first, because `addChild` and `adjustContentSize` below
    // give the button a new parent and a new position.
    Node* layout = newButton->parent();
    const int layoutZ = newButton->zOrder();
    destPos = newButton->position();
    removeChild(std::exchange(uiButton, newButton));
    addChild(newButton, 0);
    configUiBtn();
    adjustContentSize();
    // The widget takes over the button's old depth, so it keeps its place among the overlapping
    // nodes of the layout. A button without a parent leaves the widget for the caller to add.
    if (layout) layout->addChild(this, layoutZ);
}

void MyBtn::setTitleText(const std::string& text) {
    uiButton->setTitle(text);
    adjustContentSize();
}

void MyBtn::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    uiButton->setImages(normal, pressed, disabled, sourceOf(normal));
    adjustContentSize();
    normalImage = normal;
    // The old glows were made from the previous picture's frame, so they are made anew with the
    // same bits.
    setUiEffect(uiEffect);
    cascadeIntoImages();
}

void MyBtn::setUiEffect(unsigned bits) {
    uiEffect = bits;
    Sprite* face = uiButton->normalImage();
    // All four are taken off first, so repeated calls do not pile up glows and a cleared bit
    // removes its glow.
    UiEffect::removeStar(face);
    UiEffect::removeFlow(face);
    UiEffect::removeFlare(face);
    UiEffect::removeEdgeLight(face);

    if (bits & Glow::kStar) UiEffect::appendStar(face, starPos, kStarCycleSeconds, kStarPauseSeconds);
    // A face without a frame gets no flow or flare. `uiEffect` still holds the bits, so a later
    // `loadTextures` can add them.
    if (SpriteFrame* frame = face->frame()) {
        if (bits & Glow::kFlow) UiEffect::appendFlow(face, frame, kFlowOpacity);
        if (bits & Glow::kFlare) UiEffect::appendFlare(face, frame, kFlareOpacity);
    }
    if (bits & Glow::kEdgeLight) {
        UiEffect::appendEdgeLight(face, edgeLightMask, edgeLightImage, kEdgeLightOpacity, edgeLightColor);
    }
}

void MyBtn::onBtnClick(Button* sender) {
    // Blocks a second click on this or another button of the same scene until the lock is
    // released. A lock left from a different scene does not count, so a new screen responds at
    // once.
    if (_btnCurClicked && _sceneWhenBtnClick == scene()) return;
    _btnCurClicked = this;
    _sceneWhenBtnClick = scene();
    // Not an action of the button, which could be stopped and leave the screen locked for good.
    scheduler().scheduleOnce(&_btnCurClicked, "clickLock", kClickLockSeconds,
                             [] { _btnCurClicked = nullptr; });

    sender->setTouchEnabled(false);
    const bool hasGhost = bClickEffect && sendGhost(sender);
    // With a ghost and `bCallImmediately` off, the callback waits for the ghost's end, 0.3 s
    // later. With it on, the callback runs here and the ghost merely plays. Without a ghost it
    // runs here whatever the flag says, as nothing else would call it.
    if (!hasGhost || bCallImmediately) notify(clickCallback);
    if (!hasGhost) sender->setTouchEnabled(true);
}

bool MyBtn::sendGhost(Button* sender) {
    SpriteFrame* frame = sender->normalImage()->frame();
    if (!frame) return false;
    Sprite* ghost = Sprite::create(frame);
    ghost->setGlobalZOrder(1);
    ghost->setAnchor(sender->anchor());
    ghost->setPosition(sender->position());
    // The ghost starts at the button's own scale and doubles it: a button at 0.5 sends out a ghost
    // that grows from 0.5 to 1.
    ghost->setScale(sender->scaleX());
    addChild(ghost);
    // The flag is copied at the tap, so changing `bCallImmediately` while the ghost flies can
    // neither double the callback nor lose it. The `Ptr` keeps the button alive for the
    // `setTouchEnabled` that follows the callback.
    ghost->run(act::sequence(act::together(act::fadeOut(kGhostSeconds),
                                           act::scaleTo(kGhostSeconds, kGhostGrowth * sender->scaleX())),
                             act::call([this, sender = Ptr<Button>(sender), calls = !bCallImmediately] {
                                 if (calls) notify(clickCallback);
                                 sender->setTouchEnabled(true);
                             }),
                             act::removeSelf()));
    return true;
}
