#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/detail/JsonValues.h"

namespace engine {

struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One value of a layout file. Asking it for a type that it does not have throws LayoutError.
class LayoutEntry {
public:
    struct Image {
        std::string name;
        ImageSource source = ImageSource::File;
    };

    /// Both arguments must outlive the entry and all those taken from it.
    LayoutEntry(const rapidjson::Value& value, const std::string& file) : value_(&value), file_(&file) {}

    std::optional<LayoutEntry> find(const char* key) const;
    std::vector<LayoutEntry> list() const;
    /// A list of at least that many values.
    std::vector<LayoutEntry> list(std::size_t least) const;

    bool isNumber() const { return value_->IsNumber(); }
    bool isText() const { return value_->IsString(); }
    float number() const;
    bool flag() const;
    std::string text() const;
    /// [x, y], or one number for both.
    Vec2 point() const;
    Size size() const;
    Color color() const;
    /// "./name" lies beside the layout file.
    std::string path() const;
    Image image() const;

    // Members that may be absent.
    float number(const char* key, float fallback) const;
    bool flag(const char* key, bool fallback) const;
    std::string text(const char* key) const;
    std::string path(const char* key) const;
    Image image(const char* key) const;

private:
    void require(bool holds, const char* expected) const;

    const rapidjson::Value* value_;
    const std::string* file_;
};

}  // namespace engine
