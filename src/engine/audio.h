#pragma once
// Music and sound effects: one looping tune with its own volume, and effects that share one volume. Names are files
// of the asset folder. Without a sound device every call still answers, and nothing is heard.

#include <string>

#include "services.h"

namespace engine {

class EventLog;

class Audio {
public:
    Audio(AudioDevice* device, std::string folder, EventLog& events);

    void playMusic(const std::string& name, bool loop = true);
    void pauseMusic();
    void resumeMusic();
    void stopMusic();
    // True from playMusic until stopMusic, paused or not.
    bool musicPlaying() const { return musicPlaying_; }
    void setMusicVolume(float volume);
    float musicVolume() const { return musicVolume_; }

    // Returns a handle for stopEffect.
    int playEffect(const std::string& name, bool loop = false);
    void stopEffect(int handle);
    void stopEffects();
    void pauseEffects();
    void resumeEffects();
    void setEffectsVolume(float volume);
    float effectsVolume() const { return effectsVolume_; }

private:
    AudioDevice* device_;
    std::string folder_;
    EventLog& events_;
    bool musicPlaying_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    int nextHandle_ = 0;
};

}  // namespace engine
