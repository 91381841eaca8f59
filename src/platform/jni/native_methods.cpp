/*
 * Connects native methods declared in two Java classes to the shell's functions. Each table pairs
 * a Java method name with an instance of `forward`, and bindClass registers the pairs with the JVM
 * one by one, noting failures without stopping.
 */
#include "platform/jni/native_methods.h"

#include <array>
#include <string>

#include "engine/log.h"
#include "platform/jni/java_vm.h"
#include "shell/config.h"
#include "shell/native_methods.h"

namespace platform::jni {

namespace {

// What Java calls, with the environment and the object or class it was called on; the shell needs neither.
template <void (*Work)()>
void JNICALL forward(JNIEnv*, jobject) {
    // Work is a template argument, so each shell function gets its own plain function that the JVM
    // can call by pointer.
    Work();
}

struct Native {
    const char* name;
    void (*function)(JNIEnv*, jobject);
};

constexpr std::array kActivityMethods = {
    Native{"myCppFunction", &forward<&airport::native::myCppFunction>},
    Native{"myInternetMessage", &forward<&airport::native::myInternetMessage>},
    Native{"AvailAd", &forward<&airport::native::AvailAd>},
    Native{"NotAvailAd", &forward<&airport::native::NotAvailAd>},
    Native{"initGameViaNative", &forward<&airport::native::initGameViaNative>},
    Native{"ShowBannerAd", &forward<&airport::native::ShowBannerAd>},
    Native{"HideBannerAd", &forward<&airport::native::HideBannerAd>},
};

constexpr std::array kFeedbackMethods = {
    Native{"endGame", &forward<&airport::native::endGame>},
};

// One at a time, so that a method the class lacks costs only itself.
template <std::size_t Count>
bool bindClass(JNIEnv& env, const std::string& classPath, const std::array<Native, Count>& natives) {
    LocalRef<jclass> declaring(env, env.FindClass(classPath.c_str()));
    if (clearException(env) || !declaring) {
        engine::log("the Java class %s is not there; its native methods stay unbound", classPath.c_str());
        return false;
    }
    bool all = true;
    for (const Native& native : natives) {
        // JNINativeMethod takes pointers to non-const char, hence the local copies of signature
        // and name.
        char signature[] = "()V";
        std::string name = native.name;
        JNINativeMethod method{name.data(), signature, reinterpret_cast<void*>(native.function)};
        jint bound = env.RegisterNatives(declaring.get(), &method, 1);
        // clearException stands first so that it runs whatever `bound` says; a pending exception
        // would spoil the next registration.
        if (clearException(env) || bound != JNI_OK) {
            engine::log("the Java class %s declares no native %s()", classPath.c_str(), native.name);
            all = false;
        }
    }
    return all;
}

}  // namespace

bool bindNativeMethods(JNIEnv& env) {
    // Both results are stored before they are combined: joining the calls with && would skip
    // Feedback when the activity's binding fails.
    bool activity = bindClass(env, std::string(airport::config::kActivityClass), kActivityMethods);
    bool feedback = bindClass(env, kFeedbackClass, kFeedbackMethods);
    return activity && feedback;
}

}  // namespace platform::jni
