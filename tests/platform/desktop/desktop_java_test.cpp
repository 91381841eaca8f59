/*
 * Drives the desktop's Java side through the calls that the game makes on AdmobHelper, and checks
 * what a player would notice. A test sets up globals, a photo or a viewer script, makes the call,
 * and reads the outcome from the globals, the store, the photo folder or the events. Some outcomes
 * arrive later, so those tests run frames or wait first. Photos start as RenderedImage.jpg in the
 * writable folder. The viewer is looked up through PATH, which belongs to the whole process and so
 * has to be put back after each test.
 */
#include "platform/desktop/desktop_java.h"

#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "shell/shell_test.h"

namespace airport::testing {
namespace {

class Desktop : public ShellTest {
protected:
    Desktop() {
        start();
        // The lambda only names the folder and does not make it, so a test can create Photos,
        // leave it absent or put a plain file in its place.
        setJavaSide(std::make_unique<platform::DesktopJava>([this] { return pictures_ / "Photos"; }));
        // Drops the events of the start itself, so that a test finds only those it caused.
        game_->events().take();
    }

    void takePhoto(const std::string& bytes) { writeFile(writable_ / "RenderedImage.jpg", bytes); }

    // The messages shown, each as "title: text".
    std::vector<std::string> messages() {
        std::vector<std::string> shown;
        for (const auto& event : events("message")) {
            // The text is taken from the event's first extra value; at() and get() throw if it is
            // absent or not a string, which fails the test instead of comparing nonsense.
            shown.push_back(event.name + ": " + std::get<std::string>(event.more.at(0).second));
        }
        return shown;
    }

    // A stand-in for the system's viewer, first on the search path: a shell script.
    void viewer(const std::string& script) {
        std::filesystem::create_directories(bin_.path());
        std::string path = bin_ / "xdg-open";
        writeFile(path, "#!/bin/sh\n" + script + "\n");
        ::chmod(path.c_str(), 0755);
        // The old value is copied before PATH is set, because setenv may invalidate the pointer
        // that getenv returned. The old folders stay behind the new one, so the script still finds
        // ordinary commands.
        const char* old = std::getenv("PATH");
        oldPath_ = old ? old : "";
        ::setenv("PATH", (bin_.path() + ":" + oldPath_).c_str(), 1);
    }

    ~Desktop() override {
        // A test that left PATH alone has an empty oldPath_, and then there is nothing to put
        // back.
        if (!oldPath_.empty()) {
            ::setenv("PATH", oldPath_.c_str(), 1);
        }
    }

