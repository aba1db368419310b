#pragma once

#include <string>

#include "Classes/ui/MsgBox.h"

namespace engine {
class Label;
class ListView;
class Widget;
}  // namespace engine

/// The base of dialogs that show a text of any length in a scrolling box, between a title and an OK button.
/// Once the dialog has opened, a long text scrolls from its end to its beginning.
class ScrollTextMsgBox : public MsgBox {
public:
    bool init() override;
    void setText(const std::string& text);

protected:
    static constexpr engine::Size kBoxSize{735, 240};

    void addTitle(engine::Node* title);
    MyBtn* addOkButton(engine::Callback onClick);

private:
    void buildTextBox();
    void previewScrolling();

    engine::ListView* box_ = nullptr;
    engine::Widget* content_ = nullptr;
    engine::Label* text_ = nullptr;
};
