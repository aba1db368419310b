#pragma once

#include "engine/widgets/Widget.h"

namespace engine {

class Label;

/// A label as a widget, always as large as its label.
class Text : public Widget {
public:
    /// Without a label it shows the system font.
    explicit Text(Label* label = nullptr);
    static Text* create(Label* label) { return make<Text>(label); }
    /// TrueType text; an empty font file is the system font.
    static Text* create(const std::string& text, const std::string& fontFile, float fontSize);

    const std::string& text() const;
    void setText(const std::string& text);
    void setTextColor(Color color);
    /// For the rest of the style.
    Label* label() const { return label_; }
    /// A new widget with the same text, style and place.
    Text* copy() const;

    void onDraw() override;

private:
    void fitToLabel();

    Label* label_ = nullptr;
};

}  // namespace engine
