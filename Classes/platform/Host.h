#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// The application around the game, as `Tool` sees it: methods found by name and signature at the moment
/// of the call. Signatures are written as in the Java native interface, such as "(I)Ljava/lang/String;".
/// The host answers back through `Natives`. Main thread only.
class Host {
public:
    /// Nothing, an int or UTF-8 text.
    using Value = std::variant<std::monostate, int, std::string>;
    using Arguments = std::vector<Value>;

    virtual ~Host() = default;

    /// The method's result, of the kind that the signature names; empty when there is no such method.
    virtual std::optional<Value> call(std::string_view method, std::string_view signature,
                                      const Arguments& arguments) = 0;

    /// The host that `Tool` calls. The caller keeps it alive; without one every method is missing.
    static void install(Host* host) { installed_ = host; }
    static Host* installed() { return installed_; }

private:
    static inline Host* installed_ = nullptr;
};
