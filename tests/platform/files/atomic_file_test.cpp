#include "platform/files/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "temp_folder.h"

namespace {

TEST(WriteFileAtomically, CreatesAndReplacesWithExactlyTheBytes) {
    TempFolder folder;
    std::string path = folder / "reply.json";
    const std::string binary("\x89PNG\0\r\n\x1a\n", 9);

    ASSERT_TRUE(platform::writeFileAtomically(path, "first, and longer than what replaces it"));
    ASSERT_TRUE(platform::writeFileAtomically(path, binary));

    EXPECT_EQ(readFile(path), binary);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"reply.json"}) << "no temporary file is left beside it";
}

TEST(WriteFileAtomically, FailsWithoutHarmWhenTheFileCannotBeWritten) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "in-the-way");
    writeFile(folder / "in-the-way/kept", "kept");

    EXPECT_FALSE(platform::writeFileAtomically(folder / "no-such-folder/reply.json", "bytes"));
    EXPECT_FALSE(platform::writeFileAtomically(folder / "in-the-way", "bytes"));

    EXPECT_EQ(readFile(folder / "in-the-way/kept"), "kept");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"in-the-way"}) << "no temporary file is left behind";
}

}  // namespace
