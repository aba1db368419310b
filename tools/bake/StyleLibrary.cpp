/*
 * Expands layout JSON with styles, variables and formulas into plain JSON. StyleLibrary keeps
 * styles as JSON text by name; its expand copies the library, adds the file's own styles and lets
 * an Expander walk the document. Objects merge the styles they use and then their own keys, arrays
 * repeat their items, and strings are interpolated. Variables pass down by value, so a change made
 * in one branch does not reach its siblings.
 */
#include "tools/bake/StyleLibrary.h"

#include <cmath>

#include "tools/bake/Expression.h"
#include "tools/bake/Files.h"
#include "tools/bake/Json.h"

namespace bake {

using rapidjson::Value;

// Builds all results in `memory_`, so values can be moved from one to another without copying, and
// must be written out while the expander is alive.
class StyleLibrary::Expander {
public:
    explicit Expander(const StyleLibrary& library) : library_(library) {}

    Value expand(const Value& source, const Variables& variables) {
        // Here variables that came from outside beat the object's own `with`, which is what makes
        // a style's `with` a set of defaults. If a style has size 10 and its user sets size 20,
        // the style sees 20.
        if (source.IsObject()) return object(source, withDefaults(source, variables, variables));
        if (source.IsArray()) return list(source, variables);
        if (source.IsString()) return text(source.GetString(), variables);
        return {source, memory_};
    }

private:
    static constexpr int kMaxNesting = 32;

    // Variables are held as text, so a value that is no string is kept as its JSON: 3 becomes "3".
    static std::string plain(const Value& value, const Variables& variables) {
        return value.IsString() ? interpolate(value.GetString(), variables) : writeJson(value);
    }

    static const Value* find(const Value& object, const char* key) {
        const auto member = object.FindMember(key);
        return member == object.MemberEnd() ? nullptr : &member->value;
    }

    static Value::ConstObject members(const Value& value) {
        if (!value.IsObject()) throw Error("expected an object, not " + writeJson(value));
        return value.GetObject();
    }

    /// `variables` and those of the object's `with` that `given` does not hold already.
    static Variables withDefaults(const Value& source, Variables variables, const Variables& given) {
        const Value* with = find(source, "with");
        if (with == nullptr) return variables;
        // Goes in order, so a later entry can use an earlier one: after "a": 1, the entry "b":
        // "{a+1}" gives 2.
        for (const auto& [name, value] : members(*with)) {
            if (!given.contains(name.GetString())) variables[name.GetString()] = plain(value, variables);
        }
        return variables;
    }

    Value object(const Value& source, const Variables& variables) {
        Value result(rapidjson::kObjectType);
        // Styles go in first, from left to right, so that later styles override earlier ones and
        // the object's own keys override them all.
        if (const Value* use = find(source, "use")) {
            for (const std::string& name : splitWords(plain(*use, variables))) {
                Value style = styled(name, variables);
                for (auto& [key, value] : style.GetObject()) merge(result, key.GetString(), std::move(value));
            }
        }
        for (const auto& [key, value] : source.GetObject()) {
            // These four steer the expansion and do not reach the output.
            if (key == "use" || key == "with" || key == "repeat" || key == "styles") continue;
            // Unlike in expand, the empty set lets a nested object's `with` override what it
            // inherits.
            Value expanded = value.IsObject() ? object(value, withDefaults(value, variables, {}))
                                              : expand(value, variables);
            // A formula that gives a number still has to be read as words here.
            if ((key == "text" || key == "name") && value.IsString())
                expanded = string(plain(value, variables));
            merge(result, key.GetString(), std::move(expanded));
        }
        return result;
    }

    Value styled(const std::string& name, const Variables& variables) {
        const auto style = library_.styles_.find(name);
        if (style == library_.styles_.end()) throw Error("unknown style " + name);
        // Counts styles open inside one another, up to 32. The matching decrement keeps styles
        // used side by side from adding up.
        if (++nesting_ > kMaxNesting) throw Error("the style " + name + " uses itself");
        Value result = expand(parseJson(style->second), variables);
        --nesting_;
        return result;
    }

    /// Later keys win, but children add up.
    void merge(Value& target, const std::string& key, Value value) {
        const auto present = target.FindMember(key.c_str());
        if (present == target.MemberEnd()) {
            target.AddMember(string(key), std::move(value), memory_);
        } else if (key == "children" && present->value.IsArray() && value.IsArray()) {
            // Moves the children over, so those of a style come before the object's own. Other
            // arrays are replaced whole.
            for (Value& child : value.GetArray()) present->value.PushBack(child, memory_);
        } else {
            // Assignment in RapidJSON moves, which leaves `value` null.
            present->value = value;
        }
    }

    Value list(const Value& source, const Variables& variables) {
        Value result(rapidjson::kArrayType);
        for (const Value& item : source.GetArray()) {
            if (!item.IsObject()) {
                result.PushBack(expand(item, variables), memory_);
                continue;
            }
            const Value* repeat = find(item, "repeat");
            // Worked out before the item's own `with` is read, so just the outer variables count
            // here.
            const double count = repeat != nullptr ? toNumber(plain(*repeat, variables)) : 1;
            Variables inner = variables;
            // A count of 2.5 gives three items, and zero or less gives none.
            for (int i = 0; i < count; ++i) {
                // Set before `with` is read, so "x": "{i*10}" with a repeat of 3 gives 0, 10 and
                // 20.
                if (repeat != nullptr) inner["i"] = std::to_string(i);
                result.PushBack(object(item, withDefaults(item, inner, {})), memory_);
            }
        }
        return result;
    }

    /// A string that is one formula with a numeric value becomes a number.
    Value text(const std::string& source, const Variables& variables) {
        const std::string value = interpolate(source, variables);
        char* end = nullptr;
        const double number = std::strtod(value.c_str(), &end);
        // The first closing brace must be the last character: "{w/2}" qualifies, but "{a}{b}" and
        // "{w/2}px" stay strings.
        const bool oneFormula = source.starts_with('{') && source.find('}') + 1 == source.size();
        if (!oneFormula || value.empty() || *end != '\0' || !std::isfinite(number)) return string(value);
        // Whole values become integers, so 10/2 is written as 5, while 2.5 stays a fraction.
        return number == std::floor(number) ? Value(static_cast<int64_t>(number)) : Value(number);
    }

    Value string(const std::string& value) { return {value.c_str(), memory_}; }

    const StyleLibrary& library_;
    Value::AllocatorType memory_;
    int nesting_ = 0;
};

void StyleLibrary::adopt(const std::string& json) {
    const rapidjson::Document styles = parseJson(json);
    // A name that is already there is replaced, so the last definition wins.
    for (const auto& [name, style] : styles.GetObject()) styles_[name.GetString()] = writeJson(style);
}

std::string StyleLibrary::expand(const std::string& json) const {
    const rapidjson::Document source = parseJson(json);
    // The copy keeps styles defined in this file from leaking into others. The expander holds a
    // reference to it, so it must stay in scope until the result is written.
    StyleLibrary library = *this;
    if (source.HasMember("styles")) library.adopt(writeJson(source["styles"]));
    Expander expander(library);
    return writeJson(expander.expand(source, {})) + '\n';
}

}  // namespace bake
