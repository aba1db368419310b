/*
 * Builds the settings in two layers: the compiled-in JSON first, then the file that the
 * environment names, whose keys win. Each layer is worked out on a copy and takes effect whole or
 * not at all. A file that fails leaves the first layer's values in place and sets `unreadable`, so
 * that flag has to be checked before the settings are relied on.
 */
#include "Classes/state/Deployment.h"

#include <rapidjson/document.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace {

// The keys that `overlay` takes; others in the JSON are ignored. A new text setting is not read
// until it has a row here.
constexpr std::pair<const char*, std::string Deployment::*> kKeys[] = {
    {"server", &Deployment::server},
    {"serverBase", &Deployment::serverBase},
    {"serverPublicKey", &Deployment::serverPublicKey},
    {"aesIv", &Deployment::aesIv},
    {"packageName", &Deployment::packageName},
    {"cueArchiveBase", &Deployment::cueArchiveBase},
    {"hostClass", &Deployment::hostClass},
    {"textureKey", &Deployment::textureKey},
};

const char* const kPackagedSettings =
#include "Classes/state/deployment.json.inc"
    ;

void overlayFile(Deployment& settings, const std::string& path) {
    const std::optional<std::string> json = engine::files().read(path);
    if (json && settings.overlay(*json)) return;
    engine::reportMissing("deployment file", path);
    settings.unreadable = true;
}

Deployment readDeployment() {
    Deployment settings;
    settings.overlay(kPackagedSettings);
    // An unset or empty variable leaves the packaged settings as they are.
    if (const char* path = std::getenv("VOROZIZ_DEPLOYMENT"); path && *path) {
        std::error_code error;
        overlayFile(settings, std::filesystem::absolute(path, error));
    }
    return settings;
}

}  // namespace

bool Deployment::overlay(std::string_view json) {
    rapidjson::Document document;
    // The iterative parser keeps deeply nested input from using up the call stack.
    document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (document.HasParseError() || !document.IsObject()) return false;

    Deployment changed = *this;
    // `usesHttpServer` still asks the old settings here, so an overlay on settings that already
    // use http keeps the values it does not name.
    if (!usesHttpServer() && document.HasMember("server") && document["server"] == "http") {
        // The file that names a remote server must describe it too: stand-ins would only fail obscurely.
        changed.serverBase = changed.serverPublicKey = changed.aesIv = changed.packageName = "";
    }
    // Runs after the clearing above, so that the values the file does give survive it.
    for (const auto& [key, setting] : kKeys) {
        const auto member = document.FindMember(key);
        if (member == document.MemberEnd()) continue;
        if (!member->value.IsString()) return false;
        changed.*setting = member->value.GetString();
    }
    if (changed.server != "local" && !changed.usesHttpServer()) return false;
    *this = std::move(changed);
    return true;
}

Deployment& deployment() {
    static auto& instance = *new Deployment(readDeployment());
    return instance;
}
