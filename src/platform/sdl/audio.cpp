/*
 * Opens a sound device on a background thread and turns each sound request into SDL_mixer calls on
 * it. Until the opening is over, requests become closures in queued_; open then publishes the
 * mixer, runs the closures and sets opened_, all under mutex_, and later calls go straight through
 * on the caller's thread. The mixer state holds loaded sounds, the current tune, the volumes and
 * the handle of each channel's latest effect, and it is null when no driver could be opened, so
 * requests test it first. Destruction has to join the opening thread before the mixer goes.
 */
#include "audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "engine/log.h"

namespace platform {

namespace {

// Both the number of channels SDL_mixer allocates and the length of the handles table, which must
// agree because a channel number indexes that table. A 33rd effect at the same time is refused.
constexpr int kChannels = 32;

// Values outside 0 to 1 are clamped before scaling, so 0.5 gives 64 of SDL_mixer's 128 steps, and
// 1.7 gives 128.
int level(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)); }

// Assets are reported by their name in the asset folder, as the pictures are.
void reportMissing(const std::string& path) { engine::reportMissing(std::filesystem::path(path).filename().string()); }

}  // namespace

// Made only after the device has been opened, so its existence means that SDL_mixer may be called,
// and its destructor undoes what SdlAudio::open set up.
struct SdlAudio::Mixer {
    ~Mixer() {
        // Playback stops before the sounds it reads from are freed, and the device closes before
        // SDL's audio subsystem is given back.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, chunk] : chunks) {
            Mix_FreeChunk(chunk);
        }
        if (music) {
            Mix_FreeMusic(music);
        }
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // The effect's sound, read once; nothing when the file is missing or damaged.
    Mix_Chunk* chunk(const std::string& path) {
        // A loaded sound stays until the mixer is destroyed, so the pointer handed out remains
        // good while channels play it. A failed load is not stored, and the next request tries the
        // file again.
        if (auto found = chunks.find(path); found != chunks.end()) {
            return found->second;
        }
        Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
        if (!loaded) {
            reportMissing(path);
            return nullptr;
        }
        chunks[path] = loaded;
        return loaded;
    }

    void playMusic(const std::string& path, bool loop) {
        Mix_HaltMusic();
        // The tune loaded last is kept, so playing it again starts it from the beginning without
        // reading the file.
        if (musicPath != path) {
            if (music) {
                Mix_FreeMusic(music);
            }
            music = Mix_LoadMUS(path.c_str());
            // After a failed load the path is left empty, so asking for the same tune again makes
            // another attempt.
            musicPath = music ? path : "";
        }
        if (!music) {
            reportMissing(path);
            return;
        }
        // Here the number counts plays, so 1 is once; Mix_PlayChannel below counts repeats, so
        // there 0 is once. In both, -1 goes on without end.
        if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
            engine::log("cannot play %s: %s", path.c_str(), Mix_GetError());
        }
        Mix_VolumeMusic(musicVolume);
    }

    // False when it cannot: the file is missing or damaged, or every channel is busy.
    bool playEffect(int handle, const std::string& path, bool loop, float volume) {
        Mix_Chunk* sound = chunk(path);
        if (!sound) {
            return false;
        }
        // Every effect sounds at the one effects volume, which the call brings along.
        if (level(volume) != effectsVolume) {
            setEffectsVolume(volume);
        }
        // Channel -1 asks for the first free one; the result is -1 when none is free.
        int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) {
            return false;
        }
        // Overwrites the handle of the effect that had this channel before, so that older handle
        // is no longer found.
        handles[static_cast<std::size_t>(channel)] = handle;
        return true;
    }

    void setEffectsVolume(float volume) {
        effectsVolume = level(volume);
        Mix_Volume(-1, effectsVolume);
    }

    // The channel whose latest effect has this handle, or -1.
    int channelOf(int handle) const {
        auto found = std::find(handles.begin(), handles.end(), handle);
        // Zero marks a channel without a handle, so it must not be looked up. With handles 7, 0, 9
        // in the first three channels, 9 gives channel 2 and 0 gives -1.
        return handle > 0 && found != handles.end() ? static_cast<int>(found - handles.begin()) : -1;
    }

    std::map<std::string, Mix_Chunk*> chunks;
    Mix_Music* music = nullptr;
    std::string musicPath;
    int musicVolume = MIX_MAX_VOLUME;
    int effectsVolume = MIX_MAX_VOLUME;
    std::vector<int> handles = std::vector<int>(kChannels, 0);  // the handle of each channel's latest effect
};

// The thread may run before this constructor returns and uses the other members, so opener_ has to
// stay the last one declared. The driver names are copied into it.
SdlAudio::SdlAudio(const std::vector<std::string>& drivers) : opener_([this, drivers] { open(drivers); }) {}

SdlAudio::~SdlAudio() {
    // The thread works on this object until open returns, queued calls included, so it must end
    // before any member is destroyed.
    opener_.join();
    mixer_.reset();
}

