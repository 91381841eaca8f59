/*
 * Checks that a file is replaced as a whole or not at all, and that the temporaries used on the
 * way do not pile up. Each test works in a folder of its own and compares both the contents and
 * the full list of names, so a stray file shows as well as a wrong byte. Whether a temporary is
 * still in use is told by a lock on it, which the last test holds itself to play a live writer.
 */
#include "platform/files/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "platform/files/file_store.h"
#include "temp_folder.h"

namespace {

TEST(WriteFileAtomically, CreatesAndReplacesWithExactlyTheBytes) {
    TempFolder folder;
    std::string path = folder / "reply.json";
    // The length is given because the fifth byte is a nul, where a C string would end: 4 + 1 + 4 =
    // 9 bytes.
    const std::string binary("\x89PNG\0\r\n\x1a\n", 9);

    // The longer text goes first, so that a write over the old bytes without shortening the file
    // would leave a tail.
    ASSERT_TRUE(platform::writeFileAtomically(path, "first, and longer than what replaces it"));
    ASSERT_TRUE(platform::writeFileAtomically(path, binary));

    EXPECT_EQ(readFile(path), binary);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"reply.json"}) << "no temporary file is left beside it";
}

TEST(WriteFileAtomically, FailsWithoutHarmWhenTheFileCannotBeWritten) {
    TempFolder folder;
    // A folder with something in it cannot be replaced by a file, so the write must fail, and the
    // file inside shows that nothing was cleared to make room.
    std::filesystem::create_directory(folder / "in-the-way");
    writeFile(folder / "in-the-way/kept", "kept");

    EXPECT_FALSE(platform::writeFileAtomically(folder / "no-such-folder/reply.json", "bytes"));
    EXPECT_FALSE(platform::writeFileAtomically(folder / "in-the-way", "bytes"));

    EXPECT_EQ(readFile(folder / "in-the-way/kept"), "kept");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"in-the-way"}) << "no temporary file is left behind";
}

// A writer killed on its way leaves its temporary; the next write of the same file that succeeds removes it, and so
// does the settings' reading at start-up. A temporary that a live writer holds, and what is not a temporary of that
// file, stay.
TEST(WriteFileAtomically, RemovesOnlyTheTemporariesThatADeadWriterLeft) {
    TempFolder folder;
    const std::string path = folder / "settings.json";
    // Each name misses the pattern in one way: another file's name, seven characters at the end
    // instead of six, no leading dot. The last fits the pattern but is protected by the lock taken
    // below.
    const std::vector<std::string> others = {".other.json.part-ab12cd", ".settings.json.part-ab12cdx",
                                             "settings.json.part-ab12cd", ".settings.json.part-live01"};
    for (const std::string& name : others) {
        writeFile(folder / name, "not the settings'");
    }
    // An flock lock belongs to this opening of the file, so another opening conflicts with it even
    // within the same process. It must stay open until the last check.
    const int live = ::open((folder / ".settings.json.part-live01").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    auto names = [&](std::vector<std::string> plus) {
        plus.insert(plus.end(), others.begin(), others.end());
        std::sort(plus.begin(), plus.end());
        return plus;
    };

    // Nobody holds a lock on this one, which is what marks its writer as dead.
    writeFile(folder / ".settings.json.part-dead01", "half");
    ASSERT_TRUE(platform::writeFileAtomically(path, "first"));
    EXPECT_EQ(folder.names(), names({"settings.json"})) << "the dead writer's temporary goes with the next write";

    writeFile(folder / ".settings.json.part-dead02", "half");
    platform::FileStore store(path);
    EXPECT_EQ(store.read(), "first");
    EXPECT_EQ(folder.names(), names({"settings.json"})) << "and at start-up";
    ::close(live);
}

}  // namespace
