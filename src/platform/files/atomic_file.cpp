#include "atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace platform {

namespace {

constexpr const char* kTemporaryMark = ".part-";
constexpr std::size_t kUniquePart = 6;  // the XXXXXX that mkostemp fills in

std::string folderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// ".settings.json.part-": what the names of the temporaries of `path` start with.
std::string temporaryStem(const std::string& path) {
    return "." + std::filesystem::path(path).filename().string() + kTemporaryMark;
}

// The rename is only lasting once the folder that holds it reaches the disk. Some file systems cannot flush a folder;
// the new content is in place all the same, so this cannot fail the write.
void flushFolderOf(const std::string& path) {
    int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

int openTemporaryOf(const std::string& path, std::string& temporary) {
    const std::string pattern = folderOf(path) + "/" + temporaryStem(path) + std::string(kUniquePart, 'X');
    for (int attempt = 0; attempt < 10; ++attempt) {
        temporary = pattern;
        int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
        if (fd < 0) {
            return -1;
        }
        // Locked at once; in the instant before, a cleaner may have taken the fresh file for a dead writer's, and
        // then it is that cleaner's to remove. Where the file system has no locks, no cleaner removes anything.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) {
            if (::fchmod(fd, 0644) == 0) {
                return fd;
            }
            const int error = errno;
            ::unlink(temporary.c_str());
            ::close(fd);
            errno = error;
            return -1;
        }
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

void removeStaleTemporaries(const std::string& path) {
    const std::string folder = folderOf(path);
    const std::string stem = temporaryStem(path);
    DIR* listing = ::opendir(folder.c_str());
    if (!listing) {
        return;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name.size() != stem.size() + kUniquePart || !name.starts_with(stem)) {
            continue;
        }
        const std::string found = folder + "/" + std::string(name);
        int fd = ::open(found.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) {
            continue;
        }
        // Unlocked, its writer is gone. The name must still be that file: it may have become the real one meanwhile.
        struct stat opened {};
        struct stat named {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && ::lstat(found.c_str(), &named) == 0 &&
            opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
            ::unlink(found.c_str());
        }
        ::close(fd);
    }
    ::closedir(listing);
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool AtomicFiles::write(const std::string& path, std::string_view bytes) { return writeFileAtomically(path, bytes); }

bool writeFileAtomically(const std::string& path, std::string_view bytes) {
    std::string temporary;
    int fd = openTemporaryOf(path, temporary);
    if (fd < 0) {
        return false;
    }
    // Renamed while still locked, so that no cleaner ever finds it unlocked under its temporary name.
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0 && ::rename(temporary.c_str(), path.c_str()) == 0;
    const int error = errno ? errno : EIO;
    if (!written) {
        ::unlink(temporary.c_str());
    }
    // The bytes are on the disk already; a failing close cannot lose them.
    ::close(fd);
    if (!written) {
        errno = error;
        return false;
    }
    flushFolderOf(path);
    removeStaleTemporaries(path);
    return true;
}

}  // namespace platform
