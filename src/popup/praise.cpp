/*
 * Plays a random praise entry; the remainder keeps the index inside the table.
 */
#include "popup/praise.h"

#include <string>

#include "engine/game.h"
#include "engine/random.h"

namespace airport {

void playPraiseVoice() {
    engine::audio().playEffect(std::string(kPraiseVoices[engine::random() % kPraiseVoices.size()]));
}

}  // namespace airport
