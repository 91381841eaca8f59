/*
 * Runs the game frame by frame and puts off destructive changes until no call-back is on the
 * stack. tick does its work inside dispatch, which counts nesting; when the count returns to zero,
 * settle carries out the queued sweeps and the scene change. replaceScene stores the next scene
 * and settles at once just when nothing is being dispatched. draw changes no game state and picks
 * the scene and its darkness from the fade that tick advances.
 */
#include "game.h"

#include <limits>

#include "log.h"

namespace engine {

namespace {
Game* running = nullptr;
}

Game::Game(const Platform& platform)
    : platform_(platform),
      visible_(platform.visibleSize),
      audio_(platform.audio, platform.assets, events_),
      store_(platform.storeFile),
      web_(platform.web, events_),
      host_(platform.host, events_),
      textures_(platform.graphics, platform.assets) {
    running = this;
    input_.setArea(visible_);
    if (platform.graphics) {
        // One white pixel; draw gives it its black and its transparency through the quad's colour.
        black_ = platform.graphics->makeTexture(Image{1, 1, {255, 255, 255, 255}});
    }
}

Game::~Game() {
    ++dispatchDepth_;  // nothing removed while the scenes come down may reach for a sweep
    next_.reset();
    fade_.leaving.reset();
    scene_.reset();
    // Cleared after the scenes are gone, so their nodes can still reach the game while they come
    // down.
    if (running == this) {
        running = nullptr;
    }
}

Game* Game::current() { return running; }

void Game::replaceScene(std::unique_ptr<Scene> next, Seconds fade) {
    next_ = std::move(next);
    nextFade_ = fade;
    if (!dispatching()) {
        settle();
    }
}

void Game::sweepLater(Node& parent) { sweeps_.push_back(parent.handle<Node>()); }

void Game::settle() {
    ++dispatchDepth_;
    // Sweeping or starting a scene may ask for more of either, hence the loop. The raised depth
    // keeps replaceScene from entering settle again.
    while (!sweeps_.empty() || next_) {
        // Taken out first, so that parents queued during the sweep go into an empty list and not
        // the one being walked.
        auto sweeps = std::move(sweeps_);
        sweeps_.clear();
        for (auto& parent : sweeps) {
            if (Node* node = parent.get()) {
                node->sweep();
            }
        }
        if (next_) {
            startScene(std::move(next_));
        }
    }
    --dispatchDepth_;
}

void Game::startScene(std::unique_ptr<Scene> scene) {
    std::unique_ptr<Scene> old = std::move(scene_);
    if (old) {
        old->stop();
    }
    // The first scene has none to fade from, so its fade time goes unused.
    if (old && nextFade_ > Seconds{0}) {
        fade_.active = true;
        fade_.length = nextFade_;
        fade_.elapsed = Seconds{0};
        fade_.leaving = std::move(old);
    } else if (fade_.active) {
        // A change during a fade keeps the fade and swaps what comes in.
        old.reset();
    }
    scene_ = std::move(scene);
    events_.record("scene", scene_->name());
    scene_->start();
}

void Game::deliverReplies(bool wait) {
    dispatch([&] { web_.deliver(wait); });
}

void Game::tick() {
    if (paused_) {
        return;
    }
    dispatch([&] {
        if (frameStart_) {
            frameStart_();
        }
        if (!holdReplies_) {
            web_.deliver(false);
        }
        input_.deliver(scene_.get(), changingScene());
        ++frames_;
        if (scene_) {
            std::vector<Node*> nodes = std::move(ticking_);
            scene_->inDrawingOrder(true, nodes);
            for (Node* node : nodes) {
                // A node may have been stopped by one that ran earlier in this frame.
                if (node->running()) {
                    node->advance(kFrame);
                }
            }
            ticking_ = std::move(nodes);
        }
    });
    if (fade_.active) {
        fade_.elapsed += kFrame;
        if (fade_.elapsed >= fade_.length) {
            fade_.active = false;
            fade_.leaving.reset();
            // The scene that faded out has let go of its pictures: what no one shows now leaves the cache with it.
            textures_.purge();
        }
    }
}

void Game::draw(DrawList& list) {
    list.clear();
    Scene* shown = scene_.get();
    float darkness = 0;
    if (fade_.active) {
        // A quarter into the fade the old scene shows at darkness 0.5, at three quarters the new
        // one does; the swap falls at full black.
        float share = fade_.elapsed / fade_.length;
        if (share < 0.5f) {
            shown = fade_.leaving.get();
            darkness = share * 2;
        } else {
            darkness = (1 - share) * 2;
        }
    }
    if (shown) {
        shown->visit(list, Transform{}, std::nullopt, 0);
    }
    if (darkness > 0 && black_) {
        Quad veil{black_.get(),
                  {Vertex{{0, 0}, {0, 1}}, Vertex{{visible_.width, 0}, {1, 1}},
                   Vertex{{visible_.width, visible_.height}, {1, 0}}, Vertex{{0, visible_.height}, {0, 0}}},
                  Color{0, 0, 0, static_cast<std::uint8_t>(std::min(1.f, darkness) * 255)},
                  Blend::Normal,
                  std::nullopt};
        list.add(veil, std::numeric_limits<float>::max());
    }
}

}  // namespace engine
