#pragma once
// Music and sound effects on SDL_mixer: one tune at a time, and effects on a pool of channels. Where there is no sound
// device it falls back to SDL's dummy driver, and failing that stays silent: every call answers, nothing is heard.
//
// Opening the device takes a while, the longer where it fails and the next driver is tried, so it is opened on a
// thread of its own while the game starts. What the game asks for meanwhile waits in order, and that thread carries
// it out once the device is open; from then on every call is carried out at once, on the caller's thread.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services.h"

namespace platform {

class SdlAudio : public engine::AudioDevice {
public:
    // Tries SDL's audio drivers in this order; an empty name means SDL's own choice.
    explicit SdlAudio(const std::vector<std::string>& drivers = {"", "dummy"});
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // No driver could be opened: nothing plays. Waits until the device is open, or known not to be.
    bool silent() const;

    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;

    // Handles count up for the whole run, so a stale handle never names a later sound on the same channel. While the
    // device is still being opened every effect has a handle, since whether it will play is not known yet.
    int playEffect(const std::string& path, bool loop, float volume) override;
    void stopEffect(int handle) override;
    // True while the effect with this handle sounds or is paused. Waits as silent() does.
    bool effectPlaying(int handle) const;
    void setEffectsVolume(float volume) override;
    void pauseEffects() override;
    void resumeEffects() override;
    void stopEffects() override;

private:
    struct Mixer;
    void open(const std::vector<std::string>& drivers);
    // Carries out the call now if the device is open (or cannot be), or else once it is.
    void whenOpen(std::function<void()> call);
    void waitUntilOpen() const;

    std::unique_ptr<Mixer> mixer_;  // nothing while opening, or when nothing opened
    mutable std::mutex mutex_;
    mutable std::condition_variable openedOrNot_;
    bool opened_ = false;                        // the opening is over, whatever came of it
    std::vector<std::function<void()>> queued_;  // what was asked for while opening
    int nextHandle_ = 0;                         // of the caller's thread
    std::thread opener_;
};

}  // namespace platform
