#pragma once
// The file under the game's persistent keys: read once at start-up, replaced whole on every change, and moved aside
// under a new name when it turns out to be damaged. Reading it removes the temporaries that a write killed on its way
// left beside it.

#include <optional>
#include <string>

#include "engine/services.h"

namespace platform {

class FileStore : public engine::StoreFile {
public:
    explicit FileStore(std::string path) : path_(std::move(path)) {}

    // Nothing when there is no file. A file that exists but cannot be read reads as empty, which the store takes for
    // damage, so that it is set aside rather than written over.
    std::optional<std::string> read() override;
    bool write(const std::string& bytes) override;
    // Renames the file to `<path>.damaged-<n>` with the first n that is free; an earlier one is never written over.
    void setAside() override;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace platform
