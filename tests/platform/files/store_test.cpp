// The persistent store on its file, as the game runs it: values across runs, damaged files, a folder that cannot be
// written, and a kill in the middle of a write.

#include "engine/store.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "platform/files/file_store.h"
#include "temp_folder.h"

namespace {

using engine::Store;
using platform::FileStore;

// The log sink is global and captures this fixture, so the destructor takes it away before the
// logged lines are destroyed.
class StoreOnFile : public testing::Test {
protected:
    StoreOnFile() {
        engine::setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    ~StoreOnFile() override { engine::setLogSink(nullptr); }

    TempFolder folder;
    std::string path = folder / "settings.json";
    std::vector<std::string> logged;
};

TEST_F(StoreOnFile, ValuesOfEveryTypeComeBackInTheNextRun) {
    std::map<std::string, Store::Value> saved;
    {
        // The inner block ends the first run: its store and file are gone before the second pair
        // is made, so the values can only come from the disk.
        FileStore file(path);
        Store store(&file);
        store.setBool("isSound", true);
        store.setBool("isFirstTime", false);
        store.setInt("lowest", INT_MIN);
        store.setInt("highest", INT_MAX);
        // Covers what JSON must escape, namely quotes, a backslash and control characters, along
        // with characters of more than one byte in UTF-8.
        store.setString("webPosterGameLink1", "https://example.test/?a=\"b\"&c=\\d\n\t\x01 é ✈");
        // The length of 3 keeps the nul inside the value; without it the string would end after
        // "a".
        store.setString("with a nul", std::string("a\0b", 3));
        store.setString("", "");
        store.setInt("isSound", 2);  // a key may change its type
        // A copy taken after the type change, so the comparison below expects isSound as the
        // number 2 and not as a boolean.
        saved = store.all();
    }
    FileStore file(path);
    Store store(&file);
    EXPECT_EQ(store.all(), saved);
    EXPECT_EQ(store.getInt("isSound"), 2);
    EXPECT_EQ(store.getString("with a nul"), std::string("a\0b", 3));
    EXPECT_TRUE(logged.empty());
}

// Counts the writes, and keeps what was written.
class CountingFile : public engine::StoreFile {
public:
    std::optional<std::string> read() override { return bytes; }
    bool write(const std::string& written) override {
        bytes = written;
        ++writes;
        return true;
    }
    // Forgets the bytes, so the next read finds no file, as after a real one was moved away.
    void setAside() override { bytes.reset(); }
    std::optional<std::string> bytes;
    int writes = 0;
};

TEST(StoreTogether, KeysSetTogetherAreWrittenOnceWhenTheOutermostCallEnds) {
    CountingFile file;
    Store store(&file);
    store.together([&] {
        store.setBool("isFirstTime", true);
        // The inner call ends before the outer one. If it wrote on its own, a kill between the two
        // writes would leave half of the group on disk.
        store.together([&] { store.setInt("getPosterTurnIndex", 1); });
        EXPECT_EQ(file.writes, 0) << "an inner call leaves the writing to the outer one";
        store.setBool("isSound", true);
        EXPECT_EQ(file.writes, 0);
    });
    ASSERT_EQ(file.writes, 1);
    // A second store reads what the single write delivered, which shows that it held the keys of
    // both calls.
    Store reread(&file);
    EXPECT_EQ(reread.all(), store.all());
    EXPECT_EQ(reread.getInt("getPosterTurnIndex"), 1);
}

TEST(StoreTogether, NothingNewWritesNothingAndOutsideEveryChangeIsWrittenAtOnce) {
    CountingFile file;
    Store store(&file);
    store.setBool("isSound", true);
    ASSERT_EQ(file.writes, 1);
    store.together([] {});
    // The key already holds true, so even a group with a set in it has nothing to write and the
    // count stays at 1.
    store.together([&] { store.setBool("isSound", true); });
    EXPECT_EQ(file.writes, 1) << "setting nothing new writes nothing";
    store.setBool("isSound", false);
    EXPECT_EQ(file.writes, 2);
}

TEST_F(StoreOnFile, MissingKeysAndKeysOfAnotherTypeReadTheirDefaults) {
    {
        FileStore file(path);
        Store store(&file);
        store.setBool("isSound", true);
    }
    FileStore file(path);
    Store store(&file);
    EXPECT_FALSE(store.getBool("isLocked"));
    EXPECT_TRUE(store.getBool("isLocked", true));
    EXPECT_EQ(store.getInt("getPosterTurnIndex"), 0);
    // The key exists as a boolean. It is not converted, so true reads as the default 7 and not as
    // 1.
    EXPECT_EQ(store.getInt("isSound", 7), 7);
    EXPECT_EQ(store.getString("isSound", "none"), "none");
    EXPECT_EQ(store.getString("lastLink"), "");
}

TEST_F(StoreOnFile, DamagedFileIsSetAsideAndTheGameStartsAfresh) {
    // Each kind of damage fails differently: not JSON, no bytes, cut off in a key, valid JSON that
    // is not an object, and 1 << 20 nested arrays, which could exhaust the stack of a parser that
    // calls itself for each level.
    const std::pair<const char*, std::string> damaged[] = {
        {"garbage", "\x89PNG\r\n\x1a\n not a settings file"},
        {"empty", ""},
        {"truncated", R"({"isSound": true, "getPosterTurnIndex": 3, "webPosterGame)"},
        {"an array", R"([{"isSound": true}])"},
        {"a megabyte of opening brackets", std::string(1 << 20, '[')},
    };
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        // A folder for each case makes the numbering start at 1 again and lets the full list of
        // names be checked.
        TempFolder here;
        std::string settings = here / "settings.json";
        writeFile(settings, bytes);
        logged.clear();
        {
            FileStore file(settings);
            Store store(&file);
            // Making the store has already read the file and set it aside, so these checks need no
            // further call.
            EXPECT_TRUE(store.all().empty());
            EXPECT_FALSE(store.getBool("isSound"));
            EXPECT_EQ(readFile(settings + ".damaged-1"), bytes) << "kept whole for a look";
            EXPECT_FALSE(std::filesystem::exists(settings));
            EXPECT_EQ(logged.size(), 1u);
            store.setBool("isFirstTime", true);
        }
        // A second run shows that the fresh file is readable and that the damaged one is still
        // kept.
        FileStore file(settings);
        Store store(&file);
        EXPECT_TRUE(store.getBool("isFirstTime"));
        EXPECT_EQ(here.names(), (std::vector<std::string>{"settings.json", "settings.json.damaged-1"}));
    }
}

TEST_F(StoreOnFile, SettingAsideNeverOverwritesAnEarlierDamagedFile) {
    // Each round only opens the store and sets nothing. The damaged file has been moved away by
    // then, so the next round writes a new one under the same path, and the numbers go up to 3.
    for (const char* bytes : {"first damage", "second damage", "third damage"}) {
        writeFile(path, bytes);
        FileStore file(path);
        Store store(&file);
    }
    EXPECT_EQ(readFile(path + ".damaged-1"), "first damage");
    EXPECT_EQ(readFile(path + ".damaged-2"), "second damage");
    EXPECT_EQ(readFile(path + ".damaged-3"), "third damage");
}

TEST_F(StoreOnFile, UnwritableFolderIsLoggedOnceAndTheGamePlaysOn) {
    // The folder is missing and is not made, so each of the three writes below fails, yet only one
    // line is logged and the values are still served from memory.
    FileStore file(folder / "no-such-folder/settings.json");
    Store store(&file);
    store.setBool("isSound", true);
    store.setInt("getPosterTurnIndex", 2);
    store.setString("webPosterGameLink2", "https://example.test/game");

    EXPECT_TRUE(store.getBool("isSound"));
    EXPECT_EQ(store.getInt("getPosterTurnIndex"), 2);
    EXPECT_EQ(store.getString("webPosterGameLink2"), "https://example.test/game");
    EXPECT_EQ(logged.size(), 1u);
    EXPECT_TRUE(folder.names().empty());
}

// Every state that the writer saves names its round and carries a text made from it, so that any mixture of two
// states, or a part of one, shows.
std::string stateOf(int round) {
    // Round 1 gives "1:" and 37 times b; round 136 gives only 32 letters, as 136 * 37 = 5032 and
    // 5032 % 5000 = 32. The length thus grows and shrinks, so a leftover tail would show too.
    return std::to_string(round) + ":" +
           std::string(static_cast<std::size_t>(round * 37 % 5000), static_cast<char>('a' + round % 26));
}

// The round of a file that holds one whole state; -1 for anything else.
int roundIn(const std::string& bytes) {
    rapidjson::Document document;
    document.Parse(bytes.data(), bytes.size());
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("state") ||
        !document["state"].IsString()) {
        return -1;
    }
    std::string state = document["state"].GetString();
    // atoi stops at the colon. The state is then built again from that number and compared whole:
    // "12:" must be followed by exactly 444 times m. Text without a number gives 0 and fails the
    // comparison unless it is round 0's state.
    int round = std::atoi(state.c_str());
    return state == stateOf(round) ? round : -1;
}

