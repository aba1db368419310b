#pragma once

#include <map>
#include <string>
#include <vector>

class MyWidget;

/// Named sets of widgets that are shown together. It does not own them, and one may be in several sets.
class UiMode {
public:
    static constexpr const char* kBlank = "Blank";

    /// Changes nothing when the name is taken.
    void addMode(const std::string& name, const std::vector<MyWidget*>& widgets);
    /// Appends to the mode, which it registers if need be.
    template <class... More>
    void addMode(const std::string& name, MyWidget* first, More*... more) {
        modes_[name].insert(modes_[name].end(), {first, more...});
    }
    bool hasMode(const std::string& name) const { return modes_.contains(name); }
    const std::string& current() const { return current_; }

    // These answer false, and change nothing, for a name that is not registered.
    /// Hides the widgets of the current mode, then shows those of the new one.
    bool setMode(const std::string& name);
    /// Leaves the current mode as it is.
    bool show(const std::string& name) const;
    bool hide(const std::string& name) const;

private:
    bool forEachWidget(const std::string& name, void (MyWidget::*operation)()) const;

    std::map<std::string, std::vector<MyWidget*>> modes_;
    std::string current_ = kBlank;
};
