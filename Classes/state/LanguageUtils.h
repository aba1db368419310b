#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {
class Button;
class Node;
class Sprite;
}  // namespace engine

/// Every text the screens show and the names of the pictures that carry words, by key.
///
/// English is built in, and stands in for whatever another language lacks. Main thread only.
class LanguageUtils {
public:
    using Table = std::map<std::string, std::string, std::less<>>;
    using TablesByCode = std::map<std::string, Table, std::less<>>;

    /// Switches to the language of the device.
    static void checkLanguage();
    /// An unknown code or name selects English.
    static void switchToLanguage(std::string_view code);
    static void switchToLanguageByName(std::string_view name);
    static const TablesByCode& getRcList();

    /// Empty for an unknown key. The reference stays valid. A "%d" or "%s" in the text is the caller's to
    /// fill, with `fmt::sprintf`.
    static const std::string& getRcString(std::string_view key);

    /// Sets the text of the label or text widget that is the direct child of that name, if there is one.
    static void setLblString(engine::Node* node, std::string_view childName, const std::string& text);
    static void setLblStringByRc(engine::Node* node, std::string_view childName, std::string_view key);

    /// An unknown key or frame leaves the sprite as it was.
    static void setSpriteForMuiltLanguage(engine::Sprite* sprite, std::string_view key);
    /// An unknown normal key leaves the button as it was.
    static void setBtnTextureForMuiltLanguage(engine::Button* button, std::string_view normalKey,
                                              std::string_view pressedKey = {},
                                              std::string_view disabledKey = {});
};
