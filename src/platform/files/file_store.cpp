#include "file_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "atomic_file.h"
#include "engine/log.h"

namespace platform {

namespace {

// Renames only when `to` is free; otherwise fails with errno EEXIST.
bool renameToFreeName(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // A file system that cannot refuse to replace: look first, then rename.
    if (::access(to.c_str(), F_OK) == 0) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

std::optional<std::string> FileStore::read() {
    // Read once, at start-up: what a write killed in a run before left beside the file goes now.
    removeStaleTemporaries(path_);
    int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        return std::nullopt;
    }
    if (fd < 0) {
        engine::log("cannot read %s: %s", path_.c_str(), std::strerror(errno));
        return std::string();
    }
    std::string bytes;
    char chunk[64 * 1024];
    while (true) {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            engine::log("cannot read %s: %s", path_.c_str(), std::strerror(errno));
            bytes.clear();
            break;
        }
        if (got == 0) {
            break;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return bytes;
}

bool FileStore::write(const std::string& bytes) { return writeFileAtomically(path_, bytes); }

void FileStore::setAside() {
    for (int n = 1; n <= 1000; ++n) {
        if (renameToFreeName(path_, path_ + ".damaged-" + std::to_string(n))) {
            return;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    engine::log("cannot move the damaged file %s aside: %s", path_.c_str(), std::strerror(errno));
}

}  // namespace platform
