#pragma once
// Writing a file in one step: whoever reads it, and whenever the program dies, finds the old bytes or the new ones,
// never a mixture. The settings, the saved web replies, the photo and the posters are written this way.
//
// The bytes go to a temporary file beside the target first, under a hidden name that tells whose it is
// (".settings.json.part-XXXXXX"), and the writer holds it locked until it has its real name. A writer killed on the
// way leaves its temporary behind, unlocked; the next write of the same file that succeeds removes it, and so does
// removeStaleTemporaries, which the settings' reader calls at start-up. A temporary that another writer still holds is
// left alone.

#include <string>
#include <string_view>

#include "engine/services.h"

namespace platform {

// The game's own files, written in one step: what the platform hands the engine as its FileWriter.
class AtomicFiles : public engine::FileWriter {
public:
    bool write(const std::string& path, std::string_view bytes) override;
};

// Writes the bytes to a fresh file beside `path`, flushes them to the disk and renames it over `path`; then removes
// the stale temporaries of `path`. False on any failure, with errno set, and then the old file is left as it was.
bool writeFileAtomically(const std::string& path, std::string_view bytes);

// Creates a fresh temporary of `path` beside it, open for writing and locked until its descriptor is closed, and puts
// its name in `temporary`. -1 on failure, with errno set. The caller renames or links it to its real name before it
// closes it, and removes it on failure.
int openTemporaryOf(const std::string& path, std::string& temporary);

// Removes the temporaries of `path` that a writer left behind when it died: those that no one holds locked.
void removeStaleTemporaries(const std::string& path);

// Writes every byte to the open file, through short writes and interruptions. False on an error, with errno set.
bool writeAll(int fd, std::string_view bytes);

}  // namespace platform
