/*
 * Converts text by way of byte arrays and Java's own String class, naming UTF-8 as the encoding in
 * both directions. A `LocalFrame` releases the helper references.
 */
#include "hosts/jni/JavaText.h"

namespace {

constexpr char kStringClass[] = "java/lang/String";
constexpr char kEncoding[] = "UTF-8";

}  // namespace

std::string fromJava(JNIEnv* env, jstring text) {
    // Few JNI calls are allowed while an exception is pending, so nothing is begun then.
    if (!text || env->ExceptionCheck()) return {};
    const LocalFrame frame(env);
    jmethodID getBytes = env->GetMethodID(env->FindClass(kStringClass), "getBytes", "(Ljava/lang/String;)[B");
    const auto bytes =
        static_cast<jbyteArray>(env->CallObjectMethod(text, getBytes, env->NewStringUTF(kEncoding)));
    if (env->ExceptionCheck()) return {};

    // The length counts UTF-8 bytes, not characters: "é" needs two.
    std::string result(env->GetArrayLength(bytes), '\0');
    env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(result.size()),
                            reinterpret_cast<jbyte*>(result.data()));
    return result;
}

jstring toJava(JNIEnv* env, std::string_view text) {
    if (env->ExceptionCheck()) return nullptr;
    LocalFrame frame(env);
    const auto length = static_cast<jsize>(text.size());
    jbyteArray bytes = env->NewByteArray(length);
    if (!bytes) return nullptr;
    env->SetByteArrayRegion(bytes, 0, length, reinterpret_cast<const jbyte*>(text.data()));

    jclass type = env->FindClass(kStringClass);
    jmethodID constructor = env->GetMethodID(type, "<init>", "([BLjava/lang/String;)V");
    // The new string belongs to the inner frame and would be released with it, so it is moved to
    // the caller's frame.
    return frame.closeKeeping(
        static_cast<jstring>(env->NewObject(type, constructor, bytes, env->NewStringUTF(kEncoding))));
}
