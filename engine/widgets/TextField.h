#pragma once

#include "engine/widgets/Widget.h"

namespace engine {

class ColorRect;
class Label;

/// One line of editable UTF-8 text. A click gives it the keyboard; Return, Back or a touch elsewhere
/// takes it away. Text wider than the field scrolls with the caret.
class TextField : public Widget, private TextInput {
public:
    enum class Event { Focused, Unfocused, Inserted, Deleted };

    /// Without a label it shows the system font.
    explicit TextField(Label* label = nullptr);
    ~TextField() override;

    std::function<void(Event)> onEvent;

    const std::string& text() const { return text_; }
    /// Puts the caret at the end and fires no event.
    void setText(std::string text);
    /// Shown dimmed while the field is empty.
    void setPlaceholder(std::string text);
    /// The most characters that can be typed; 0 is no limit.
    void setMaxLength(int characters) { maxLength_ = characters; }
    Label* label() const { return label_; }

    bool hasFocus() const;
    void focus();
    void unfocus();

    void setSize(Size size) override;
    void onExit() override;

protected:
    void handleTouch(TouchPhase phase) override;

private:
    void insertText(std::string_view utf8) override;
    bool handleKey(Key key) override;
    void onFocusLost() override;
    void erase(std::size_t from, std::size_t to);
    void moveCaret(std::size_t offset);
    void moveCaretNear(Vec2 worldPoint);

    Label* label_ = nullptr;
    ColorRect* caretMark_ = nullptr;
    Ptr<TouchListener> outsideListener_;
    std::string text_;
    std::string placeholder_;
    /// A byte offset into the text, always at the start of a character.
    std::size_t caret_ = 0;
    int maxLength_ = 0;
};

}  // namespace engine
