/*
 * Wraps a label and takes over its size. The fit is repeated at each draw, because callers can
 * restyle the label through label() without the widget hearing of it.
 */
#include "engine/widgets/Text.h"

#include "engine/text/Label.h"

namespace engine {

Text::Text(Label* label) : label_(label ? label : make<Label>()) {
    label_->setAnchor({});
    addPart(label_, -1);
    fitToLabel();
}

Text* Text::create(const std::string& text, const std::string& fontFile, float fontSize) {
    return create(Label::create(text, fontFile, fontSize));
}

const std::string& Text::text() const {
    return label_->text();
}

void Text::setText(const std::string& text) {
    label_->setText(text);
    fitToLabel();
}

void Text::setTextColor(Color color) {
    label_->setTextColor(color);
}

Text* Text::copy() const {
    Text* twin = create(label_->copy());
    // The label's copy brings text and style; place and tint belong to the widget.
    twin->copyPlaceAndTint(*this);
    return twin;
}

void Text::onDraw() {
    fitToLabel();
}

void Text::fitToLabel() {
    if (size() != label_->size()) setSize(label_->size());
}

}  // namespace engine
