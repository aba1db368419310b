#pragma once

#include <map>
#include <string>

namespace bake {

/// The named styles that layouts and particle systems draw on, and the expansion of `use`, `with`, `repeat`
/// and formulas into the plain JSON that the game reads.
class StyleLibrary {
public:
    /// Adds every member of a JSON object as a style.
    void adopt(const std::string& json);

    std::string expand(const std::string& json) const;

private:
    class Expander;

    std::map<std::string, std::string> styles_;
};

}  // namespace bake
