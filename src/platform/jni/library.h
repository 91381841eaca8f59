#pragma once
// The Java library's own start: JNI_OnLoad keeps the JVM, installs the JNI Java side, binds the native methods and
// calls the native entry point, which makes the one application object of the process. Whatever runs the frames (the
// system's glue on a device, a test's loop) drives that object.

#include <jni.h>

#include "engine/application.h"

extern "C" {
// The native entry point, called with the JNI environment while the library loads. It makes the application object,
// in place of any before it.
JNIEXPORT void airport_main(JNIEnv* env);
}

namespace platform::jni {

// The application that airport_main made; nothing before it ran.
engine::Application* application();

}  // namespace platform::jni
