/*
 * Maps names to lists of widgets and switches between them, hiding the old list before showing the
 * new, so a widget in both ends up shown.
 */
#include "Classes/scenes/UiMode.h"

#include "Classes/ui/MyWidget.h"

void UiMode::addMode(const std::string& name, const std::vector<MyWidget*>& widgets) {
    modes_.try_emplace(name, widgets);
}

bool UiMode::setMode(const std::string& name) {
    if (!hasMode(name)) return false;
    hide(current_);
    current_ = name;
    return show(current_);
}

bool UiMode::show(const std::string& name) const {
    return forEachWidget(name, &MyWidget::show);
}

bool UiMode::hide(const std::string& name) const {
    return forEachWidget(name, &MyWidget::hide);
}

bool UiMode::forEachWidget(const std::string& name, void (MyWidget::*operation)()) const {
    const auto mode = modes_.find(name);
    if (mode == modes_.end()) return false;
    // Walks a copy, so that a widget's `show` or `hide` may add to this mode without invalidating
    // the loop.
    for (MyWidget* widget : std::vector(mode->second)) (widget->*operation)();
    return true;
}
