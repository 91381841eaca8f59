/*
 * Decodes PNG bytes into pixels ready for upload, on a few threads fed from one queue. start()
 * queues a job and hands back its Loading; a worker, or the caller itself through hurry(), takes
 * the job out, runs it with the queue unlocked and calls finish(), which wakes whoever waits in
 * solid() or take(). The loader's mutex guards the queue, and each Loading guards its own result.
 */
#include "picture_loader.h"

#include <algorithm>
#include <utility>

#include "png_reader.h"

namespace platform {

namespace {

// Premultiplies in place; answers whether every pixel is fully opaque.
bool premultiply(std::vector<std::uint8_t>& rgba) {
    bool opaque = true;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        std::uint8_t alpha = rgba[i + 3];
        // Most pixels of most pictures are opaque, and those stay as they are.
        if (alpha == 255) {
            continue;
        }
        opaque = false;
        // A channel of 200 at alpha 128 becomes (200 * 128 + 127) / 255 = 100.
        rgba[i] = scaled(rgba[i], alpha);
        rgba[i + 1] = scaled(rgba[i + 1], alpha);
        rgba[i + 2] = scaled(rgba[i + 2], alpha);
    }
    return opaque;
}

bool opaque(const std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        if (rgba[i] != 255) {
            return false;
        }
    }
    return true;
}

// A few threads: decoding is most of building a scene, and the machine has other work too.
unsigned threadsToUse() { return std::clamp(std::thread::hardware_concurrency(), 2u, 5u) - 1; }

}  // namespace

Prepared prepare(std::vector<std::uint8_t> rgba, int width, int height, const Preparation& how) {
    Prepared ready{.width = width, .height = height};
    // Premultiplying rewrites the pixels, so it comes before the patches are worked out from them,
    // and both come before the buffer is moved away.
    ready.solid = how.premultiply ? premultiply(rgba) : opaque(rgba);
    ready.patches = how.whole ? std::vector<Patch>{{0, 0, width, height, ready.solid ? Fill::Solid : Fill::Mixed}}
                              : patchesOf(rgba, width, height);
    ready.rgba = std::move(rgba);
    return ready;
}

bool Loading::done() const {
    std::scoped_lock lock(mutex_);
    return done_;
}

bool Loading::solid() const {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return done_; });
    return result_ && result_->solid;
}

std::optional<Prepared> Loading::take(std::string& error) {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return done_; });
    error = error_;
    // The result moves out to the first caller: a second call gets nothing, and solid() answers
    // false from then on.
    return std::exchange(result_, std::nullopt);
}

void Loading::finish(std::optional<Prepared> result, std::string error) {
    {
        std::scoped_lock lock(mutex_);
        result_ = std::move(result);
        error_ = std::move(error);
        done_ = true;
    }
    finished_.notify_all();
}

PictureLoader::~PictureLoader() {
    std::deque<Job> dropped;
    {
        std::scoped_lock lock(mutex_);
        // The queue must be emptied before the stop: work() leaves only when it finds no job, even
        // once asked to stop.
        dropped.swap(jobs_);
    }
    for (Job& job : dropped) {
        job.loading->finish(std::nullopt, "the game closed first");
    }
    // All are asked before the first join, so that they wind down side by side.
    for (std::jthread& thread : threads_) {
        thread.request_stop();
    }
    // Each thread is joined as it goes.
}

std::shared_ptr<Loading> PictureLoader::start(std::vector<std::uint8_t> file, const Preparation& how) {
    auto loading = std::make_shared<Loading>();
    {
        std::scoped_lock lock(mutex_);
        jobs_.push_back(Job{loading, std::move(file), how});
        if (threads_.empty()) {
            // From one to four threads: a core count of 0, meaning unknown, clamps to 2 and gives
            // one; eight cores clamp to 5 and give four.
            for (unsigned n = threadsToUse(); n > 0; --n) {
                threads_.emplace_back([this](const std::stop_token& stop) { work(stop); });
            }
        }
    }
    waiting_.notify_one();
    return loading;
}

void PictureLoader::hurry(const std::shared_ptr<Loading>& loading) {
    Job job;
    {
        std::scoped_lock lock(mutex_);
        auto found = std::ranges::find(jobs_, loading, &Job::loading);
        // Not queued means that a worker has it or it is finished, so waiting on the Loading is
        // enough.
        if (found == jobs_.end()) {
            return;
        }
        job = std::move(*found);
        jobs_.erase(found);
    }
    run(job);
}

void PictureLoader::work(const std::stop_token& stop) {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            if (!waiting_.wait(lock, stop, [this] { return !jobs_.empty(); })) {
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        run(job);
    }
}

void PictureLoader::run(Job& job) {
    std::string error;
    std::optional<PngSize> size = pngSize(job.file);
    std::optional<std::vector<std::uint8_t>> rgba = decodePng(job.file, error);
    job.file = {};
    if (!size || !rgba) {
        // Whenever the size is missing, decodePng() has failed on the same check and filled in the
        // error.
        job.loading->finish(std::nullopt, std::move(error));
        return;
    }
    job.loading->finish(prepare(std::move(*rgba), size->width, size->height, job.how), {});
}

}  // namespace platform
