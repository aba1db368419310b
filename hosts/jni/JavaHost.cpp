/*
 * Passes host calls on to static methods of one Java class. call finds the method and converts the
 * arguments, and invoke picks the JNI function by the result type that ends the signature.
 */
#include "hosts/jni/JavaHost.h"

#include "hosts/jni/JavaText.h"

namespace {

jvalue toArgument(JNIEnv* env, const Host::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return {.l = toJava(env, *text)};
    return {.i = std::get<int>(value)};
}

/// Prints and clears a pending exception; true when there was one.
bool caughtException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    // ExceptionDescribe clears the exception as well as printing it.
    env->ExceptionDescribe();
    return true;
}

}  // namespace

// A global reference, because the local one ends with the native call that brought it.
JavaHost::JavaHost(JNIEnv* env, jclass hostClass)
    : class_(static_cast<jclass>(env->NewGlobalRef(hostClass))) {
    env->GetJavaVM(&machine_);
}

std::optional<Host::Value> JavaHost::call(std::string_view method, std::string_view signature,
                                          const Arguments& arguments) {
    JNIEnv* env = nullptr;
    // A JNIEnv belongs to one thread, so it is asked for at each call. A thread not attached to
    // the machine gets nullopt.
    if (machine_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return std::nullopt;
    const LocalFrame frame(env);

    jmethodID id =
        env->GetStaticMethodID(class_, std::string(method).c_str(), std::string(signature).c_str());
    if (!id) {
        // The failed lookup leaves an exception pending, and further JNI calls need it gone.
        env->ExceptionClear();
        return std::nullopt;
    }

    std::vector<jvalue> values;
    for (const Value& argument : arguments) values.push_back(toArgument(env, argument));
    // Converting a text may have thrown, and no Java method may be called with that pending.
    caughtException(env);
    return invoke(env, id, signature, values.data());
}

Host::Value JavaHost::invoke(JNIEnv* env, jmethodID method, std::string_view signature,
                             const jvalue* arguments) const {
    if (signature.ends_with(")V")) {
        env->CallStaticVoidMethodA(class_, method, arguments);
        caughtException(env);
        return {};
    }
    if (signature.ends_with(")I")) {
        const int number = env->CallStaticIntMethodA(class_, method, arguments);
        // After an exception the returned number means nothing, so 0 stands for it.
        return caughtException(env) ? 0 : number;
    }
    std::string text =
        fromJava(env, static_cast<jstring>(env->CallStaticObjectMethodA(class_, method, arguments)));
    caughtException(env);
    return text;
}