TEST_F(StoreOnFile, AKillAtAnyInstantLeavesTheOldOrTheNewState) {
    {
        FileStore file(path);
        Store store(&file);
        // The file exists before the first kill, so there is an old state to fall back on from the
        // start.
        store.setString("state", stateOf(0));
    }
    unsigned seed = std::random_device{}();
    // A failure prints the seed, with which the same delays can be drawn again, though the
    // scheduling of the processes still varies.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Microseconds, so a kill comes up to 8 ms after the fork: before the first write, between two
    // writes or within one.
    std::uniform_int_distribution<int> delay(0, 8000);
    int last = 0;
    for (int kill = 0; kill < 200; ++kill) {
        pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            FileStore file(path);
            Store store(&file);
            // The child goes on from the round on disk, so the numbers rise across all the kills
            // and a step back means a lost state.
            int round = roundIn(readFile(path));
            // The loop has no way out. The child must not return from here, or it would run the
            // fixture's destructors and remove the folder that the parent still uses.
            while (true) {
                store.setString("state", stateOf(++round));
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(writer, SIGKILL);
        int status = 0;
        // Waiting first makes sure that the writer is gone before its file is read.
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFSIGNALED(status));

        int round = roundIn(readFile(path));
        // Equal is allowed, since a kill may come before anything new is in place. A damaged or
        // mixed file gives -1, which is below any earlier round and fails here.
        ASSERT_GE(round, last) << "after kill " << kill;
        last = round;
    }
    // Without this the test would pass even if each writer died before it finished a single write.
    EXPECT_GT(last, 0) << "the writer never got a state down";
    for (const std::string& name : folder.names()) {
        // A writer that found the file unreadable at its start would have set it aside and begun
        // afresh, so such a name gives away damage that the next good write has hidden.
        EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
    }
}

}  // namespace
