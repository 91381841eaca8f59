/*
 * Formats log lines and sends them to the sink, or to standard error while none is set. One mutex
 * guards the sink, the missing-asset hook and the names already reported.
 */
#include "log.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <vector>

namespace engine {

bool logTouches = false;

namespace {

std::mutex lock;
std::function<void(const std::string&)> sink;
std::function<void(const std::string&)> missingHook;
std::set<std::string> missing;

void write(const char* format, va_list args) {
    // Measuring uses up an argument list, so it works on a copy. The length leaves out the closing
    // zero: "hi" measures 2 and needs 3 chars.
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0) {
        return;
    }
    std::vector<char> text(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    // The sink runs under the lock, so lines come one at a time, and a sink must not log itself:
    // the mutex is not recursive.
    std::lock_guard guard(lock);
    if (sink) {
        sink(text.data());
    } else {
        std::fprintf(stderr, "%s\n", text.data());
    }
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(format, args);
    va_end(args);
}

void logTouchImpl(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(format, args);
    va_end(args);
}

void setLogSink(std::function<void(const std::string&)> to) {
    std::lock_guard guard(lock);
    sink = std::move(to);
}

void reportMissing(const std::string& name) {
    bool first;
    std::function<void(const std::string&)> hook;
    {
        std::lock_guard guard(lock);
        first = missing.insert(name).second;
        // Copied so that it runs after the lock is released; `log` below takes the same mutex. The
        // hook hears repeats, the log does not.
        hook = missingHook;
    }
    if (first) {
        log("missing asset: %s", name.c_str());
    }
    if (hook) {
        hook(name);
    }
}

void setMissingHook(std::function<void(const std::string&)> hook) {
    std::lock_guard guard(lock);
    missingHook = std::move(hook);
}

}  // namespace engine
