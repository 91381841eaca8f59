#pragma once
// The photo screen at the end of the styling road: the girl's photo from the dress-up camera spins in inside a white
// frame, with four buttons along the bottom: back to the level map, more games, share and save. Saving first writes
// the framed picture over the photo, so that the Java side saves the framed one.

#include <functional>
#include <memory>

#include "engine/scene.h"
#include "frame/scene_frame.h"

namespace engine {
class Texture;
}  // namespace engine

namespace airport {

class Certificate : public SceneFrame {
public:
    // What a button does once its pulse is over.
    enum class Delayed { LevelMap = 0, Share = 1, MoreGames = 2 };

    static std::unique_ptr<engine::Scene> scene();
    Certificate();

    // The frame's gate, which stays shut while the poster or the more-games list is open, even for a button whose
    // pulse ends under it.
    void TouchStatus(bool on) override;

    // Whoever shows the promotion posters registers the maker of the one that reopens here; without one none does.
    static void setPoster(std::function<std::unique_ptr<engine::Node>()> make);

protected:
    void touchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void checkSchedule() override;
    void onHome() override;
    void onMoreGame() override;

private:
    void loadPhoto();
    void addFrame();
    void addMenuItem();

    // --- What the child does ---
    void onShare();
    void onSavePhoto();
    // Input off, effects stopped, the button's sound and its pulse; `then` when the pulse is over.
    void press(engine::MenuItem& button, const char* sound, std::function<void()> then);

    // --- The storyboard ---
    void DelayTask(Delayed action);
    void openMoreGames();
    void callAds();
    void GenerateImage();
    void WaitToSaveFile();
    void WaitToSaveFile2();

    engine::Point touchPoint;
    // The framed picture of the last save was written, so the Java side may take it.
    bool framedPhotoWritten = false;
    // The file holds a photo of this visit: the camera's, read at opening, or a framed one written since.
    bool shareable = false;

    std::shared_ptr<engine::Texture> snapshot;
    engine::Sprite* background = nullptr;
    engine::Sprite* photoFrame = nullptr;
    engine::Sprite* photo = nullptr;
    engine::MenuItem* shareButton = nullptr;
    engine::MenuItem* saveButton = nullptr;
    engine::Handle<engine::Node> overlay;  // the poster or the more-games list while one is open
};

}  // namespace airport
