/*
 * Turns C++ calls into calls of static Java methods. Both call and ask first compare the signature
 * with the one form they can serve, then fetch the thread's JNI environment, the class and the
 * method id, and give up if one is missing. The class is kept once found and shared between
 * threads under a lock, while the method id is looked up on each call. Exceptions are cleared
 * before further lookups or calls, because most JNI functions must not run while one is pending.
 */
#include "platform/jni/jni_java_side.h"

#include "engine/log.h"
#include "platform/jni/java_vm.h"
#include "platform/jni/utf16.h"
#include "shell/config.h"

namespace platform {

using jni::LocalRef;

namespace {

// A signature that takes `strings` strings and returns `result`, as "(Ljava/lang/String;)V" takes one and returns
// nothing. Anything else would make the JVM read arguments that are not there.
bool takesStrings(const std::string& signature, std::size_t strings, char result) {
    // Two strings and 'V' build "(Ljava/lang/String;Ljava/lang/String;)V"; no strings and 'Z'
    // build "()Z".
    std::string expected = "(";
    for (std::size_t i = 0; i < strings; ++i) {
        expected += "Ljava/lang/String;";
    }
    expected += ')';
    expected += result;
    return signature == expected;
}

LocalRef<jstring> javaString(JNIEnv& env, const std::string& text) {
    std::u16string wide = jni::utf16FromUtf8(text);
    // The cast below passes char16_t units off as jchar, so their sizes must agree.
    static_assert(sizeof(char16_t) == sizeof(jchar));
    jstring made = env.NewString(reinterpret_cast<const jchar*>(wide.data()), static_cast<jsize>(wide.size()));
    jni::clearException(env);  // out of memory: the argument goes over as null
    return {env, made};
}

void reportThrown(JNIEnv& env, const std::string& method) {
    if (jni::clearException(env)) {
        engine::log("the Java method %s threw; the game carries on", method.c_str());
    }
}

}  // namespace

JniJavaSide::JniJavaSide() : JniJavaSide(std::string(airport::config::kActivityClass)) {}

JniJavaSide::JniJavaSide(std::string classPath) : classPath_(std::move(classPath)) {}

JniJavaSide::~JniJavaSide() {
    // At the process's end no thread may be attached any more, and the JVM lets go of everything itself.
    if (JNIEnv* env = jni::attachedEnvironment(); env && class_) {
        env->DeleteGlobalRef(class_);
    }
}

bool JniJavaSide::findClass(JNIEnv& env) { return activity(env) != nullptr; }

jclass JniJavaSide::activity(JNIEnv& env) {
    std::lock_guard guard(lock_);
    // A failed lookup is not remembered, so the next call tries again.
    if (!class_) {
        LocalRef<jclass> found(env, env.FindClass(classPath_.c_str()));
        jni::clearException(env);
        if (found) {
            // The local reference dies with `found` and is valid on this thread only; the global
            // one serves other threads too.
            class_ = static_cast<jclass>(env.NewGlobalRef(found.get()));
        }
    }
    // Used by callers after the lock is released, which works because class_, once set, stays the
    // same until the destructor.
    return class_;
}

jmethodID JniJavaSide::method(JNIEnv& env, jclass activity, const std::string& name, const std::string& signature) {
    jmethodID id = env.GetStaticMethodID(activity, name.c_str(), signature.c_str());
    jni::clearException(env);
    return id;
}

void JniJavaSide::call(const std::string& name, const std::string& signature, const std::vector<std::string>& args) {
    if (!takesStrings(signature, args.size(), 'V')) {
        engine::log("the Java method %s%s cannot be called with %zu strings", name.c_str(), signature.c_str(),
                    args.size());
        return;
    }
    JNIEnv* env = jni::environment();
    jclass activity = env ? this->activity(*env) : nullptr;
    jmethodID id = activity ? method(*env, activity, name, signature) : nullptr;
    if (!id) {
        return;
    }
    // `values` holds bare references that `strings` owns, so `strings` must live until the Java
    // method has returned.
    std::vector<LocalRef<jstring>> strings;
    std::vector<jvalue> values(args.size());
    strings.reserve(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        strings.push_back(javaString(*env, args[i]));
        values[i].l = strings.back().get();
    }
    env->CallStaticVoidMethodA(activity, id, values.data());
    reportThrown(*env, name);
}

bool JniJavaSide::ask(const std::string& name, const std::string& signature) {
    if (!takesStrings(signature, 0, 'Z')) {
        engine::log("the Java method %s%s cannot be asked for a boolean", name.c_str(), signature.c_str());
        return false;
    }
    JNIEnv* env = jni::environment();
    jclass activity = env ? this->activity(*env) : nullptr;
    jmethodID id = activity ? method(*env, activity, name, signature) : nullptr;
    if (!id) {
        return false;
    }
    jboolean answer = env->CallStaticBooleanMethod(activity, id);
    // Checked before the answer is used, since the result of a call that threw means nothing.
    if (jni::clearException(*env)) {
        engine::log("the Java method %s threw; taken as false", name.c_str());
        return false;
    }
    return answer == JNI_TRUE;
}

}  // namespace platform
