/*
 * Checks where the user's data and pictures folders are looked for, and which source wins when
 * several name one. The answers depend on environment variables and on user-dirs.dirs below the
 * configuration folder, so each test sets these up under a temporary home and compares the
 * returned path. The environment is shared by the whole process: the fixture clears it before a
 * test and restores it afterwards.
 */
#include "platform/files/folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "temp_folder.h"

namespace {

// Gives each test its own home and no base folder variables, and puts back what the program had.
class Folders : public testing::Test {
protected:
    Folders() {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // The value is copied before the variable is removed. An optional keeps a variable
            // that was unset apart from one that was set but empty.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
        ::setenv("HOME", home.path().c_str(), 1);
    }
    ~Folders() override {
        // saved_ was filled in the order of kVariables, so the same index finds a variable's old
        // value.
        for (std::size_t i = 0; i < std::size(kVariables); ++i) {
            if (saved_[i]) {
                ::setenv(kVariables[i], saved_[i]->c_str(), 1);
            } else {
                ::unsetenv(kVariables[i]);
            }
        }
    }

    // Holds each variable that these tests change, HOME included; one that is missing here would
    // leak into later tests.
    static constexpr const char* kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_PICTURES_DIR"};
    TempFolder home;

private:
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(Folders, DataFolderFollowsTheBaseFolderAndIsMade) {
    std::string data = home / "data";
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    EXPECT_EQ(platform::userDataFolder("airport"), data + "/airport");
    EXPECT_TRUE(std::filesystem::is_directory(data + "/airport"));

    // A relative base folder is no base folder.
    ::setenv("XDG_DATA_HOME", "relative/data", 1);
    // The relative value is still set here, so this shows that it is passed over and not joined to
    // the current folder.
    EXPECT_EQ(platform::userDataFolder("airport"), home / ".local/share/airport");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(platform::userDataFolder("airport"), home / ".local/share/airport");
    EXPECT_TRUE(std::filesystem::is_directory(home / ".local/share/airport"));
}

TEST_F(Folders, PicturesFolderComesFromTheVariableTheUserDirsFileOrTheHome) {
    struct Case {
        const char* name;
        const char* userDirs;  // nothing for no file
        std::string expected;  // "~" stands for the home folder
    };
    // The values are C++ literals, so one level of backslashes goes before the file is written:
    // the escaped case reads "$HOME/My \"Pics\"" in the file and gives My "Pics". The look-alikes
    // are a longer variable name and $HOMEX, neither of which may match by its beginning.
    const Case cases[] = {
        {"no file", nullptr, "~/Pictures"},
        {"below the home", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "~/Bilder"},
        {"absolute, among comments and others",
         "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"/srv/photos\"  \n",
         "/srv/photos"},
        {"escaped quotes", "XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\n", "~/My \"Pics\""},
        {"the last line wins", "XDG_PICTURES_DIR=\"$HOME/One\"\nXDG_PICTURES_DIR=\"$HOME/Two\"\n", "~/Two"},
        {"unquoted, so ignored", "XDG_PICTURES_DIR=$HOME/Bare\n", "~/Pictures"},
        {"relative, so ignored", "XDG_PICTURES_DIR=\"Photos\"\n", "~/Pictures"},
        {"look-alikes", "XDG_PICTURES_DIRS=\"/elsewhere\"\nXDG_PICTURES_DIR=\"$HOMEX/x\"\n", "~/Pictures"},
    };
    std::filesystem::create_directory(home / ".config");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Removes the previous case's file, so that a case without one really has none. Removing a
        // file that is not there is no error.
        std::filesystem::remove(home / ".config/user-dirs.dirs");
        if (test.userDirs) {
            writeFile(home / ".config/user-dirs.dirs", test.userDirs);
        }
        // With a home of /tmp/h, "~/Bilder" becomes /tmp/h/Bilder; "/srv/photos" stays as it is.
        std::string expected = test.expected.starts_with('~') ? home.path() + test.expected.substr(1) : test.expected;
        EXPECT_EQ(platform::userPicturesFolder(), expected);
    }
}

TEST_F(Folders, PicturesVariableAndConfigFolderTakePrecedence) {
    std::filesystem::create_directories(home / "config");
    writeFile(home / "config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/FromConfig\"\n");
    ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    // The file lies in config and not in .config, so only the variable can lead to it.
    EXPECT_EQ(platform::userPicturesFolder(), home / "FromConfig");

    ::setenv("XDG_PICTURES_DIR", "/media/pictures", 1);
    // The file still names FromConfig, so the variable outranks it. The folder need not exist to
    // be returned.
    EXPECT_EQ(platform::userPicturesFolder(), "/media/pictures");
}

}  // namespace
