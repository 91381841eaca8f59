#pragma once
// A burst or a stream of small pictures, loaded by name from a particle file of the asset folder (docs/particles.md).
// A system is a node added to the node that it decorates: its emitter sits at its own origin, and it draws with the
// scene. It starts when its scene runs and advances one frame of the game's clock at a time, so that a seeded game
// shows the same particles every time.
//
//     auto& burst = passport.add<ParticleSystem>("success.plist", Place{.at = {312, 485}});
//     burst.setRemoveWhenDone(true);

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "particle_file.h"

namespace engine {

class ParticleSystem : public Node {
public:
    // A file that is missing or damaged is reported and leaves a system that draws nothing and is finished at once.
    explicit ParticleSystem(const std::string& file, const Place& place = {});

    // Emits no more; the living particles live out their lives.
    void stop();
    // It emits no more and no particle lives.
    bool finished() const;
    // Takes the system out of its parent once it has finished.
    void setRemoveWhenDone(bool remove) { removeWhenDone_ = remove; }
    // The particles alive now.
    std::size_t count() const { return particles_.size(); }
    const std::string& file() const { return file_; }

    std::string describe() const override { return file_; }

protected:
    void draw(DrawContext& context) const override;
    void onEnter() override;

private:
    struct Particle {
        Point at;  // in the system's own space, or in its parent's for a trail
        Point velocity;
        float age;
        float life;
        float size;
        float rotation;
        float spin;
        Color color;
        std::uint32_t picture;
    };

    // The system's own dice, seeded from the game's random numbers when it is made.
    class Dice {
    public:
        explicit Dice(std::uint32_t seed) : state_(seed) {}
        std::uint32_t next();
        float between(Range range);

    private:
        std::uint32_t state_;
    };

    void step();
    void advanceFrame();
    void emit(int count, Point from, Point to);
    bool emitting() const;
    Seconds elapsed() const { return kFrame * static_cast<float>(frames_); }

    std::string file_;
    ParticleRecipe recipe_;
    std::vector<std::shared_ptr<Texture>> pictures_;
    std::vector<Particle> particles_;
    Dice dice_;
    std::int64_t frames_ = 0;    // frames run since the burst
    std::int64_t streamed_ = 0;  // particles that the rate has sent out
    Point lastOrigin_;           // where the emitter stood in its parent at the last frame, for a trail
    bool started_ = false;
    bool stopped_ = false;
    bool removeWhenDone_ = false;
    bool full_ = false;
};

}  // namespace engine