void SdlAudio::open(const std::vector<std::string>& drivers) {
    std::unique_ptr<Mixer> mixer;
    for (const std::string& driver : drivers) {
        if (!driver.empty()) {
            // The override priority lets this name win over one set in the environment. The hint
            // is reset after the attempt, so an empty name later in the list still means SDL's own
            // choice.
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
        }
        bool opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        opened = opened && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (opened) {
            // Missing MP3 support is only logged; the device is used all the same.
            if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
                engine::log("no MP3 sound: %s", Mix_GetError());
            }
            Mix_AllocateChannels(kChannels);
            mixer = std::make_unique<Mixer>();
            engine::log("sound through the %s driver", SDL_GetCurrentAudioDriver());
            break;
        }
        engine::log("no sound through the %s driver: %s", driver.empty() ? "system's" : driver.c_str(), Mix_GetError());
        // Gives the subsystem back, so that the next attempt initialises it anew with its own
        // driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (!mixer) {
        engine::log("no sound device: the game plays silently");
    }
    // What was asked for meanwhile is carried out in order, under the lock, so that a call made now waits for it.
    std::scoped_lock lock(mutex_);
    mixer_ = std::move(mixer);
    // These calls run with mutex_ held, so they may use mixer_ directly but must not go through
    // whenOpen or waitUntilOpen, which would lock it again.
    for (auto& call : queued_) {
        call();
    }
    queued_.clear();
    opened_ = true;
    openedOrNot_.notify_all();
}

void SdlAudio::whenOpen(std::function<void()> call) {
    {
        std::scoped_lock lock(mutex_);
        if (!opened_) {
            queued_.push_back(std::move(call));
            return;
        }
    }
    // Run without the lock: once opened_ is set, mixer_ stays the same until destruction, and
    // having taken the mutex makes the opening thread's writes visible here.
    call();
}

void SdlAudio::waitUntilOpen() const {
    std::unique_lock lock(mutex_);
    openedOrNot_.wait(lock, [this] { return opened_; });
}

bool SdlAudio::silent() const {
    waitUntilOpen();
    return mixer_ == nullptr;
}

void SdlAudio::playMusic(const std::string& path, bool loop) {
    whenOpen([this, path, loop] {
        if (mixer_) {
            mixer_->playMusic(path, loop);
        }
    });
}

void SdlAudio::pauseMusic() {
    whenOpen([this] {
        if (mixer_) {
            Mix_PauseMusic();
        }
    });
}

void SdlAudio::resumeMusic() {
    whenOpen([this] {
        if (mixer_) {
            Mix_ResumeMusic();
        }
    });
}

void SdlAudio::stopMusic() {
    whenOpen([this] {
        if (mixer_) {
            Mix_HaltMusic();
        }
    });
}

void SdlAudio::setMusicVolume(float volume) {
    whenOpen([this, volume] {
        if (mixer_) {
            // Remembered as well as applied, since playMusic sets this volume again for each tune
            // it starts.
            mixer_->musicVolume = level(volume);
            Mix_VolumeMusic(mixer_->musicVolume);
        }
    });
}

int SdlAudio::playEffect(const std::string& path, bool loop, float volume) {
    int handle = ++nextHandle_;
    {
        std::scoped_lock lock(mutex_);
        if (!opened_) {
            queued_.push_back([this, handle, path, loop, volume] {
                if (mixer_) {
                    mixer_->playEffect(handle, path, loop, volume);
                }
            });
            // The handle is promised before the outcome is known. If the effect later fails to
            // play, no channel gets the handle and effectPlaying answers false.
            return handle;
        }
    }
    // A failure returns 0, and the number already taken is not used again.
    return mixer_ && mixer_->playEffect(handle, path, loop, volume) ? handle : 0;
}

void SdlAudio::stopEffect(int handle) {
    whenOpen([this, handle] {
        if (!mixer_) {
            return;
        }
        // A handle whose channel has since gone to another effect is not found, so the newer sound
        // plays on.
        if (int channel = mixer_->channelOf(handle); channel >= 0) {
            Mix_HaltChannel(channel);
            mixer_->handles[static_cast<std::size_t>(channel)] = 0;
        }
    });
}

bool SdlAudio::effectPlaying(int handle) const {
    waitUntilOpen();
    int channel = mixer_ ? mixer_->channelOf(handle) : -1;
    // A channel keeps its handle after its sound has run out, so finding the handle is not enough.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudio::setEffectsVolume(float volume) {
    whenOpen([this, volume] {
        if (mixer_) {
            mixer_->setEffectsVolume(volume);
        }
    });
}

void SdlAudio::pauseEffects() {
    whenOpen([this] {
        if (mixer_) {
            Mix_Pause(-1);
        }
    });
}

void SdlAudio::resumeEffects() {
    whenOpen([this] {
        if (mixer_) {
            Mix_Resume(-1);
        }
    });
}

void SdlAudio::stopEffects() {
    whenOpen([this] {
        if (mixer_) {
            // The handles stay in the table; effectPlaying still answers false because the
            // channels no longer play.
            Mix_HaltChannel(-1);
        }
    });
}

}  // namespace platform
