/*
 * Edits one line of UTF-8 text around a caret kept as a byte offset. Typing, keys, clicks and
 * setters all end in moveCaret, which brings the label, the scrolling and the caret mark up to
 * date. The focus is kept by the event hub, not here, so hasFocus asks it each time.
 */
#include "engine/widgets/TextField.h"

#include <algorithm>

#include "engine/core/Utf8.h"
#include "engine/input/EventHub.h"
#include "engine/render/ColorRect.h"
#include "engine/scene/Actions.h"
#include "engine/text/Label.h"

namespace engine {
namespace {

constexpr float kCaretWidth = 2;
constexpr float kCaretBlinkSeconds = 0.5f;
constexpr std::uint8_t kPlaceholderOpacity = 96;

bool isControl(char byte) {
    return static_cast<unsigned char>(byte) < ' ' || byte == '\x7F';
}

std::size_t nextCharacter(std::string_view text, std::size_t offset) {
    // Steps over the first byte, then over those that continue the character: from 0, a two-byte
    // "é" leads to 2. At the end the offset stays.
    if (offset < text.size()) ++offset;
    while (offset < text.size() && !utf8::startsCharacter(text[offset])) ++offset;
    return offset;
}

std::size_t previousCharacter(std::string_view text, std::size_t offset) {
    // At 0 the offset stays, so Backspace there gets an empty range and erase does nothing.
    if (offset > 0) --offset;
    while (offset > 0 && !utf8::startsCharacter(text[offset])) --offset;
    return offset;
}

}  // namespace

TextField::TextField(Label* label)
    : label_(label ? label : make<Label>()), caretMark_(ColorRect::create(colors::kWhite, {})) {
    label_->setAnchor({0, 0.5f});
    caretMark_->setAnchor({0, 0.5f});
    caretMark_->setVisible(false);
    addPart(label_, 0);
    addPart(caretMark_, 1);
    setClipping(true);
    setTouchEnabled(true);
    // Takes over what a given label already shows, and lays out the field for the first time.
    setText(label_->text());

    // Listens without a node, to hear touches that miss the field. It returns false even when it
    // drops the focus, so it claims no touch.
    outsideListener_ = events().listenToTouches(nullptr, -1);
    outsideListener_->onBegan = [this](const Touch& touch) {
        if (!containsWorldPoint(touch.location)) unfocus();
        return false;
    };
}

TextField::~TextField() {
    // The listener's callback holds this field's address, so it goes first. Clearing onEvent then
    // keeps the loss of focus from calling the owner during destruction.
    outsideListener_->remove();
    onEvent = nullptr;
    unfocus();
}

void TextField::setText(std::string text) {
    text_ = std::move(text);
    moveCaret(text_.size());
}

void TextField::setPlaceholder(std::string text) {
    placeholder_ = std::move(text);
    // The caret stays where it is; the call only refreshes the label.
    moveCaret(caret_);
}

bool TextField::hasFocus() const {
    return events().textFocus() == this;
}

void TextField::focus() {
    if (hasFocus()) return;
    events().setTextFocus(this);
    // Comes after the focus is set, because moveCaret starts the blinking only in a field that has
    // it.
    moveCaret(caret_);
    notify(onEvent, Event::Focused);
}

void TextField::unfocus() {
    if (hasFocus()) events().setTextFocus(nullptr);
}

void TextField::setSize(Size size) {
    Widget::setSize(size);
    // Both the scrolling and the vertical centre depend on the size.
    moveCaret(caret_);
}

void TextField::onExit() {
    unfocus();
    Widget::onExit();
}

void TextField::handleTouch(TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    // Done before focus(), which returns early in a field that already has the keyboard.
    moveCaretNear(touch().location);
    focus();
}

void TextField::insertText(std::string_view utf8) {
    if (!isVisibleInTree()) return;
    auto length = std::ranges::count_if(text_, utf8::startsCharacter);
    std::string accepted;
    for (const char byte : utf8) {
        if (isControl(byte)) continue;
        // The limit is tested only where a character starts, so none is cut in half. With a limit
        // of 5 and 4 characters present, "éa" adds both bytes of "é" and stops at "a".
        if (utf8::startsCharacter(byte) && ++length > maxLength_ && maxLength_ > 0) break;
        accepted += byte;
    }
    if (accepted.empty()) return;
    text_.insert(caret_, accepted);
    moveCaret(caret_ + accepted.size());
    notify(onEvent, Event::Inserted);
}

bool TextField::handleKey(Key key) {
    if (!isVisibleInTree()) {
        unfocus();
        return false;
    }
    switch (key) {
        case Key::Return:
        case Key::Back: unfocus(); break;
        case Key::Backspace: erase(previousCharacter(text_, caret_), caret_); break;
        case Key::Delete: erase(caret_, nextCharacter(text_, caret_)); break;
        case Key::Left: moveCaret(previousCharacter(text_, caret_)); break;
        case Key::Right: moveCaret(nextCharacter(text_, caret_)); break;
        case Key::Home: moveCaret(0); break;
        case Key::End: moveCaret(text_.size()); break;
        default: break;
    }
    // While visible, the field claims every key, even one that changes nothing.
    return true;
}

void TextField::onFocusLost() {
    caretMark_->stopAllActions();
    caretMark_->setVisible(false);
    notify(onEvent, Event::Unfocused);
}

void TextField::erase(std::size_t from, std::size_t to) {
    if (from == to) return;
    text_.erase(from, to - from);
    moveCaret(from);
    notify(onEvent, Event::Deleted);
}

void TextField::moveCaret(std::size_t offset) {
    caret_ = offset;
    label_->setText(text_.empty() ? placeholder_ : text_);
    label_->setOpacity(text_.empty() ? kPlaceholderOpacity : 255);

    // An empty field shows the placeholder, whose width must not move the caret.
    const float caretX = text_.empty() ? 0 : label_->caretX(caret_);
    // With the caret at 150 in a field 100 wide, the text shifts by 150 + 2 - 100 = 52, and the
    // mark at 98 just fits.
    const float scrolled = std::max(caretX + kCaretWidth - size().width, 0.0f);
    label_->setPosition({-scrolled, size().height / 2});
    caretMark_->setPosition({caretX - scrolled, size().height / 2});
    caretMark_->setSize({kCaretWidth, label_->style().fontSize});
    caretMark_->setColor(label_->textColor());

    if (!hasFocus()) return;
    // Restarts the blinking from its visible half, so the caret can be seen right after each move.
    caretMark_->stopAllActions();
    caretMark_->run(act::forever(act::sequence(act::show(), act::wait(kCaretBlinkSeconds), act::hide(),
                                               act::wait(kCaretBlinkSeconds))));
}

void TextField::moveCaretNear(Vec2 worldPoint) {
    // In the label's own coordinates the scrolling is already accounted for.
    const float x = label_->toLocal(worldPoint).x;
    const auto distance = [&](std::size_t offset) { return std::abs(label_->caretX(offset) - x); };
    std::size_t nearest = 0;
    for (std::size_t offset = 0; offset < text_.size();) {
        offset = nextCharacter(text_, offset);
        // A point midway between two offsets goes to the later one.
        if (distance(offset) <= distance(nearest)) nearest = offset;
    }
    moveCaret(nearest);
}

}  // namespace engine
