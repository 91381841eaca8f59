#pragma once
// Pictures made ready to upload: premultiplied where the renderer blends so, and looked over for their patches
// (patches.h). A scene asks for dozens of pictures as it is built, and decoding them is most of its building; so the
// game's own picture files are decoded and made ready on a few threads of their own, while the game thread goes on
// building, and it uploads each one when it is done, or waits for it when it is about to be drawn.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "patches.h"

namespace platform {

struct Preparation {
    bool premultiply = false;  // the renderer blends premultiplied colour
    bool whole = false;        // one patch over the whole picture, for comparing (SdlGraphics::drawWhole)
};

// Pixels ready for a texture.
struct Prepared {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top; premultiplied when asked
    bool solid = false;              // every pixel fully opaque
    std::vector<Patch> patches;      // nothing for a picture that is clear all over
};

// A colour channel times its alpha, rounded.
inline std::uint8_t scaled(std::uint8_t channel, std::uint8_t alpha) {
    return static_cast<std::uint8_t>((channel * alpha + 127) / 255);
}

Prepared prepare(std::vector<std::uint8_t> rgba, int width, int height, const Preparation& how);

// A picture file on its way, filled by the loader's threads.
class Loading {
public:
    bool done() const;
    // Waits until it is done: whether every pixel is fully opaque.
    bool solid() const;
    // Waits until it is done: the pixels, or nothing, with why in `error`, when the file proved damaged.
    std::optional<Prepared> take(std::string& error);

private:
    friend class PictureLoader;
    void finish(std::optional<Prepared> result, std::string error);

    mutable std::mutex mutex_;
    mutable std::condition_variable finished_;
    bool done_ = false;
    std::optional<Prepared> result_;
    std::string error_;
};

class PictureLoader {
public:
    PictureLoader() = default;
    // What waits is dropped, as failed; what is being decoded is finished first.
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // Decodes an 8-bit RGB or RGBA PNG (png_reader.h) and makes it ready, on one of the loader's threads.
    std::shared_ptr<Loading> start(std::vector<std::uint8_t> file, const Preparation& how);
    // A picture about to be waited for that no thread has begun is read on the caller's thread instead.
    void hurry(const std::shared_ptr<Loading>& loading);

private:
    struct Job {
        std::shared_ptr<Loading> loading;
        std::vector<std::uint8_t> file;
        Preparation how;
    };
    void work(const std::stop_token& stop);
    static void run(Job& job);

    std::mutex mutex_;
    std::condition_variable_any waiting_;
    std::deque<Job> jobs_;
    // Started with the first picture, so that a program that loads none has no threads for it.
    std::vector<std::jthread> threads_;
};

}  // namespace platform
