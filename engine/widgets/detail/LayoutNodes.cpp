/*
 * Builds one node of the engine from one entry of a layout. makeLayoutNode chooses a maker by the
 * entry's "type"; the maker reads its own keys, creates the node and sets what they say. Pictures,
 * bars, panels and lists share two templates, while sliceOf, textStyleOf and sized read the keys
 * that several types have in common. A value of the wrong kind throws LayoutError out of whichever
 * maker asked for it.
 */
#include "engine/widgets/detail/LayoutNodes.h"

#include "engine/render/ColorRect.h"
#include "engine/render/Particles.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CheckBox.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/LoadingBar.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextField.h"

namespace engine {
namespace {

using Entry = const LayoutEntry&;

// Hands the node back under its own type, so that makePicture and makeContainer can pass a T* on
// to makers that set more. Without "size" the node keeps whatever size it has by then.
template <class T>
T* sized(T* node, Entry entry) {
    if (const auto size = entry.find("size")) node->setSize(size->size());
    return node;
}

/// The slice of the entry's "image", if it has one.
std::optional<Rect> sliceOf(Entry entry) {
    // The slice comes as four numbers for the Rect itself, or as one number for a border of equal
    // width on every side.
    const auto slice = entry.find("slice");
    if (!slice) return std::nullopt;
    if (!slice->isNumber()) {
        const auto sides = slice->list(4);
        return Rect{sides[0].number(), sides[1].number(), sides[2].number(), sides[3].number()};
    }
    const float border = slice->number();
    const auto [name, source] = entry.image("image");
    // The sprite serves only to learn the picture's size. A border of 10 on a picture of 100 by 60
    // gives Rect{10, 10, 80, 40}. On one 16 wide the middle would be -4, so it is raised to 1.
    const Size picture = Sprite::create(name, source)->imageSize();
    return Rect{border, border, std::max(picture.width - 2 * border, 1.0f),
                std::max(picture.height - 2 * border, 1.0f)};
}

/// The place of a word among its three choices.
template <class Align>
Align alignment(const std::string& word, std::string_view first, std::string_view last) {
    // The numbers rely on HAlign and VAlign counting left or top as 0, the centre as 1, and right
    // or bottom as 2. An empty word means the first choice; for "valign", "bottom" gives 2 and
    // "right" throws.
    if (word.empty() || word == first) return Align{0};
    if (word == "center") return Align{1};
    if (word == last) return Align{2};
    throw LayoutError("unknown alignment " + word);
}

// Reads the text keys that stand directly in the entry, beside "text" and "size". Keys that are
// absent leave the font size, colours, outline and shadow at the defaults of TextStyle.
TextStyle textStyleOf(Entry entry) {
    TextStyle style;
    style.font = entry.path("font");
    style.fontSize = entry.number("fontSize", style.fontSize);
    style.fitWidth = entry.number("maxWidth", 0);
    style.hAlign = alignment<HAlign>(entry.text("align"), "left", "right");
    style.vAlign = alignment<VAlign>(entry.text("valign"), "top", "bottom");
    if (const auto color = entry.find("textColor")) style.color = color->color();
    if (const auto outline = entry.find("outline")) {
        // A colour, then a width. list(2) throws for a shorter list, which is what makes both
        // indices valid.
        const auto values = outline->list(2);
        style.outlineColor = values[0].color();
        style.outlineWidth = values[1].number();
    }
    if (const auto shadow = entry.find("shadow")) {
        // A colour, then the x and y of the offset.
        const auto values = shadow->list(3);
        style.shadowColor = values[0].color();
        style.shadowOffset = {values[1].number(), values[2].number()};
    }
    return style;
}

Node* makePlain(Entry entry) {
    return sized(Node::create(), entry);
}

Node* makeColor(Entry entry) {
    return sized(ColorRect::create(colors::kWhite, {}), entry);
}

Node* makeParticles(Entry entry, LayoutBudget& budget) {
    const std::string file = entry.path("file");
    budget.measureParticleFile(file);
    // A file that yields no settings becomes ParticleSettings::none() and not an error, so the
    // rest of the layout can still be built.
    ParticleSettings settings = ParticleSettings::load(file).value_or(ParticleSettings::none());
    // Has to come before the settings are moved into the node.
    budget.takeParticles(settings);
    return Particles::create(std::move(settings));
}

Node* makeSprite(Entry entry) {
    Sprite* sprite = Sprite::create();
    // Without a name the sprite stays as create left it, whereas makePicture hands even an empty
    // name to setImage.
    if (const auto [name, source] = entry.image("image"); !name.empty()) sprite->setImage(name, source);
    if (const auto slice = sliceOf(entry)) sprite->setSlice(*slice);
    if (entry.flag("additive", false)) sprite->setBlend(Blend::Additive);
    sprite->setFlippedX(entry.flag("flipX", false));
    sprite->setFlippedY(entry.flag("flipY", false));
    return sized(sprite, entry);
}

// Returns T* and not Node*, because makeBar goes on to set the percentage.
template <class T>
T* makePicture(Entry entry) {
    T* view = make<T>();
    const auto [name, source] = entry.image("image");
    view->setImage(name, source);
    if (const auto slice = sliceOf(entry)) view->setSlice(*slice);
    return sized(view, entry);
}

Node* makeImage(Entry entry) {
    return makePicture<ImageView>(entry);
}

Node* makeBar(Entry entry) {
    auto* bar = makePicture<LoadingBar>(entry);
    bar->setPercent(entry.number("percent", 100));
    return bar;
}

// The common part of panels and lists: size, then a background of picture, slice and colour, each
// set only when its key is there.
template <class T>
T* makeContainer(Entry entry) {
    T* panel = sized(make<T>(), entry);
    if (const auto [name, source] = entry.image("image"); !name.empty())
        panel->setBackgroundImage(name, source);
    if (const auto slice = sliceOf(entry)) panel->setBackgroundSlice(*slice);
    if (const auto fill = entry.find("fill")) panel->setBackgroundColor(fill->color());
    return panel;
}

Node* makePanel(Entry entry) {
    return makeContainer<Panel>(entry);
}

Node* makeList(Entry entry) {
    auto* list = makeContainer<ListView>(entry);
    if (entry.flag("horizontal", false)) list->setDirection(ListView::Direction::Horizontal);
    list->setItemMargin(entry.number("margin", 0));
    list->setBounce(entry.flag("bounce", false));
    list->setScrollBarEnabled(entry.flag("scrollBar", true));
    return list;
}

Node* makeButton(Entry entry) {
    const auto normal = entry.image("image");
    const auto pressed = entry.image("pressed");
    const auto disabled = entry.image("disabled");
    // Each call takes a single source for all its names. The three pictures may come from
    // different sources, so each goes in a call of its own with the other names left empty.
    Button* button = Button::create(normal.name, {}, {}, normal.source);
    button->setImages({}, pressed.name, {}, pressed.source);
    button->setImages({}, {}, disabled.name, disabled.source);
    if (const auto slice = sliceOf(entry)) button->setSlice(*slice);
    if (const auto title = entry.find("text")) {
        // The style is read from the button's entry, not from "text", and only when there is a
        // title to show.
        button->titleLabel()->setStyle(textStyleOf(entry));
        button->setTitle(title->text());
    }
    return sized(button, entry);
}

Node* makeCheckBox(Entry entry) {
    const auto background = entry.image("image");
    const auto mark = entry.image("mark");
    CheckBox* box = CheckBox::create(background.name, {}, background.source);
    // The mark has a source of its own, hence a second call with the background's name left empty.
    box->setImages({}, mark.name, mark.source);
    box->setChecked(entry.flag("checked", false));
    return box;
}

Node* makeText(Entry entry) {
    TextStyle style = textStyleOf(entry);
    // Here the size becomes the box of the text's style; it is not set on the node through sized.
    if (const auto size = entry.find("size")) style.box = size->size();
    return Text::create(Label::create(entry.text("text"), std::move(style)));
}

Node* makeBitmapText(Entry entry, const LayoutBudget& budget) {
    const std::string font = entry.path("font");
    budget.measureFont(font);
    return Text::create(Label::createBitmap(entry.text("text"), font));
}

Node* makeAtlasText(Entry entry) {
    const auto cell = entry.find("cell");
    const std::string first = entry.text("first");
    // Both are needed below: cell is dereferenced and first[0] is read. Only that one byte counts,
    // so "0" and "0123" mean the same.
    if (!cell || first.empty()) throw LayoutError("atlas text needs a cell and a first character");
    return Text::create(Label::createAtlas(entry.text("text"), entry.path("image"), cell->size(), first[0]));
}

Node* makeField(Entry entry) {
    auto* field = make<TextField>(Label::create(entry.text("text"), textStyleOf(entry)));
    field->setPlaceholder(entry.text("placeholder"));
    // The cast drops a fraction, so 12.9 allows 12. Without the key the field gets 0.
    field->setMaxLength(static_cast<int>(entry.number("maxLength", 0)));
    return sized(field, entry);
}

// Makers that need nothing but the entry; a new type of that kind takes one more row. The empty
// name makes an entry without a type a plain node.
constexpr std::pair<std::string_view, Node* (*)(Entry)> kMakers[] = {
    {"", makePlain},      {"node", makePlain},          {"sprite", makeSprite}, {"image", makeImage},
    {"panel", makePanel}, {"color", makeColor},         {"button", makeButton}, {"checkbox", makeCheckBox},
    {"text", makeText},   {"atlasText", makeAtlasText}, {"field", makeField},   {"bar", makeBar},
    {"list", makeList},
};

}  // namespace

Node* makeLayoutNode(const LayoutEntry& entry, LayoutBudget& budget) {
    const std::string type = entry.text("type");
    // These two makers also take the budget, so they do not fit the table's function type and are
    // matched ahead of it.
    if (type == "particles") return makeParticles(entry, budget);
    if (type == "bitmapText") return makeBitmapText(entry, budget);
    for (const auto& [name, makeNode] : kMakers) {
        if (name == type) return makeNode(entry);
    }
    throw LayoutError("unknown type " + type);
}

}  // namespace engine