    TempFolder pictures_{"pictures"};
    TempFolder bin_{"bin"};
    std::string oldPath_;
};

TEST_F(Desktop, HasNoBannerAndNoInterstitial) {
    // Both flags start as the opposite of what is expected, so calls that do nothing would fail
    // the test.
    IsBannerShow = false;
    isAvail = true;
    AdmobHelper::showAd();
    AdmobHelper::isAvailAd();
    frames(1);
    EXPECT_TRUE(IsBannerShow);  // the Java banner is down: the house banner shows
    EXPECT_FALSE(isAvail);      // quitting ends the game at once
}

TEST_F(Desktop, ARewardedVideoIsWatchedAtOnceAndUnlocks) {
    requestVideoItemIndex = 24;
    AdmobHelper::loadAdcolony_Reward();
    frames(1);
    EXPECT_TRUE(store().getBool(keys::videoUnlock(24)));
    EXPECT_TRUE(store().getBool(keys::kVideoAdd));
}

TEST_F(Desktop, IsOnlineUntilToldOtherwise) {
    EXPECT_TRUE(AdmobHelper::isInternetConnected());
    application_->setOnline(false);
    EXPECT_FALSE(AdmobHelper::isInternetConnected());
}

TEST_F(Desktop, OpensOnlyWebLinks) {
    // The list has both sides of the rule: upper-case HTTP is a web scheme too, while other
    // schemes, an empty link and a bare "https:" with nothing behind it are refused.
    for (const char* link : {"https://store.test/dev", "HTTP://store.test/game", "file:///etc/passwd",
                             "market://details?id=x", "javascript:alert(1)", "", "https:"}) {
        AdmobHelper::showMoreApps(link);
    }
    std::vector<std::string> opened;
    for (const auto& event : events("url")) {
        opened.push_back(event.name);
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.test/dev", "HTTP://store.test/game"}));
}

TEST_F(Desktop, SavesThePhotoUnderAFreshNameAndSaysWhere) {
    std::string folder = pictures_ / "Photos";
    std::filesystem::create_directories(folder);
    // The plain name is taken beforehand, so the first save must move on to -2 and the second to
    // -3. Both saves read the same source file, which takePhoto overwrites in between.
    writeFile(folder + "/airport-photo.jpg", "an older photo");
    takePhoto("first");
    AdmobHelper::SaveImageAndroidJNI();
    takePhoto("second");
    AdmobHelper::SaveImageAndroidJNI();

    EXPECT_EQ(readFile(folder + "/airport-photo.jpg"), "an older photo");
    EXPECT_EQ(readFile(folder + "/airport-photo-2.jpg"), "first");
    EXPECT_EQ(readFile(folder + "/airport-photo-3.jpg"), "second");
    EXPECT_EQ(messages(), (std::vector<std::string>{"Photo saved: " + folder + "/airport-photo-2.jpg",
                                                    "Photo saved: " + folder + "/airport-photo-3.jpg"}));
}

TEST_F(Desktop, AFailedSaveIsShown) {
    AdmobHelper::SaveImageAndroidJNI();  // no photo yet
    takePhoto("a photo");
    // A plain file where a folder is needed makes the save fail even for a user whom permissions
    // do not stop.
    writeFile(pictures_ / "Photos", "a file where the folder should be");
    AdmobHelper::SaveImageAndroidJNI();

    auto shown = messages();
    ASSERT_EQ(shown.size(), 2U);
    EXPECT_EQ(shown[0], "The photo was not saved: There is no photo to save yet.");
    EXPECT_TRUE(shown[1].starts_with("The photo was not saved: ")) << shown[1];
}

// The writable folder's name holds a space: the viewer must still get the path as one argument.
TEST_F(Desktop, ShowsThePhotoInTheSystemsViewer) {
    std::string heard = bin_ / "heard";
    // The script writes its argument count and then each argument, each followed by a bar. One
    // whole path gives "1|path|"; a path split at its space would begin with "2|".
    viewer("printf '%s|' \"$#\" \"$@\" > '" + heard + "'");
    takePhoto("a photo");
    AdmobHelper::ShareImageJNI();
    std::string said;
    // The viewer is a separate process that may finish after the call returns. The wait ends as
    // soon as it has written something, or after 500 * 10 ms, which is 5 seconds.
    for (int wait = 0; wait < 500 && said.empty(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        said = readFile(heard);
    }
    // The slash binds tighter than the plus, so the path is joined first and the bars are put
    // around it.
    EXPECT_EQ(said, "1|" + writable_ / "RenderedImage.jpg" + "|");
    frames(1);
    EXPECT_TRUE(messages().empty());
}

TEST_F(Desktop, AViewerThatFailsIsShown) {
    // Status 3 is how xdg-open says that a program it needs was not found, and the expected
    // message puts that into words.
    viewer("exit 3");
    takePhoto("a photo");
    AdmobHelper::ShareImageJNI();
    std::vector<std::string> shown;
    for (int wait = 0; wait < 500 && shown.empty(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The exit status is known only once the script has ended, so each round runs a frame in
        // which the message can come up.
        frames(1);
        shown = messages();
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{"The photo cannot be shown: The system found no program to show it with."}));
}

TEST_F(Desktop, NoViewerOrNoPhotoIsShown) {
    // Asked before any photo exists, while PATH is still whole, so this message can only be about
    // the photo.
    AdmobHelper::ShareImageJNI();
    takePhoto("a photo");
    // viewer() is not called here, so the old PATH is kept by hand for the destructor to restore.
    oldPath_ = std::getenv("PATH");
    ::setenv("PATH", bin_.path().c_str(), 1);  // an empty folder: no viewer anywhere
    AdmobHelper::ShareImageJNI();

    auto shown = messages();
    ASSERT_EQ(shown.size(), 2U);
    EXPECT_EQ(shown[0], "The photo cannot be shown: There is no photo yet.");
    EXPECT_TRUE(shown[1].starts_with("The photo cannot be shown: xdg-open cannot be started")) << shown[1];
}

}  // namespace
}  // namespace airport::testing
