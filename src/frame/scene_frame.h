#pragma once
// The scene frame: what every level scene has and does alike, written once and inherited. The menu bar (a menu
// button that slides the sound and home buttons out from under itself, and a more-games button), the sound switch,
// the back key and the input gate TouchStatus; the hint hands, the spoken praise and the level sound with its re-arm
// delay; fireworks, the level end with its level-complete popup, the video offer for a locked item, and passengers.
//
// A level builds itself in its constructor, in its own order, and ends with the frame's bar and checks:
//
//     Passport::Passport() {
//         addBanner();
//         background = &addBackdrop("Visa_BG.png");
//         ...
//         addHands();
//         addMenuItem();
//         SoundChecking();
//         scheduleChecks();
//         listenForBackKey();
//     }
//
// A level that differs passes a value (MenuBar, LevelSound, HintHands) or overrides one small function (handBob,
// onHome, TouchStatus, checkSchedule, onVideoUnlocked).

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/action.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "popup/layout.h"
#include "popup/ring_alert_extra.h"
#include "shell/scene_input.h"
#include "shell/state.h"

namespace engine {
class Menu;
class MenuItem;
class ParticleSystem;
class Skeleton;
}  // namespace engine

namespace airport {

// The menu bar's row, and the fourth button that some levels add to it.
struct MenuBar {
    float rowY = 711;    // design y where the buttons are made
    float slideY = 705;  // design y where the sound and home buttons slide out to and back
    // Switching the sound on starts the music before it resumes it, as the level map and first aid do.
    bool startMusicBeforeResume = false;
    // A next-level or camera button at a design point; its tap calls onNextLevel.
    std::string nextPicture;
    engine::Point nextAt;
};

// A level sound of soapSound: what plays for a kind, and how long the next one waits.
struct LevelSound {
    int kind = 1;
    std::string effect;
    engine::Seconds rearm{2};
};

// The hint hands: how many, how many of them are small and how small, whether they stretch with the screen as the
// cabin does (by sx and sy) or keep their shape (by s), and where they lie.
struct HintHands {
    int count = 7;
    int small = 5;
    float smallShare = 0.7f;
    bool stretched = false;
    int z = 10;
};

enum class Posture { Standing, Sitting };

// How a hint hand moves where it points: it stands still, pokes sideways or bobs up and down for ever, or makes a
// level's own stroke (the frame's hand stands still for that one; the level's handBob draws it).
enum class Bob { Still = 0, Sideways = 1, UpAndDown = 2, Swipe = 3 };

// The steps of a level's end that the frame knows.
enum class LevelEnd { LevelComplete = 1 };

class SceneFrame : public engine::Node, public SceneWithInput {
public:
    // The layer of a scene; `levelSounds` are the level's sounds for soapSound, the first one's delay for any kind.
    explicit SceneFrame(std::vector<LevelSound> levelSounds = {});
    ~SceneFrame() override;

    // The scene's one input gate: its touch handlers and its menu (with the back key) together. Input never comes on
    // under an open popup of the frame. A level that keeps input off for reasons of its own, or has to let go of what
    // a finger holds when input goes off, extends it and calls this one.
    virtual void TouchStatus(bool on);
    bool touchInputOn() const override { return touchListener->enabled(); }

    // Whoever makes the more-games list registers it here; without one the more-games button opens the store page.
    static void setMoreGamesList(std::function<std::unique_ptr<engine::Node>()> make);
    // A new more-games list from the registered maker; nothing when none is registered or the build fails.
    static std::unique_ptr<engine::Node> makeMoreGamesList();
    // Lays a more-games list over the scene, in its place and with input off, and gives back its node: the opener
    // keeps a handle to it to know when it has gone.
    engine::Node& showMoreGamesList(std::unique_ptr<engine::Node> list);

protected:
    // --- Layout ---
    const float sx, sy, s;
    engine::Point at(float x, float y) const { return {x * sx, y * sy}; }

    // --- Building ---
    // A full-screen picture at the centre, stretched over the screen.
    engine::Sprite& addBackdrop(const std::string& picture, int z = 0);
    // The banner layer; in a level no ad shows, on the level map the Java banner may.
    void addBanner(bool adsAllowed = false);
    // The hint hands, hidden.
    void addHands(const HintHands& wanted = {});
    void addMenuItem(const MenuBar& bar = {});
    // Applies the stored sound switch; after addMenuItem, since it changes the sound button's pictures.
    void SoundChecking();
    // Starts checkSchedule every frame.
    void scheduleChecks();
    // The keyboard listener for the back key, last of all.
    void listenForBackKey();

