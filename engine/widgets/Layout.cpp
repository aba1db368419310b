/*
 * Reads a layout file and builds its node tree depth first, applying the keys that nodes have in
 * common and then adding the children. Animation tracks from the whole tree are gathered on the
 * way and end up in a single `Timeline` under the root, where `playTimeline` looks for it. One
 * budget is passed through the whole build, and failures inside it surface as exceptions that
 * `load` turns into a message and null.
 */
#include "engine/widgets/Layout.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/detail/LayoutBudget.h"
#include "engine/widgets/detail/LayoutNodes.h"
#include "engine/widgets/detail/Timeline.h"

namespace engine {
namespace {

// The root has depth 0, so 33 levels of nodes pass and the next one is an error.
constexpr int kMaxDepth = 32;

using Value = Timeline::Value;

// Clamping comes first because converting a float outside the byte's range is undefined. Fractions
// are dropped: 254.9 gives 254.
std::uint8_t toByte(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

/// The properties that a layout can both set and animate.
constexpr struct Property {
    // The same key is looked up in the entry, for the value to set, and in its "timeline", for the
    // track to play.
    const char* key;
    void (*apply)(Node&, const Value&);
} kProperties[] = {
    {"pos",
     [](Node& node, const Value& value) {
         node.setPosition({value[0], value[1]});
     }},
    {"scale", [](Node& node, const Value& value) { node.setScale(value[0], value[1]); }},
    {"rotation", [](Node& node, const Value& value) { node.setRotation(value[0]); }},
    {"opacity", [](Node& node, const Value& value) { node.setOpacity(toByte(value[0])); }},
    {"color",
     [](Node& node, const Value& value) {
         node.setColor({toByte(value[0]), toByte(value[1]), toByte(value[2])});
     }},
};

// Text is read as a colour, anything else as a point whose unused third number is 0.
Value valueOf(const LayoutEntry& entry) {
    if (!entry.isText()) return {entry.point().x, entry.point().y, 0};
    const Color color = entry.color();
    return {static_cast<float>(color.r), static_cast<float>(color.g), static_cast<float>(color.b)};
}

std::vector<Timeline::Key> keysOf(const LayoutEntry& track) {
    std::vector<Timeline::Key> keys;
    for (const LayoutEntry& key : track.list(1)) {
        const auto pair = key.list(2);
        keys.push_back({pair[0].number(), valueOf(pair[1])});
    }
    // Keys may stand in the file in any order. Those with equal times keep their order from the
    // file.
    std::ranges::stable_sort(keys, {}, &Timeline::Key::seconds);
    return keys;
}

void applyCommonKeys(Node& node, const LayoutEntry& entry) {
    node.setName(entry.text("name"));
    // Without a "tag" or "clip" key the node keeps its own value, while "z", "visible" and
    // "enabled" fall back to fixed ones.
    node.setTag(static_cast<int>(entry.number("tag", static_cast<float>(node.tag()))));
    node.setZOrder(static_cast<int>(entry.number("z", 0)));
    node.setVisible(entry.flag("visible", true));
    node.setClipping(entry.flag("clip", node.isClipping()));
    node.setCascadeOpacity(true);
    if (const auto anchor = entry.find("anchor")) node.setAnchor(anchor->point());
    for (const Property& property : kProperties) {
        // A property that the entry leaves out is not touched, so the node's own default stands.
        if (const auto value = entry.find(property.key)) property.apply(node, valueOf(*value));
    }
    if (auto* widget = dynamic_cast<Widget*>(&node)) {
        widget->setTouchEnabled(entry.flag("touch", widget->isTouchEnabled()));
        widget->setEnabled(entry.flag("enabled", true));
    }
}

/// What a layout is built into, and what it may still hold.
struct Building {
    std::vector<Timeline::Track> tracks;
    LayoutBudget budget;
};

Node* build(const LayoutEntry& entry, int depth, Building& building) {
    if (depth > kMaxDepth) throw LayoutError("nested too deeply");
    Node* node = makeLayoutNode(entry, building.budget);
    applyCommonKeys(*node, entry);

    if (const auto timeline = entry.find("timeline")) {
        for (const Property& property : kProperties) {
            if (const auto track = timeline->find(property.key))
                building.tracks.push_back({node, property.apply, keysOf(*track)});
        }
    }
    if (const auto children = entry.find("children")) {
        auto* list = dynamic_cast<ListView*>(node);
        for (const LayoutEntry& childEntry : children->list()) {
            Node* child = build(childEntry, depth + 1, building);
            // Items must go through `addItem`, or the list would neither lay them out nor report
            // clicks on them.
            list ? list->addItem(child) : node->addChild(child);
        }
    }
    return node;
}

Node* load(const std::string& path, std::optional<LayoutLimits> limits) {
    Building building{.budget = LayoutBudget(limits)};
    try {
        rapidjson::Document document;
        if (!building.budget.read(path, document)) {
            reportMissing("layout", path);
            return nullptr;
        }
        Node* root = build({document, path}, 0, building);
        // A layout without tracks gets no `Timeline`, and `playTimeline` then does nothing.
        if (!building.tracks.empty()) root->addChild(make<Timeline>(std::move(building.tracks)));
        return root;
    } catch (const LayoutRefusal& refusal) {
        log("Refused the layout {}: it holds {}", path, refusal.what());
        return nullptr;
    } catch (const LayoutError& error) {
        reportMissing("layout", fmt::format("{} ({})", path, error.what()));
        return nullptr;
    }
}

}  // namespace

Node* loadLayout(const std::string& path) {
    return load(path, std::nullopt);
}

Node* loadLayout(const std::string& path, const LayoutLimits& limits) {
    return load(path, limits);
}

Node* loadLayoutOrBlank(const std::string& path) {
    Node* root = loadLayout(path);
    return root ? root : Node::create();
}

void playTimeline(Node* root) {
    // The root must not be null, so check the result of `loadLayout` before passing it here.
    if (auto* timeline = root->findChild<Timeline>(Timeline::kName)) timeline->play();
}

}  // namespace engine
