/*
 * Runs the shared course of a cockpit task, from opening to closing, around pieces that derived
 * classes supply. build() grows the board out of its home point, has addPieces() fill it, and
 * passes one finger's touches to fingerDown(), fingerMoved() and fingerUp() in the board's space.
 * Derived tasks report progress through pieceDone() and taskDone(), and a tap on the close button
 * leads to onResume(), which shrinks the board and then asks the popup to close.
 */
#include "popup/cockpit_task.h"

#include "engine/game.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/random.h"
#include "engine/widgets/menu.h"

namespace airport {

using namespace engine;

namespace {
constexpr std::uint32_t kFireworks = 5;
}  // namespace

// The frame is copied, but its board name is a bare pointer, so that text must outlive the call to
// build().
CockpitTask::CockpitTask(RingAlertExtra& owner, const TaskFrame& frame) : PopupBoard(owner), frame_(frame) {}

void CockpitTask::build() {
    const Layout& l = layout();
    audio().playEffect("popup_open.mp3");
    board = &popup.add<Sprite>(frame_.board, Place{.at = l.at(frame_.home.x, frame_.home.y), .scale = 0});
    addPieces();

    closeMenu = &board->add<Menu>(Place{});
    closeItem = &closeMenu->add<MenuItem>("BT_Close.png", "BT_Close.png", Place{.at = frame_.closeAt});
    closeItem->onTap([this] { onResume(); });
    // Without an early way out, the button stays hidden and disabled until taskDone() brings it
    // back.
    if (!frame_.closableUnfinished) {
        closeItem->hide();
        closeItem->setEnabled(false);
    }

    // Only the first finger down counts, until it lifts: a second hand cannot take a piece from the first.
    fingers = &board->listen(std::make_unique<TouchListener>());
    fingers->began = [this](const Touch& touch) {
        if (!finger_) {
            finger_ = touch.finger;
            fingerDown(board->toLocal(touch.at));
        }
    };
    fingers->moved = [this](const Touch& touch) {
        // While no finger is followed, finger_ is empty and equals no number, so stray moves and
        // lifts fall through.
        if (finger_ == touch.finger) {
            fingerMoved(board->toLocal(touch.at));
        }
    };
    fingers->ended = [this](const Touch& touch) {
        if (finger_ == touch.finger) {
            finger_.reset();
            fingerUp(board->toLocal(touch.at));
        }
    };

    // Touches come back after the first half second, when the board is in place, while the squash
    // still has 0.75 seconds to run.
    popup.TouchStatus(false);
    board->run(sequence(
        together(moveTo(0.5s, l.centre()), scaleTo(0.5s, l.sx, l.sy)), [this] { popup.TouchStatus(true); },
        scaleTo(0.25s, 0.96f * l.sx, l.sy), scaleTo(0.25s, l.sx, 0.96f * l.sy), scaleTo(0.25s, l.sx, l.sy)));
}

void CockpitTask::switchControls(bool on) {
    // Both pointers are null until build() has run, so an earlier call merely forgets the finger.
    if (closeMenu) {
        closeMenu->setEnabled(on);
    }
    if (fingers) {
        fingers->setEnabled(on);
    }
    // A listener that is off hears no lift: the finger it followed is forgotten rather than waited for.
    if (!on) {
        finger_.reset();
    }
}

void CockpitTask::onResume() {
    const Layout& l = layout();
    audio().playEffect("button_press.mp3");
    popup.TouchStatus(false);
    // A held piece is let go before the board starts to shrink.
    letGo();
    // The opening squash may still run; the closing takes the board over from wherever it is.
    board->stopActions();
    board->run(sequence(
        scaleTo(0.25s, 0.96f * l.sx, l.sy), scaleTo(0.25s, l.sx, 0.96f * l.sy),
        [] { audio().playEffect("pop_up_close.mp3"); },
        together(moveTo(0.5s, l.at(frame_.home.x, frame_.home.y)), scaleTo(0.5s, 0)),
        [this] { popup.closeRingAlertDelay(frame_.exit); }));
}

void CockpitTask::pieceDone(Node& piece) {
    popup.onFeedBackSound();
    burst(TaskBurst::Sparkle, piece, piece.centre());
}

void CockpitTask::taskDone() {
    // Repeated calls must not set off a second burst or stack another endless pulse on the button.
    if (completed_) {
        return;
    }
    completed_ = true;
    burst(TaskBurst::Success, *board, board->centre());
    if (!frame_.closableUnfinished) {
        closeItem->show();
        closeItem->setEnabled(true);
    }
    // The tap handler from build() is not replaced here, so the done button closes through
    // onResume() too.
    closeItem->setPictures("BT_Right.png", "BT_Right.png");
    closeItem->run(forever(sequence(scaleTo(0.2s, 0.95f, 1), scaleTo(0.2s, 1, 0.95f), scaleTo(0.2s, 1))));
}

void CockpitTask::burst(TaskBurst kind, Node& parent, Point at) {
    audio().playEffect("particle.mp3");
    std::string file;
    switch (kind) {
    case TaskBurst::Success:
        file = "success.plist";
        break;
    case TaskBurst::Sparkle:
        file = "successParticles.plist";
        break;
    case TaskBurst::Firework:
        // The remainder runs from 0 to 4, so a draw of 12 picks fW_2.plist; kFireworks must match
        // the number of such files.
        file = "fW_" + std::to_string(engine::random() % kFireworks) + ".plist";
        break;
    }
    parent.add<ParticleSystem>(file, Place{.at = at}).setRemoveWhenDone(true);
}

void CockpitTask::logPoint(Point inBoard) const {
    logTouch("nodeAlert: X= %f  and  Y=%f", static_cast<double>(inBoard.x), static_cast<double>(inBoard.y));
}

}  // namespace airport
