#pragma once
// The one Java virtual machine that has loaded the game, and the JNI environment of the thread at hand. A thread that
// the JVM did not start (the game thread) is attached the first time it asks, and detached when it ends; such a
// thread never returns to Java, so whatever local reference it makes must be released at once: LocalRef does that.

#include <jni.h>

#include <utility>

namespace platform::jni {

// Kept by JNI_OnLoad.
void keepJavaVm(JavaVM* vm);
JavaVM* javaVm();

// The environment of this thread, attaching it to the JVM if it is not yet; nothing when there is no JVM or the
// thread cannot be attached.
JNIEnv* environment();
// The environment of this thread only if it is attached already; it never attaches.
JNIEnv* attachedEnvironment();

// Owns one local reference and deletes it when it goes.
template <class Ref>
class LocalRef {
public:
    LocalRef(JNIEnv& env, Ref ref) : env_(&env), ref_(ref) {}
    ~LocalRef() {
        if (ref_) {
            env_->DeleteLocalRef(ref_);
        }
    }
    LocalRef(LocalRef&& other) noexcept : env_(other.env_), ref_(std::exchange(other.ref_, nullptr)) {}
    LocalRef& operator=(LocalRef&&) = delete;
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;

    Ref get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

private:
    JNIEnv* env_;
    Ref ref_;
};

// Clears an exception that a JNI call left pending; true when there was one.
bool clearException(JNIEnv& env);

}  // namespace platform::jni
