/*
 * Lets Java call into the game. Each exported function passes its call to the function of the same
 * name in `Natives`, with Java strings turned into UTF-8 first, and keeps no state of its own. The
 * virtual machine finds the functions by their symbols, or through `registerNatives`, which binds
 * the same functions to a class with another name.
 */
#include "hosts/jni/JavaNatives.h"

#include "Classes/platform/Natives.h"
#include "hosts/jni/JavaText.h"

// The build derives the prefix of the symbols from the packaged deployment file.
JNIEXPORT void nativeExit(JNIEnv*, jclass) asm(VOROZIZ_NATIVE_PREFIX "nativeExit");
// The asm label replaces the mangled C++ name, so the symbol is exactly the prefix and the method
// name.
JNIEXPORT void nativeSkipLoading(JNIEnv*, jclass) asm(VOROZIZ_NATIVE_PREFIX "nativeSkipLoading");
JNIEXPORT void nativeExitDialog(JNIEnv*, jclass) asm(VOROZIZ_NATIVE_PREFIX "nativeExitDialog");
JNIEXPORT void loginsuccess(JNIEnv*, jclass, jstring, jstring, jstring, jstring, jstring,
                            jstring) asm(VOROZIZ_NATIVE_PREFIX "loginsuccess");
JNIEXPORT void showloginui(JNIEnv*, jclass) asm(VOROZIZ_NATIVE_PREFIX "showloginui");
JNIEXPORT void loginfail(JNIEnv*, jclass, jstring) asm(VOROZIZ_NATIVE_PREFIX "loginfail");
JNIEXPORT void nativeVideoCallback(JNIEnv*, jclass, jint,
                                   jint) asm(VOROZIZ_NATIVE_PREFIX "nativeVideoCallback");
JNIEXPORT void nativeGiftAdCallback(JNIEnv*, jclass, jint) asm(VOROZIZ_NATIVE_PREFIX "nativeGiftAdCallback");

void nativeExit(JNIEnv*, jclass) {
    Natives::nativeExit();
}

void nativeSkipLoading(JNIEnv*, jclass) {
    Natives::nativeSkipLoading();
}

void nativeExitDialog(JNIEnv*, jclass) {
    Natives::nativeExitDialog();
}

void loginsuccess(JNIEnv* env, jclass, jstring loginId, jstring nickname, jstring avatar, jstring email,
                  jstring extra, jstring loginType) {
    // A null string arrives as an empty one, so `Natives` cannot tell the two apart.
    Natives::loginsuccess(fromJava(env, loginId), fromJava(env, nickname), fromJava(env, avatar),
                          fromJava(env, email), fromJava(env, extra), fromJava(env, loginType));
}

void showloginui(JNIEnv*, jclass) {
    Natives::showloginui();
}

void loginfail(JNIEnv* env, jclass, jstring message) {
    Natives::loginfail(fromJava(env, message));
}

void nativeVideoCallback(JNIEnv*, jclass, jint placement, jint status) {
    Natives::nativeVideoCallback(placement, status);
}

void nativeGiftAdCallback(JNIEnv*, jclass, jint status) {
    Natives::nativeGiftAdCallback(status);
}

void registerNatives(JNIEnv* env, jclass hostClass) {
    const auto bind = [=](std::string name, std::string signature, auto* function) {
        // The texts are taken by value because some versions of jni.h declare these fields as
        // plain `char*`, which needs a string that may be changed.
        const JNINativeMethod method{name.data(), signature.data(), reinterpret_cast<void*>(function)};
        // A method that the class does not declare raises NoSuchMethodError. Binding one method at
        // a time and clearing the error lets the rest still be bound.
        if (env->RegisterNatives(hostClass, &method, 1) != JNI_OK) env->ExceptionClear();
    };
    const std::string text = "Ljava/lang/String;";
    bind("nativeExit", "()V", nativeExit);
    bind("nativeSkipLoading", "()V", nativeSkipLoading);
    bind("nativeExitDialog", "()V", nativeExitDialog);
    // Six strings, one for each `jstring` parameter. The cast in `bind` hides a mismatch from the
    // compiler.
    bind("loginsuccess", "(" + text + text + text + text + text + text + ")V", loginsuccess);
    bind("showloginui", "()V", showloginui);
    bind("loginfail", "(" + text + ")V", loginfail);
    bind("nativeVideoCallback", "(II)V", nativeVideoCallback);
    bind("nativeGiftAdCallback", "(I)V", nativeGiftAdCallback);
}
