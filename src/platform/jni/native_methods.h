#pragma once
// Binds the game's native methods to the Java classes that declare them: those of the activity, and Feedback's
// endGame. Each calls the shell's function of the same name (shell/native_methods.h), which hands the work to the
// game thread, so they may come from any Java thread.
//
// They are bound by RegisterNatives rather than by exported Java_... names, so that the activity's class path stays a
// build setting without generated code.

#include <jni.h>

namespace platform::jni {

// The package and class of the Java side's Feedback, whose endGame ends the game.
inline constexpr const char* kFeedbackClass = "com/vantorile/meltrovan/Feedback";

// On the thread that loads the library, whose class loader knows the application's classes. A class or method that
// is missing is logged and skipped; the others are bound all the same. False when anything was skipped.
bool bindNativeMethods(JNIEnv& env);

}  // namespace platform::jni
