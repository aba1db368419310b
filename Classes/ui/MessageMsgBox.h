#pragma once

#include <string>

#include "Classes/ui/DialogText.h"
#include "Classes/ui/MsgBox.h"

namespace engine {
class Label;
}

/// What the OK and the yes/no dialogs share: a plain panel with a message above a row of buttons.
class MessageMsgBox : public MsgBox {
public:
    bool init() override;

    /// A long text wraps, into lines of about equal length.
    void setText(const std::string& text);
    /// The same, in smaller type where the dialog's own would not let the text lie inside the panel's well,
    /// down to `kSmallestFontSize`.
    void setTextFitting(const std::string& text);
    /// Whether the text, laid out as `setText` does in type of that size and lines of that width, lies
    /// inside the panel's well, at least `padding` from its rim.
    static bool fits(const std::string& text, float fontSize = DialogText::kFontSize,
                     float lineWidth = kTextWidth, float padding = 0);
    /// Chooses between the game's typeface and the system's.
    void setTextType(bool ttf);

    engine::Label* label = nullptr;

private:
    float lineWidth_ = kTextWidth;

    static constexpr float kTextWidth = 650;

protected:
    /// The widest lines that a text set in smaller type may take, still clear of the well's rim.
    static constexpr float kWideTextWidth = 700;
    /// Well above the 16 points that any text keeps, and near enough the dialog's own to sit beside it.
    static constexpr float kSmallestFontSize = 28;

    /// Adds a button that runs `action`, a member of the dialog, and closes. `shareX` is of the panel's
    /// width.
    void addAnswer(const char* name, const char* localImage, float shareX, const engine::Callback& action);
};
