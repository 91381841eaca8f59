#pragma once
// Music and sound effects on SDL_mixer: one tune at a time, and effects on a pool of channels. Where there is no sound
// device it falls back to SDL's dummy driver, and failing that stays silent: every call answers, nothing is heard.

#include <memory>
#include <string>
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

    // No driver could be opened: nothing plays.
    bool silent() const { return mixer_ == nullptr; }

    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;

    // Handles count up for the whole run, so a stale handle never names a later sound on the same channel.
    int playEffect(const std::string& path, bool loop, float volume) override;
    void stopEffect(int handle) override;
    // True while the effect with this handle sounds or is paused.
    bool effectPlaying(int handle) const;
    void setEffectsVolume(float volume) override;
    void pauseEffects() override;
    void resumeEffects() override;
    void stopEffects() override;

private:
    struct Mixer;
    std::unique_ptr<Mixer> mixer_;
};

}  // namespace platform