    // --- The child's touches on the scene, through touchListener ---
    virtual void touchBegan(const engine::Touch&) {}
    virtual void touchMoved(const engine::Touch&) {}
    virtual void touchEnded(const engine::Touch&) {}

    // --- The menu bar ---
    void onMenu();
    void enableMenu();
    virtual void onSound();
    virtual void onHome();
    virtual void onMoreGame();
    virtual void onNextLevel() {}
    // Any key acts as the back key: the exit confirmation, only while the menu is on.
    virtual void onBackKey();

    // Every frame: when a popup has closed (RingIndex 20), input comes back on; a video unlock takes the offer away.
    // A level that checks more extends it and calls this one.
    virtual void checkSchedule();

    // --- Popups ---
    // The opener's side: input off, the mode, the popup at its place. Nothing opens while a popup of the frame is
    // open; the answer says whether it opened.
    bool openPopup(PopupMode mode);
    bool popupOpen() const;
    // A locked item: offline a message, online the video offer. The frame watches the item's key from then on.
    void offerVideo(int unlockIndex);
    // The video for the item was watched: the level shows the item unlocked. The offer is already gone.
    virtual void onVideoUnlocked(int) {}

    // --- Hint hands, praise, level sound ---
    void ArrowMove(engine::Sprite& hand, engine::Point pos, int angle, Bob bob);
    // One round of the hand's endless bob at pos, or none for a hand that stands still.
    virtual std::optional<engine::Action> handBob(engine::Point pos, Bob bob) const;
    void onFeedBackSound();
    // One of the three wrong-item sounds, at random: a stamp, an icon or a thing that is not the one wanted.
    static void playWrongItemSound();
    // Blocks the level sound (soundBusy) and plays it for its kind; it re-arms after the kind's delay. Callers check
    // that soundBusy is 0 first.
    void soapSound(int kind);
    void changeSoundVarValue();

    // --- The level's end ---
    // A particle system on a node, at a point of its own space.
    engine::ParticleSystem& addParticles(engine::Node& parent, const std::string& file, engine::Point pos);
    // A burst that a good answer sets off: "particle.mp3" and a particle system that goes once it is done.
    engine::ParticleSystem& addBurst(engine::Node& parent, const std::string& file, engine::Point pos);
    // "particle.mp3" and the four fireworks over the whole scene, at points of `over`'s own space; a level whose
    // fireworks go off in silence says so.
    void launchFireworks(engine::Node& over, bool withSound = true);
    // One of the five fireworks, at random.
    static std::string randomFirework();
    // The level's end step; LevelEnd::LevelComplete opens the level-complete popup.
    virtual void Next_Wait(int step);
    // Opens the level-complete popup, once; while another popup is open it waits for that one to close.
    void endLevel();
    bool levelEnded() const { return levelEnded_; }

    // --- Passengers ---
    // A character's skeleton ("Boy1", "Girl2", ...) from its pair of files, loaded at scale 1 and placed.
    engine::Skeleton& addPassenger(std::string_view character, Posture posture, const engine::Place& place);
    // A served passenger cheers: "cheer.mp3" and its happy move, once, from its resting pose.
    static void cheer(engine::Skeleton& passenger);

    // --- The frame's members ---
    bool menuOpen = false;
    engine::Menu* menu = nullptr;
    engine::MenuItem* menuButton = nullptr;
    engine::MenuItem* moreButton = nullptr;
    engine::MenuItem* homeButton = nullptr;
    engine::MenuItem* soundButton = nullptr;
    engine::MenuItem* nextButton = nullptr;
    int soundBusy = 0;
    engine::TouchListener* touchListener = nullptr;
    std::vector<engine::Sprite*> hands;

private:
    SceneFrame(const Layout& layout, std::vector<LevelSound> levelSounds);
    engine::MenuItem& addBarButton(const std::string& picture, engine::Point where);
    void pulse(engine::Node& button, float to, engine::Seconds each);
    void showSoundPictures(bool on);
    void openLevelComplete();
    void watchVideoUnlocks();

    MenuBar bar_;
    std::vector<LevelSound> levelSounds_;
    engine::Handle<engine::Node> popup_;
    std::set<int> videoOffers_;
    bool levelEnded_ = false;
    bool levelCompleteWaiting_ = false;
};

}  // namespace airport
