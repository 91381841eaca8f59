#pragma once
// A menu: a node holding image items that answer taps. An item shows its selected picture while a finger rests on
// it and calls its call-back when that finger lifts over it. Switching the menu off switches every item off at once,
// and screens read the same flag as the gate of their back key:
//
//     auto& menu = add<Menu>(Place{.z = 10});
//     auto& home = menu.add<MenuItem>("BT_Home.png", "BT_Home.png", {.at = at(68, 710), .scale = s, .hidden = true});
//     home.onTap([this] { onHome(); });
//
// The menu listens for touches itself, so it stands in the drawing order where the menu node does.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/node.h"
#include "picture.h"

namespace engine {

class MenuItem : public Node {
public:
    // Anchored at its centre unless the place says otherwise; its size is its normal picture's.
    MenuItem(const std::string& normal, const std::string& selected, const Place& place = {});
    explicit MenuItem(const std::string& picture, const Place& place = {});

    void setPictures(const std::string& normal, const std::string& selected);
    void setNormalPicture(const std::string& picture);
    void setSelectedPicture(const std::string& picture);

    // A disabled item takes no taps.
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    bool selected() const { return selected_; }

    void onTap(std::function<void(MenuItem&)> tapped) { tapped_ = std::move(tapped); }
    void onTap(std::function<void()> tapped);

    // The picture now shown.
    std::string describe() const override { return look().name; }

protected:
    void draw(DrawContext& context) const override;

private:
    friend class Menu;
    const Picture& look() const { return selected_ && !selectedLook_.empty() ? selectedLook_ : normal_; }
    bool takesTaps() const { return enabled_ && shown() && !removed(); }

    Picture normal_, selectedLook_;
    std::function<void(MenuItem&)> tapped_;
    bool enabled_ = true;
    bool selected_ = false;
};

class Menu : public Node {
public:
    // Placed by its lower left unless the place says otherwise.
    explicit Menu(const Place& place = {});

    // Off, no item takes a tap, and an item held at that moment lets go without calling back.
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }

protected:
    void onExit() override;

private:
    // Each finger holds at most one item, and each item is held by at most one finger.
    struct Hold {
        int finger;
        Handle<MenuItem> item;
    };

    // The topmost item that would take a tap at this point.
    MenuItem* itemAt(Point at);
    bool began(const Touch& touch);
    void moved(const Touch& touch);
    void ended(const Touch& touch);
    std::vector<Hold>::iterator holdOf(int finger);
    void letGoOfAll();

    bool enabled_ = true;
    std::vector<Hold> holds_;
};

}  // namespace engine
