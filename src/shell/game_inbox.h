#pragma once
// The road from other threads into the game. The Java side calls the game's native methods on threads of its own,
// while the game thread alone may use the engine and the store: so each call leaves its work here, and the game
// carries it out at the start of its next frame.
//
// In the background no frame runs, yet a reward earned meanwhile must be kept even if the app is never brought back.
// So between enterBackground and enterForeground the inbox carries out each piece of work at once, on the thread that
// brought it, one at a time; the game thread leaves the engine alone while it is in the background.

#include <functional>
#include <mutex>
#include <vector>

namespace airport {

class GameInbox {
public:
    using Work = std::function<void()>;

    // From any thread.
    void post(Work work);
    // From any thread: work that waits for the next frame even in the background, such as a message box that only
    // the game thread may show.
    void postForFrame(Work work);
    // On the game thread: carries out what has arrived, in the order it came.
    void drain();
    // On the game thread, as the game goes to the background and as it returns. Each carries out what waits.
    void enterBackground();
    void enterForeground();

private:
    std::vector<Work> take();
    static void carryOut(std::vector<Work>& works);

    // Held while work is carried out, so that two threads never do at once; work may post more work.
    std::recursive_mutex working_;
    std::mutex lock_;
    std::vector<Work> waiting_;
    bool background_ = false;
};

// The game's one inbox.
GameInbox& inbox();

}  // namespace airport
