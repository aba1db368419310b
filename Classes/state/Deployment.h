#pragma once

#include <string>
#include <string_view>

/// The settings that belong to an installation of the game, not to its code.
///
/// They come from deployment.json, which is compiled in, and then from the file that `$VOROZIZ_DEPLOYMENT`
/// names.
struct Deployment {
    /// Takes the keys that the JSON object has. False, and no change, when the text is not an object of
    /// strings or names an unknown kind of server.
    bool overlay(std::string_view json);
    bool usesHttpServer() const { return server == "http"; }

    std::string server = "local";  ///< "local" answers on the device, "http" asks `serverBase`.
    std::string serverBase;        ///< What the endpoints' paths are appended to.
    std::string serverPublicKey;   ///< PEM.
    std::string aesIv;             ///< 16 characters.
    std::string packageName;
    std::string cueArchiveBase;  ///< What the cue archives' paths are appended to.
    std::string hostClass;       ///< The Java class of the host activity, with slashes.
    std::string textureKey;      ///< 32 hexadecimal digits.

    /// The named file could not be used, so nobody knows which server it wanted. Start-up stops.
    bool unreadable = false;
};

/// Read at the first call, which is safe on any thread. Never destroyed. Only tests change it.
Deployment& deployment();
