#pragma once
// The rewarded-video offer for a locked item: watch a video to unlock it, or close. The item to unlock is in
// requestVideoItemIndex; a finished video sets its key, and the requester, which watches the key, takes the offer
// away itself.

#include "popup/ring_alert_extra.h"

namespace airport {

class VideoOffer : public PopupBoard {
public:
    using PopupBoard::PopupBoard;

    void build() override;
    void touchBegan(engine::Point inBoard) override;

    engine::Sprite* videoButton = nullptr;
    engine::Sprite* videoCloseButton = nullptr;
};

}  // namespace airport
