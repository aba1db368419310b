// The entry points of the shared library: its loading, and the game's life on a thread of the host.

#include <dlfcn.h>
#include <jni.h>

#include <filesystem>
#include <optional>

#include "Classes/state/Deployment.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "hosts/common/HostedGame.h"
#include "hosts/jni/JavaHost.h"
#include "hosts/jni/JavaNatives.h"

namespace {

std::optional<JavaHost> host;

/// The program is the Java launcher, so the assets cannot be found from its place.
void useAssetsBesideLibrary() {
    Dl_info library{};
    if (!dladdr(&host, &library)) return;
    engine::files().setAssetRoot((std::filesystem::path(library.dli_fname).parent_path() / "res").string());
}

}  // namespace

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* machine, void* /*reserved*/) {
    JNIEnv* env = nullptr;
    if (machine->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;

    // Found now and kept: only this call is sure to see the class loader of the host.
    const std::string& className = deployment().hostClass;
    jclass hostClass = env->FindClass(className.c_str());
    if (!hostClass) {
        engine::log("There is no host class \"{}\".", className);
        return JNI_ERR;
    }
    if (className != VOROZIZ_HOST_CLASS) registerNatives(env, hostClass);
    Host::install(&host.emplace(env, hostClass));
    useAssetsBesideLibrary();
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT jint Java_org_voroziz_engine_FrameLoop_run(JNIEnv*, jclass) {
    return HostedGame().play();
}
