#pragma once
// The cockpit's hands-on tasks in the level popup: switches, temperature and latitude tiles, side-bar knobs and
// wires. What they share lives here: the board grows out of the cockpit control that opened it and shrinks back
// into it, a close button turns into a pulsing done button when the last piece is finished, and the task leaves
// its result for the cockpit in RingIndex, read from its pieces when it closes.

#include <optional>
#include <string>

#include "engine/geometry.h"
#include "engine/input.h"
#include "popup/ring_alert_extra.h"

namespace engine {
class Menu;
class MenuItem;
}  // namespace engine

namespace airport {

// What a cockpit task tells the cockpit when it closes.
namespace ring {
inline constexpr int kSwitchBoardUnfinished = 21;
inline constexpr int kSwitchBoardDone = 22;
inline constexpr int kTemperatureUnfinished = 23;
inline constexpr int kTemperatureDone = 24;
inline constexpr int kLatitudeUnfinished = 25;
inline constexpr int kLatitudeDone = 26;
inline constexpr int kSideBarsUnfinished = 27;
inline constexpr int kSideBarsDone = 28;
inline constexpr int kWiresDone = 29;
}  // namespace ring

// One task's frame: its board, the design point of its cockpit control, its close button and its two results.
struct TaskFrame {
    const char* board;
    engine::Point home;
    engine::Point closeAt;  // in the board's own space
    PopupExit exit;
    int unfinished;
    int done;
    bool closableUnfinished = true;
};

// A task's held piece while no finger holds one.
inline constexpr int kNothingHeld = -1;

// The bursts that a task sets off on its pieces.
enum class TaskBurst { Success = 1, Sparkle = 2, Firework = 3 };

class CockpitTask : public PopupBoard {
public:
    CockpitTask(RingAlertExtra& owner, const TaskFrame& frame);

    void build() final;
    // The task follows one finger through a listener of its own; the popup's plain routing has nothing to add.
    void touchBegan(engine::Point) final {}
    int result() const final { return finished() ? frame_.done : frame_.unfinished; }
    void switchControls(bool on) final;

    // Every piece carries its finished state.
    virtual bool finished() const = 0;

    engine::MenuItem* closeItem = nullptr;

protected:
    static constexpr int kFinished = 99;

    // The task's pieces, children of the board.
    virtual void addPieces() = 0;
    // The finger that the task follows, at points of the board's own space.
    virtual void fingerDown(engine::Point) {}
    virtual void fingerMoved(engine::Point) {}
    virtual void fingerUp(engine::Point) {}
    // The task is closing: whatever the finger still holds lets go.
    virtual void letGo() {}

    // One piece is finished: a praise voice and a sparkle on it.
    void pieceDone(engine::Node& piece);
    // The last piece is finished: a burst on the board and the close button turns into the done button, once.
    void taskDone();
    void burst(TaskBurst kind, engine::Node& parent, engine::Point at);
    void logPoint(engine::Point inBoard) const;
    const Layout& layout() const { return popup.layout(); }

private:
    void onResume();

    TaskFrame frame_;
    engine::Menu* closeMenu = nullptr;
    engine::TouchListener* fingers = nullptr;
    std::optional<int> finger_;
    bool completed_ = false;
};

}  // namespace airport
