#include "platform/jni/library.h"

#include <memory>

#ifdef __ANDROID__
#include <android/log.h>
#endif

#include "engine/log.h"
#include "platform/jni/java_vm.h"
#include "platform/jni/jni_java_side.h"
#include "platform/jni/native_methods.h"
#include "shell/admob_helper.h"

namespace platform::jni {

namespace {

// The process's one application: a new one takes the place of the old, which goes.
std::unique_ptr<engine::Application> theApplication;

void logStart() {
#ifdef __ANDROID__
    __android_log_print(ANDROID_LOG_DEBUG, "main", "airport_main");
#else
    engine::log("main: airport_main");
#endif
}

}  // namespace

engine::Application* application() { return theApplication.get(); }

}  // namespace platform::jni

extern "C" {

JNIEXPORT void airport_main(JNIEnv*) {
    platform::jni::logStart();
    platform::jni::theApplication = engine::makeApplication();
}

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    platform::jni::keepJavaVm(vm);
    JNIEnv* env = platform::jni::attachedEnvironment();
    if (!env) {
        return JNI_ERR;
    }
    // Found now, while this thread's class loader knows the activity; the game thread could not find it later.
    auto side = std::make_unique<platform::JniJavaSide>();
    side->findClass(*env);
    airport::setJavaSide(std::move(side));
    platform::jni::bindNativeMethods(*env);
    airport_main(env);
    return JNI_VERSION_1_6;
}

}  // extern "C"
