/*
 * Holds one table of texts per built-in language and answers lookups from the current one, with
 * English behind it. The tables are parsed on the first call that needs them, and English is
 * current until a switch. Switching only moves a pointer, so texts already set on screen stay as
 * they are until they are set again. The setters for labels, sprites and buttons fetch their text
 * or picture name through `getRcString`.
 */
#include "Classes/state/LanguageUtils.h"

#include <rapidjson/document.h>

#include <algorithm>

#include "engine/io/Locale.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"

namespace {

constexpr char kFallbackCode[] = "en";
// The included file supplies the initialisers; each entry is parsed as the complete JSON text of
// one language.
const char* const kLanguageFiles[] = {
#include "Classes/state/languages/en.json.inc"
};

LanguageUtils::Table parseTable(const char* json) {
    rapidjson::Document document;
    document.Parse(json);
    LanguageUtils::Table table;
    // The text must be an object whose values are all strings. If a key occurs twice, the last
    // value stays.
    for (const auto& entry : document.GetObject()) table[entry.name.GetString()] = entry.value.GetString();
    return table;
}

struct Languages {
    Languages() {
        for (const char* json : kLanguageFiles) {
            const LanguageUtils::Table table = parseTable(json);
            // `at` throws when a table has no "code" entry, and the constructor likewise needs a
            // table whose code is "en".
            tables[table.at("code")] = table;
        }
        current = fallback = &tables.at(kFallbackCode);
    }

    LanguageUtils::TablesByCode tables;
    // Not const, because `getRcString` adds entries to it. Both pointers aim into `tables`, whose
    // map nodes do not move when others are added.
    LanguageUtils::Table* fallback;
    const LanguageUtils::Table* current;
};

Languages& languages() {
    // Never deleted, so references to its texts hold even while static objects are destroyed at
    // exit.
    static auto& instance = *new Languages;
    return instance;
}

}  // namespace

void LanguageUtils::checkLanguage() {
    switchToLanguage(engine::Locale::ofUser().language);
}

void LanguageUtils::switchToLanguage(std::string_view code) {
    const auto found = getRcList().find(code);
    languages().current = found == getRcList().end() ? languages().fallback : &found->second;
}

void LanguageUtils::switchToLanguageByName(std::string_view name) {
    // Each table needs a "name" entry, or `at` throws. Tables are visited in the order of their
    // codes, so the first code wins if two names are equal.
    const auto found = std::ranges::find_if(
        getRcList(), [name](const auto& language) { return language.second.at("name") == name; });
    switchToLanguage(found == getRcList().end() ? kFallbackCode : found->first);
}

const LanguageUtils::TablesByCode& LanguageUtils::getRcList() {
    return languages().tables;
}

const std::string& LanguageUtils::getRcString(std::string_view key) {
    const Table& current = *languages().current;
    const auto found = current.find(key);
    // Indexing adds an empty entry for an unknown key, which gives the returned reference
    // something lasting to refer to.
    return found != current.end() ? found->second : (*languages().fallback)[std::string(key)];
}

void LanguageUtils::setLblString(engine::Node* node, std::string_view childName, const std::string& text) {
    engine::Node* child = node ? node->findChild(childName) : nullptr;
    // Casting a null child gives null, so a missing node or child needs no test of its own.
    if (auto* widget = dynamic_cast<engine::Text*>(child)) widget->setText(text);
    if (auto* label = dynamic_cast<engine::Label*>(child)) label->setText(text);
}

void LanguageUtils::setLblStringByRc(engine::Node* node, std::string_view childName, std::string_view key) {
    setLblString(node, childName, getRcString(key));
}

void LanguageUtils::setSpriteForMuiltLanguage(engine::Sprite* sprite, std::string_view key) {
    const std::string& frameName = getRcString(key);
    if (sprite && !frameName.empty()) sprite->setImage(frameName, engine::ImageSource::Frame);
}

void LanguageUtils::setBtnTextureForMuiltLanguage(engine::Button* button, std::string_view normalKey,
                                                  std::string_view pressedKey, std::string_view disabledKey) {
    // This reference survives the two lookups below even if they add entries. Only the normal
    // picture is required; the other two names are passed on even when empty.
    const std::string& normal = getRcString(normalKey);
    if (!button || normal.empty()) return;
    button->setImages(normal, getRcString(pressedKey), getRcString(disabledKey), engine::ImageSource::Frame);
}
