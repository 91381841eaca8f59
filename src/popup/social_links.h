#pragma once
// The maker's social pages and privacy policy, from the main menu's info button. The board grows open over 1.3 s,
// each link opens 0.5 s after its press, and the close shrinks the board away over 1.9 s. Nothing answers while the
// board moves.

#include <array>

#include "popup/ring_alert_extra.h"

namespace airport {

class SocialLinks : public PopupBoard {
public:
    using PopupBoard::PopupBoard;

    void build() override;
    void touchBegan(engine::Point inBoard) override;

    std::array<engine::Sprite*, 4> socialButtons{};
    engine::Sprite* closeButton = nullptr;

private:
    void close();
    void follow(int index);
};

}  // namespace airport
