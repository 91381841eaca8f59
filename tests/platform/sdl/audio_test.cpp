// Sound without a sound card: through the dummy driver where it opens, silently where nothing opens.

#include "platform/sdl/audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log.h"

namespace platform::testing {
namespace {

// A mono 16-bit WAV file of a tone, `seconds` long.
void writeTone(const std::filesystem::path& path, float seconds) {
    constexpr std::uint32_t rate = 22050;
    // Five seconds at 22050 samples a second make 110250 samples, or 220500 bytes of sound.
    auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream file(path, std::ios::binary);
    // Writes the low byte first, as WAV requires: 22050 is 0x5622, so in four bytes it becomes 22
    // 56 00 00.
    auto put = [&file](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            file.put(static_cast<char>((value >> (8 * i)) & 0xff));
        }
    };
    file << "RIFF";
    // The size of all that follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for
    // the data chunk's header, then 2 for each sample. Five seconds give 36 + 220500 = 220536.
    put(36 + samples * 2, 4);
    file << "WAVEfmt ";
    // In order: chunk length, PCM, one channel, samples per second, bytes per second, bytes per
    // sample, bits per sample.
    put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
    file << "data";
    put(samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        auto level = static_cast<std::int16_t>(8000 * std::sin(static_cast<float>(i) * 0.1f));
        put(static_cast<std::uint16_t>(level), 2);
    }
}

class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        folder_ = std::filesystem::temp_directory_path() / ("airport-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        // Long enough that an effect does not run out by itself while a test checks that it is
        // still playing.
        writeTone(folder_ / "tone.wav", 5);
        engine::setMissingHook([this](const std::string& name) { missing_.push_back(name); });
    }
    ~AudioTest() override {
        // The hook holds a pointer to this fixture, so it must be gone before the fixture is.
        engine::setMissingHook(nullptr);
        std::filesystem::remove_all(folder_);
    }
    std::string file(const char* name) const { return (folder_ / name).string(); }

    std::filesystem::path folder_;
    std::vector<std::string> missing_;
};

TEST_F(AudioTest, WithNoDriverAtAllEveryCallIsANoOp) {
    SdlAudio audio({"no-such-driver"});
    EXPECT_TRUE(audio.silent());
    audio.playMusic(file("tone.wav"), true);
    audio.setMusicVolume(0.4f);
    audio.pauseMusic();
    audio.resumeMusic();
    audio.stopMusic();
    // 0 is the answer when nothing plays; the handles of real sounds are greater.
    EXPECT_EQ(audio.playEffect(file("tone.wav"), true, 1), 0);
    audio.setEffectsVolume(0);
    audio.pauseEffects();
    audio.resumeEffects();
    audio.stopEffect(1);
    audio.stopEffects();
    // The tone exists, so silence for want of a driver must not be reported as a missing file.
    EXPECT_TRUE(missing_.empty());
}

TEST_F(AudioTest, AStaleHandleNeverStopsALaterSound) {
    SdlAudio audio({"dummy"});
    ASSERT_FALSE(audio.silent());
    int first = audio.playEffect(file("tone.wav"), false, 1);
    ASSERT_GT(first, 0);
    EXPECT_TRUE(audio.effectPlaying(first));
    audio.stopEffect(first);
    EXPECT_FALSE(audio.effectPlaying(first));

    // The later sound takes the channel that the first one left.
    int second = audio.playEffect(file("tone.wav"), true, 1);
    ASSERT_GT(second, 0);
    EXPECT_NE(second, first);
    // The first handle is used again after its sound has ended. Stopping by channel alone would
    // silence the second sound here.
    audio.stopEffect(first);
    EXPECT_TRUE(audio.effectPlaying(second));

    audio.pauseEffects();
    EXPECT_TRUE(audio.effectPlaying(second)) << "a paused effect can still be resumed or stopped";
    audio.resumeEffects();
    audio.stopEffects();
    EXPECT_FALSE(audio.effectPlaying(second));
}

TEST_F(AudioTest, MissingSoundsAreReportedAndPlayNothing) {
    SdlAudio audio({"dummy"});
    ASSERT_FALSE(audio.silent());
    EXPECT_EQ(audio.playEffect(file("absent.wav"), false, 1), 0);
    audio.playMusic(file("absent.mp3"), true);
    std::ofstream(folder_ / "broken.mp3") << "no sound in here";
    audio.playMusic(file("broken.mp3"), true);
    // Effects and music report through the same hook, by file name without the folder and in the
    // order of the calls. A file that exists but cannot be decoded counts as missing too.
    EXPECT_EQ(missing_, (std::vector<std::string>{"absent.wav", "absent.mp3", "broken.mp3"}));

    // Music that can be read plays on after a missing tune, paused or not.
    audio.playMusic(file("tone.wav"), true);
    audio.pauseMusic();
    audio.resumeMusic();
    audio.setMusicVolume(0.4f);
    audio.stopMusic();
}

}  // namespace
}  // namespace platform::testing
