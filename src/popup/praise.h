#pragma once
// The spoken praise that a level, a food popup or a cockpit task plays when the child gets a step right.

#include <array>
#include <string_view>

namespace airport {

// Fifteen entries over thirteen voices: "fabuslous.mp3" and "super.mp3" come up twice as often as the others.
inline constexpr std::array<std::string_view, 15> kPraiseVoices = {
    "awesome.mp3",    "fabuslous.mp3",   "fantastic.mp3",      "have_so_much_funn.mp3",
    "impressive.mp3", "looks_great.mp3", "my_favorite-02.mp3", "nicework.mp3",
    "perfect-04.mp3", "super.mp3",       "super.mp3",          "thank_kindly.mp3",
    "woderful.mp3",   "wow-01.mp3",      "fabuslous.mp3",
};

// Plays one praise voice, drawn at random from the table.
void playPraiseVoice();

}  // namespace airport
