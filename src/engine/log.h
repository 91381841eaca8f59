#pragma once
// The game's log: printf formats, one line a call, on standard error unless the platform sends it elsewhere.

#include <cstdarg>
#include <functional>
#include <string>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Touch positions are logged only when asked for (--verbose); otherwise the call costs a test of one flag.
extern bool logTouches;
void logTouchImpl(const char* format, ...) __attribute__((format(printf, 1, 2)));
template <class... Args>
void logTouch(const char* format, Args... args) {
    if (logTouches) {
        logTouchImpl(format, args...);
    }
}
// Where log lines go; the default writes them to standard error.
void setLogSink(std::function<void(const std::string&)> sink);

// A picture, sound or other file that could not be loaded: one line that names it, once per name.
void reportMissing(const std::string& name);
// Called for every missing asset, so that tests can fail on one and the replay driver can record it.
void setMissingHook(std::function<void(const std::string&)> hook);

}  // namespace engine
