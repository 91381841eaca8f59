#include "shell/game_inbox.h"

namespace airport {

// Never destroyed: on a device the Java side's threads may still call in while the process runs its exit handlers.
GameInbox& inbox() {
    static auto* one = new GameInbox;
    return *one;
}

void GameInbox::post(Work work) {
    {
        std::lock_guard guard(lock_);
        if (!background_) {
            waiting_.push_back(std::move(work));
            return;
        }
    }
    std::lock_guard working(working_);
    {
        // The game may have come back while this thread waited its turn; then the game thread does the work.
        std::lock_guard guard(lock_);
        if (!background_) {
            waiting_.push_back(std::move(work));
            return;
        }
    }
    work();
}

void GameInbox::postForFrame(Work work) {
    std::lock_guard guard(lock_);
    waiting_.push_back(std::move(work));
}

std::vector<GameInbox::Work> GameInbox::take() {
    std::lock_guard guard(lock_);
    std::vector<Work> taken;
    taken.swap(waiting_);
    return taken;
}

void GameInbox::carryOut(std::vector<Work>& works) {
    for (auto& work : works) {
        work();
    }
}

void GameInbox::drain() {
    std::lock_guard working(working_);
    auto works = take();
    carryOut(works);
}

void GameInbox::enterBackground() {
    std::lock_guard working(working_);
    std::vector<Work> works;
    {
        std::lock_guard guard(lock_);
        background_ = true;
        works.swap(waiting_);
    }
    carryOut(works);
}

void GameInbox::enterForeground() {
    std::lock_guard working(working_);
    {
        std::lock_guard guard(lock_);
        background_ = false;
    }
    drain();
}

}  // namespace airport
