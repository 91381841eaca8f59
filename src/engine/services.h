#pragma once
// The small interfaces that a platform fills besides drawing: sound, the persistent file, the game's other files, the
// web, and the host system's message box and link opener. The engine wraps each in a class of its own (audio.h,
// store.h, web.h, host.h) that the game calls; the file writer, which needs no more, the game reaches through Game.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    // Returns a handle for stopEffect, or 0 when nothing plays.
    virtual int playEffect(const std::string& path, bool loop, float volume) = 0;
    virtual void stopEffect(int handle) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual void pauseEffects() = 0;
    virtual void resumeEffects() = 0;
    virtual void stopEffects() = 0;
};

// Where the persistent keys live between runs: one small file, read once and written whole.
class StoreFile {
public:
    virtual ~StoreFile() = default;
    // The file's bytes; nothing when there is no file yet.
    virtual std::optional<std::string> read() = 0;
    // Replaces the file in one step. False when it cannot be written.
    virtual bool write(const std::string& bytes) = 0;
    // Moves a damaged file out of the way, so that it can be looked at and is not read again.
    virtual void setAside() = 0;
};

// How the game keeps files of its own beside the settings, such as the replies it was sent: each written whole.
class FileWriter {
public:
    virtual ~FileWriter() = default;
    // Replaces the file at `path` in one step, so that whoever reads it, and whenever the program dies, finds the old
    // bytes or the new ones, never a mixture. False when it cannot be written; the old file is then left as it was.
    virtual bool write(const std::string& path, std::string_view bytes) = 0;
};

struct WebReply {
    bool ok = false;  // the request completed with a status below 400
    long status = 0;  // the HTTP status, 0 when none came
    std::string body;
    std::string error;  // why it failed, for the log
};

class WebClient {
public:
    virtual ~WebClient() = default;
    // Starts a GET request off the game thread. `done` is called later from poll(), on the game thread.
    virtual void get(const std::string& url, std::function<void(WebReply)> done) = 0;
    // Delivers the replies that have arrived. With `wait`, first waits for every request in flight.
    virtual void poll(bool wait) = 0;
};

class HostSystem {
public:
    virtual ~HostSystem() = default;
    virtual void showMessage(const std::string& title, const std::string& text) = 0;
    // Opens a web address in the system's browser; only http and https addresses reach it.
    virtual void openUrl(const std::string& url) = 0;
};

}  // namespace engine
