#pragma once

#include <jni.h>

#include "Classes/platform/Host.h"

/// A host whose methods are the static methods of a Java class.
///
/// A method that throws has its exception printed and counts as having answered 0 or "", as does one that
/// returns null. The game's main thread must be known to the virtual machine.
class JavaHost : public Host {
public:
    /// Keeps a global reference to the class for the rest of the process.
    JavaHost(JNIEnv* env, jclass hostClass);

    std::optional<Value> call(std::string_view method, std::string_view signature,
                              const Arguments& arguments) override;

private:
    Value invoke(JNIEnv* env, jmethodID method, std::string_view signature, const jvalue* arguments) const;

    JavaVM* machine_ = nullptr;
    jclass class_ = nullptr;
};
