/*
 * Enforces a layout's limits at the stage where each can first be known. read() checks the file's
 * size, then parses through a Counter that stands between the JSON reader and the document and can
 * stop the parse midway. Particle and font files are measured by size alone, while takeParticles
 * keeps a running total across calls, so one budget has to serve one layout. Without limits each
 * check is skipped.
 */
#include "engine/widgets/detail/LayoutBudget.h"

#include <fmt/format.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/io/Files.h"
#include "engine/render/detail/JsonValues.h"

namespace engine {

/// Passes a reader's events on to a document while it counts nodes and particle systems, and stops the
/// reader at the first one over the limits. A node is the root object, or an object in the "children" of
/// a node; a particle system is a node whose "type" is "particles".
class LayoutBudget::Counter {
public:
    using SizeType = rapidjson::SizeType;

    Counter(rapidjson::Document& document, const LayoutLimits& limits)
        : document_(document), limits_(limits) {}

    /// Empty while the file is within the limits.
    const std::string& refusal() const { return refusal_; }

    bool StartObject() {
        // The type of the enclosing container decides: {"type": "a", "children": [{"type":
        // "particles"}]} makes two nodes and one system, while an object under any other key is no
        // node.
        const bool isNode = open_.empty() || open_.back() == Container::Children;
        // Counted before the document gets the object: with a limit of 100, the 101st is refused
        // and never stored.
        if (isNode && ++nodes_ > limits_.nodes)
            return refuse(fmt::format("more than {} nodes", limits_.nodes));
        open_.push_back(isNode ? Container::Node : Container::Other);
        return document_.StartObject();
    }
    bool Key(const char* text, SizeType length, bool copy) {
        const std::string_view key(text, length);
        // Nested nodes overwrite key_, but a node's next value always follows a key of its own, so
        // it is never stale when read.
        key_ = !inNode()           ? Member::Other
               : key == "children" ? Member::Children
               : key == "type"     ? Member::Type
                                   : Member::Other;
        return document_.Key(text, length, copy);
    }
    bool EndObject(SizeType members) {
        open_.pop_back();
        return document_.EndObject(members);
    }
    bool StartArray() {
        // Outside a node the last key says nothing about this array, hence the inNode() test.
        open_.push_back(inNode() && key_ == Member::Children ? Container::Children : Container::Other);
        return document_.StartArray();
    }
    bool EndArray(SizeType elements) {
        open_.pop_back();
        return document_.EndArray(elements);
    }
    bool String(const char* text, SizeType length, bool copy) {
        const bool isSystem =
            inNode() && key_ == Member::Type && std::string_view(text, length) == "particles";
        if (isSystem && ++systems_ > limits_.particleSystems)
            return refuse(fmt::format("more than {} particle systems", limits_.particleSystems));
        return document_.String(text, length, copy);
    }

    bool Null() { return document_.Null(); }
    bool Bool(bool value) { return document_.Bool(value); }
    bool Int(int value) { return document_.Int(value); }
    bool Uint(unsigned value) { return document_.Uint(value); }
    bool Int64(std::int64_t value) { return document_.Int64(value); }
    bool Uint64(std::uint64_t value) { return document_.Uint64(value); }
    bool Double(double value) { return document_.Double(value); }
    // The reader uses this only when told to keep numbers as strings, which read() does not do;
    // the handler interface has it all the same.
    bool RawNumber(const char* text, SizeType length, bool copy) {
        return document_.RawNumber(text, length, copy);
    }

private:
    enum class Container { Node, Children, Other };
    /// The member of a node whose value comes next.
    enum class Member { Children, Type, Other };

    bool inNode() const { return !open_.empty() && open_.back() == Container::Node; }

    bool refuse(std::string why) {
        // The false return ends the parse with an error; the stored reason lets read() tell a
        // refusal from broken JSON.
        refusal_ = std::move(why);
        return false;
    }

    rapidjson::Document& document_;
    const LayoutLimits& limits_;
    // The containers now open, innermost last. Each start pushes one and each end pops one.
    std::vector<Container> open_;
    Member key_ = Member::Other;
    int nodes_ = 0;
    int systems_ = 0;
    std::string refusal_;
};

bool LayoutBudget::read(const std::string& path, rapidjson::Document& document) const {
    if (!limits_) return json::readObject(path, document);
    measure(path, limits_->layoutBytes, "");
    const std::optional<std::string> content = files().read(path);
    if (!content) return false;

    Counter counter(document, *limits_);
    bool parsed = false;
    // The handler passed in is the document itself, which the counter already forwards to, so it
    // goes unused.
    auto parse = [&](rapidjson::Document&) {
        rapidjson::MemoryStream bytes(content->data(), content->size());
        rapidjson::Reader reader;
        // Iterative parsing keeps its state on the heap, so deeply nested input cannot exhaust the
        // call stack.
        parsed = !reader.Parse<rapidjson::kParseIterativeFlag>(bytes, counter).IsError();
        return parsed;
    };
    // Populate takes over the parsed root only when the function returns true.
    document.Populate(parse);
    // A refusal also counts as a parse error, so it is looked at before the plain false for a
    // malformed file.
    if (!counter.refusal().empty()) throw LayoutRefusal(counter.refusal());
    return parsed && document.IsObject();
}

void LayoutBudget::measureParticleFile(const std::string& path) const {
    if (limits_) measure(path, limits_->particleFileBytes, "a particle file of ");
}

void LayoutBudget::measureFont(const std::string& path) const {
    if (limits_) measure(path, limits_->fontFileBytes, "a bitmap font of ");
}

void LayoutBudget::measure(const std::string& path, std::int64_t maxBytes, std::string_view what) {
    // The prefix opens the message: "a particle file of 5000 bytes, more than 4096", or just "5000
    // bytes, more than 4096" for the layout.
    if (const std::int64_t bytes = files().size(path); bytes > maxBytes)
        throw LayoutRefusal(fmt::format("{}{} bytes, more than {}", what, bytes, maxBytes));
}

void LayoutBudget::takeParticles(ParticleSettings& settings) {
    if (!limits_) return;
    const int count = settings.count;
    if (count > limits_->particlesPerSystem) {
        throw LayoutRefusal(fmt::format("a particle system of {} particles, more than {}", count,
                                        limits_->particlesPerSystem));
    }
    // The total grows with each system: with 1000 allowed in all and 400 in each, the third system
    // brings it to 1200 and is refused.
    particles_ += count;
    if (particles_ > limits_->particles)
        throw LayoutRefusal(fmt::format("more than {} particles", limits_->particles));

    // The end size's sentinel for "as at the start" is below any limit.
    const float most = limits_->particleSize;
    for (Varied<float>* size : {&settings.startSize, &settings.endSize}) {
        // Sizes and the rate are lowered quietly, unlike the counts, which throw. The variance may
        // be negative, so it is bounded on both sides: with a limit of 100, -250 becomes -100.
        size->base = std::min(size->base, most);
        size->variance = std::clamp(size->variance, -most, most);
    }
    settings.rate = std::min(settings.rate, limits_->particleRate);
}

}  // namespace engine
