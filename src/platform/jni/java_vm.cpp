#include "platform/jni/java_vm.h"

#include <atomic>

#include "engine/log.h"

namespace platform::jni {

namespace {

constexpr jint kVersion = JNI_VERSION_1_6;

std::atomic<JavaVM*> theVm{nullptr};

// Lives as long as a thread that this file attached, and detaches it as the thread ends: the JVM waits at exit for
// every attached thread, and a thread that ends attached is an error on Android.
struct Attachment {
    JavaVM* vm = nullptr;
    ~Attachment() {
        if (vm) {
            vm->DetachCurrentThread();
        }
    }
};

thread_local Attachment attachment;

}  // namespace

void keepJavaVm(JavaVM* vm) { theVm = vm; }

JavaVM* javaVm() { return theVm; }

JNIEnv* attachedEnvironment() {
    JavaVM* vm = theVm;
    void* env = nullptr;
    if (!vm || vm->GetEnv(&env, kVersion) != JNI_OK) {
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

JNIEnv* environment() {
    if (JNIEnv* env = attachedEnvironment()) {
        return env;
    }
    JavaVM* vm = theVm;
    if (!vm) {
        return nullptr;
    }
    char name[] = "game";
    JavaVMAttachArgs args{kVersion, name, nullptr};
    void* env = nullptr;
    if (vm->AttachCurrentThread(&env, &args) != JNI_OK) {
        engine::log("this thread cannot be attached to the Java VM; its calls into Java do nothing");
        return nullptr;
    }
    attachment.vm = vm;
    return static_cast<JNIEnv*>(env);
}

bool clearException(JNIEnv& env) {
    if (!env.ExceptionCheck()) {
        return false;
    }
    env.ExceptionClear();
    return true;
}

}  // namespace platform::jni
