#pragma once

#include <jni.h>

#include <string>
#include <string_view>
#include <utility>

// Java strings to and from true UTF-8. The interface's own "UTF" calls use another encoding, which breaks
// emoji. Malformed input becomes replacement characters.

/// Empty for null.
std::string fromJava(JNIEnv* env, jstring text);
/// A new local reference; null, with an exception pending, when memory has run out.
jstring toJava(JNIEnv* env, std::string_view text);

/// Releases the local references made during its life.
class LocalFrame {
public:
    explicit LocalFrame(JNIEnv* env) : env_(env), pushed_(env->PushLocalFrame(kCapacity) == JNI_OK) {}
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    ~LocalFrame() {
        if (pushed_) env_->PopLocalFrame(nullptr);
    }

    /// Ends the frame, but for one reference that moves to the frame outside.
    template <class Reference>
    Reference closeKeeping(Reference kept) {
        return std::exchange(pushed_, false) ? static_cast<Reference>(env_->PopLocalFrame(kept)) : kept;
    }

private:
    static constexpr jint kCapacity = 8;

    JNIEnv* env_;
    bool pushed_;
};
