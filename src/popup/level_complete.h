#pragma once
// The level-complete board: a cheer, a squashing board and, after 1.1 s, two buttons: back to the level map, or the
// level chosen on the map once more. Either leaves the scene through the navigator, 1.35 s after the tap.

#include "popup/ring_alert_extra.h"

namespace airport {

class LevelComplete : public PopupBoard {
public:
    using PopupBoard::PopupBoard;

    void build() override;
    void touchBegan(engine::Point inBoard) override;

    engine::Sprite* mapButton = nullptr;
    engine::Sprite* replayButton = nullptr;

private:
    engine::Sprite& addButton(const std::string& picture, engine::Point at);
    void choose(engine::Sprite& button, PopupExit exit);
};

}  // namespace airport
