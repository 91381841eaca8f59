#include "particle_system.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <optional>
#include <sstream>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/random.h"

namespace engine {

namespace {

// More than any burst or stream of the game needs: a damaged count cannot take all the memory.
constexpr std::size_t kMostParticles = 10000;
// A longer warm-up would stall the frame that the system appears in.
constexpr Seconds kLongestWarmUp = 60s;
// Lives end on whole frames; this absorbs the rounding of a sum of frames.
constexpr float kLifeSlack = 1e-4f;
constexpr float kRadians = std::numbers::pi_v<float> / 180;

std::optional<std::string> readAsset(const std::string& file) {
    std::ifstream in(game().assetFolder() + "/" + file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

// The part of a transform that turns and stretches, without its shift.
Point turn(const Transform& t, Point p) { return {t.a * p.x + t.c * p.y, t.b * p.x + t.d * p.y}; }

Transform withoutShift(Transform t) {
    t.tx = t.ty = 0;
    return t;
}

// How a share of a particle's life, 0 to 1, shows: rising over the fade-in, falling over the fade-out.
float fade(const ParticleRecipe& recipe, float share) {
    float shown = 1;
    if (recipe.fadeIn > 0) {
        shown = std::min(shown, share / recipe.fadeIn);
    }
    if (recipe.fadeOut > 0) {
        shown = std::min(shown, (1 - share) / recipe.fadeOut);
    }
    return std::clamp(shown, 0.f, 1.f);
}

}  // namespace

std::uint32_t ParticleSystem::Dice::next() {
    // splitmix32: any seed, zero included, gives a full-period stream.
    std::uint32_t z = state_ += 0x9e3779b9u;
    z = (z ^ (z >> 16)) * 0x85ebca6bu;
    z = (z ^ (z >> 13)) * 0xc2b2ae35u;
    return z ^ (z >> 16);
}

float ParticleSystem::Dice::between(Range range) {
    float share = static_cast<float>(next() >> 8) / static_cast<float>(1u << 24);
    return range.low + (range.high - range.low) * share;
}

ParticleSystem::ParticleSystem(const std::string& file, const Place& place)
    : Node(place), file_(file), dice_(engine::random()) {
    stopped_ = true;  // until the file proves good
    if (!Game::current()) {
        return;
    }
    std::optional<std::string> bytes = readAsset(file);
    std::optional<ParticleRecipe> recipe = bytes ? readParticleFile(*bytes, file) : std::nullopt;
    if (!recipe) {
        reportMissing(file);
        return;
    }
    recipe_ = std::move(*recipe);
    for (const std::string& picture : recipe_.pictures) {
        if (auto texture = textures().get(picture); texture && texture->size().width > 0) {
            pictures_.push_back(std::move(texture));
        }
    }
    if (pictures_.empty()) {
        return;
    }
    if (Seconds{recipe_.warmUp} > kLongestWarmUp) {
        log("particles: %s: a warm-up of %g s is cut to %g s", file.c_str(), recipe_.warmUp, kLongestWarmUp.count());
        recipe_.warmUp = kLongestWarmUp.count();
    }
    stopped_ = false;
    recipe_.burst = std::min(recipe_.burst, static_cast<float>(kMostParticles));
    particles_.reserve(static_cast<std::size_t>(recipe_.burst) + 64);
}

void ParticleSystem::onEnter() {
    everyFrame("particles", [this] { step(); });
}

void ParticleSystem::stop() { stopped_ = true; }

bool ParticleSystem::emitting() const {
    if (stopped_) {
        return false;
    }
    if (!started_) {
        return true;  // the burst is yet to come
    }
    return recipe_.rate > 0 && (!recipe_.duration || elapsed() < Seconds{*recipe_.duration});
}

bool ParticleSystem::finished() const { return !emitting() && particles_.empty(); }

void ParticleSystem::step() {
    if (!started_) {
        started_ = true;
        lastOrigin_ = toParent().apply(Point{0, 0});
        if (!stopped_) {
            emit(static_cast<int>(recipe_.burst), lastOrigin_, lastOrigin_);
        }
        for (auto warm = std::lround(Seconds{recipe_.warmUp} / kFrame); warm > 0; --warm) {
            advanceFrame();
        }
    } else {
        advanceFrame();
    }
    if (removeWhenDone_ && finished()) {
        removeFromParent();
    }
}

void ParticleSystem::advanceFrame() {
    // Each frame is solved exactly for constant gravity and drag, so that no frame rate bends a path.
    float dt = kFrame.count();
    float decay = 1, carried = dt, pulled = dt * dt / 2;
    if (recipe_.drag > 0) {
        decay = std::exp(-recipe_.drag * dt);
        carried = (1 - decay) / recipe_.drag;
        pulled = (dt - carried) / recipe_.drag;
    }
    Point gravity = recipe_.trail ? turn(toParent(), recipe_.gravity) : recipe_.gravity;
    std::size_t kept = 0;
    for (Particle& p : particles_) {
        p.age += dt;
        if (p.age >= p.life - kLifeSlack) {
            continue;
        }
        p.at = p.at + p.velocity * carried + gravity * pulled;
        p.velocity = p.velocity * decay + gravity * carried;
        p.rotation += p.spin * dt;
        particles_[kept++] = p;  // the living keep their order, so that none jumps in front of another
    }
    particles_.resize(kept);
    bool streaming = emitting();  // a stream that ends within this frame still sends out its last particles
    ++frames_;

    Point origin = toParent().apply(Point{0, 0});
    if (streaming) {
        Seconds sent = recipe_.duration ? std::min(elapsed(), Seconds{*recipe_.duration}) : elapsed();
        double owed = std::floor(static_cast<double>(recipe_.rate) * sent.count() + 1e-4);
        auto due = static_cast<std::int64_t>(std::min(owed, 1e15));
        emit(static_cast<int>(std::clamp<std::int64_t>(due - streamed_, 0, kMostParticles)), lastOrigin_, origin);
        streamed_ = std::max(streamed_, due);
    }
    lastOrigin_ = origin;
}

// Births spread along the way that the emitter went in this frame, so that a trail behind a quick finger is a line.
void ParticleSystem::emit(int count, Point from, Point to) {
    Transform toParentSpace = toParent();
    for (int i = 1; i <= count; ++i) {
        if (particles_.size() >= kMostParticles) {
            if (!full_) {
                log("particles: %s: more than %zu particles at once; the rest are left out", file_.c_str(),
                    kMostParticles);
            }
            full_ = true;
            return;
        }
        Particle p{};
        p.at = {dice_.between({-recipe_.area.width / 2, recipe_.area.width / 2}),
                dice_.between({-recipe_.area.height / 2, recipe_.area.height / 2})};
        p.life = std::max(dice_.between(recipe_.life), kFrame.count());
        float angle = dice_.between(recipe_.angle) * kRadians, speed = dice_.between(recipe_.speed);
        p.velocity = Point{std::cos(angle), std::sin(angle)} * speed;
        p.size = dice_.between(recipe_.size);
        p.rotation = dice_.between(recipe_.rotation);
        p.spin = dice_.between(recipe_.spin);
        p.picture = dice_.next() % static_cast<std::uint32_t>(pictures_.size());
        p.color = recipe_.colors[dice_.next() % recipe_.colors.size()];
        if (recipe_.trail) {
            float along = static_cast<float>(i) / static_cast<float>(count);
            p.at = toParentSpace.apply(p.at) + (from - to) * (1 - along);
            p.velocity = turn(toParentSpace, p.velocity);
        }
        particles_.push_back(p);
    }
}

void ParticleSystem::draw(DrawContext& context) const {
    if (particles_.empty() || opacity() == 0) {
        return;
    }
    // A trail's particles stand in the parent's space; every particle takes the shape of the system's own space.
    Transform toParentSpace = toParent();
    Transform place = recipe_.trail ? context.world * toParentSpace.inverse() : context.world;
    Transform shape = withoutShift(context.world);
    Transform backToOwn = withoutShift(toParentSpace).inverse();
    Blend blend = recipe_.additive ? Blend::Additive : Blend::Normal;
    float strength = recipe_.opacity * static_cast<float>(opacity());

    for (const Particle& p : particles_) {
        float share = p.age / p.life;
        auto alpha = static_cast<std::uint8_t>(std::lround(strength * fade(recipe_, share)));
        if (alpha == 0) {
            continue;
        }
        const Texture& texture = *pictures_[p.picture];
        float width = p.size * (1 + (recipe_.growth - 1) * share);
        float height = width * texture.size().height / texture.size().width;

        float turned = p.rotation * kRadians;
        if (recipe_.aligned) {
            Point flight = recipe_.trail ? backToOwn.apply(p.velocity) : p.velocity;
            turned -= std::atan2(flight.y, flight.x);
        }
        // Clockwise: the picture's right and up, in the system's own space.
        float cos = std::cos(turned), sin = std::sin(turned);
        Point right = turn(shape, Point{cos, -sin} * (width / 2));
        Point up = turn(shape, Point{sin, cos} * (height / 2));
        Point centre = place.apply(p.at);

        Color tint = p.color;
        tint.a = alpha;
        context.list.add(Quad{&texture,
                              {Vertex{centre - right - up, {0, 1}}, Vertex{centre + right - up, {1, 1}},
                               Vertex{centre + right + up, {1, 0}}, Vertex{centre - right + up, {0, 0}}},
                              tint,
                              blend,
                              context.clip},
                         context.globalZ);
    }
}

}  // namespace engine
