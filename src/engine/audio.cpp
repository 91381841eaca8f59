/*
 * Keeps the music state and both volumes itself and passes calls on to the sound device when there
 * is one, so the getters answer the same without it. Where a call is logged, that happens first
 * and does not depend on the device.
 */
#include "audio.h"

#include "events.h"

namespace engine {

Audio::Audio(AudioDevice* device, std::string folder, EventLog& events)
    : device_(device), folder_(std::move(folder)), events_(events) {}

void Audio::playMusic(const std::string& name, bool loop) {
    // Set before the device is asked, so it tells what the game wants and not what is heard.
    musicPlaying_ = true;
    events_.record("music", "play", {{"volume", double{musicVolume_}}, {"file", name}});
    if (device_) {
        device_->playMusic(folder_ + "/" + name, loop);
    }
}

void Audio::pauseMusic() {
    events_.record("music", "pause", {{"volume", double{musicVolume_}}});
    if (device_) {
        device_->pauseMusic();
    }
}

void Audio::resumeMusic() {
    events_.record("music", "resume", {{"volume", double{musicVolume_}}});
    if (device_) {
        device_->resumeMusic();
    }
}

void Audio::stopMusic() {
    musicPlaying_ = false;
    if (device_) {
        device_->stopMusic();
    }
}

void Audio::setMusicVolume(float volume) {
    musicVolume_ = volume;
    events_.record("music", "volume", {{"volume", double{volume}}});
    if (device_) {
        device_->setMusicVolume(volume);
    }
}

int Audio::playEffect(const std::string& name, bool loop) {
    events_.record("effect", name, {{"loop", loop}, {"volume", double{effectsVolume_}}});
    int handle = device_ ? device_->playEffect(folder_ + "/" + name, loop, effectsVolume_) : 0;
    // Without a device, or when it answers 0, the handle counts down from -1, so it cannot be
    // mistaken for a positive one from the device.
    return handle ? handle : --nextHandle_;
}

void Audio::stopEffect(int handle) {
    // Negative handles belong to effects that the device never started.
    if (device_ && handle > 0) {
        device_->stopEffect(handle);
    }
}

void Audio::stopEffects() {
    events_.record("stop-effects", "");
    if (device_) {
        device_->stopEffects();
    }
}

void Audio::pauseEffects() {
    if (device_) {
        device_->pauseEffects();
    }
}

void Audio::resumeEffects() {
    if (device_) {
        device_->resumeEffects();
    }
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    if (device_) {
        device_->setEffectsVolume(volume);
    }
}

}  // namespace engine
