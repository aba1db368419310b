#pragma once

#include "engine/widgets/Widget.h"

namespace engine {

class Sprite;

/// A switch: a background picture, and a mark that is drawn over its centre while it is checked.
class CheckBox : public Widget {
public:
    CheckBox();
    static CheckBox* create(const std::string& background, const std::string& mark, ImageSource source);

    /// After a click has changed the state; `setChecked` does not call it.
    std::function<void(bool checked)> onChange;

    void setImages(const std::string& background, const std::string& mark, ImageSource source);
    bool isChecked() const;
    void setChecked(bool checked);

protected:
    void refreshLook() override;
    void handleTouch(TouchPhase phase) override;

private:
    Sprite* background_ = nullptr;
    Sprite* mark_ = nullptr;
};

}  // namespace engine
