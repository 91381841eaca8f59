/*
 * Keeps a Hold for a finger that rests on an item and decides at the lift whether that was a tap.
 * Menu's one listener feeds began, moved and ended: began finds the topmost item and makes the
 * hold, moved switches the item's selected look as the finger leaves it and comes back, and ended
 * drops the hold and calls back if the finger is still over the item. Menu writes the item's
 * selected_ itself, and that flag picks the picture the item draws.
 */
#include "menu.h"

#include <algorithm>
#include <memory>

#include "scroll_view.h"

namespace engine {

namespace {

Place centred(const Place& place) {
    Place centred = place;
    centred.anchor = place.anchor.value_or(Point{0.5f, 0.5f});
    return centred;
}

}  // namespace

MenuItem::MenuItem(const std::string& normal, const std::string& selected, const Place& place) : Node(centred(place)) {
    setPictures(normal, selected);
}

MenuItem::MenuItem(const std::string& picture, const Place& place) : MenuItem(picture, picture, place) {}

// The normal picture goes first, so that setSelectedPicture compares with the new name and can
// share that picture instead of loading it again.
void MenuItem::setPictures(const std::string& normal, const std::string& selected) {
    setNormalPicture(normal);
    setSelectedPicture(selected);
}

// The node's size follows the normal picture alone; a selected picture of another size is drawn
// into these same bounds.
void MenuItem::setNormalPicture(const std::string& picture) {
    normal_ = Picture::load(picture);
    setSize(normal_.size());
}

void MenuItem::setSelectedPicture(const std::string& picture) {
    // The same picture twice is loaded once.
    selectedLook_ = picture == normal_.name ? normal_ : Picture::load(picture);
}

void MenuItem::setEnabled(bool on) {
    enabled_ = on;
    selected_ = selected_ && on;
}

void MenuItem::onTap(std::function<void()> tapped) {
    // The wrapper itself is never empty, so ended finds tapped_ set even when an empty call-back
    // was given; the inner test keeps that one from being called.
    tapped_ = [tapped = std::move(tapped)](MenuItem&) {
        if (tapped) {
            tapped();
        }
    };
}

void MenuItem::draw(DrawContext& context) const { drawOver(context, *this, look()); }

Menu::Menu(const Place& place) : Node(place) {
    auto listener = std::make_unique<ClaimingTouchListener>();
    listener->began = [this](const Touch& touch) { return began(touch); };
    listener->moved = [this](const Touch& touch) { moved(touch); };
    listener->ended = [this](const Touch& touch) { ended(touch); };
    listen(std::move(listener));
}

void Menu::setEnabled(bool on) {
    enabled_ = on;
    if (!on) {
        letGoOfAll();
    }
}

void Menu::onExit() { letGoOfAll(); }

void Menu::letGoOfAll() {
    for (Hold& hold : holds_) {
        if (MenuItem* item = hold.item.get()) {
            item->selected_ = false;
        }
    }
    holds_.clear();
}

MenuItem* Menu::itemAt(Point at) {
    // Walks from the last drawn to the first, so the upper of two overlapping items wins. Only
    // direct children of this menu count.
    auto nodes = inDrawingOrder(false);
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
        auto* item = dynamic_cast<MenuItem*>(*node);
        if (item && item->parent() == this && item->takesTaps() && touches(*item, at)) {
            return item;
        }
    }
    return nullptr;
}

std::vector<Menu::Hold>::iterator Menu::holdOf(int finger) {
    return std::find_if(holds_.begin(), holds_.end(), [finger](const Hold& hold) { return hold.finger == finger; });
}

bool Menu::began(const Touch& touch) {
    if (!enabled_ || !running() || !shown() || removed()) {
        return false;
    }
    MenuItem* item = itemAt(touch.at);
    if (!item) {
        return false;
    }
    if (auto old = holdOf(touch.finger); old != holds_.end()) {
        holds_.erase(old);
    }
    bool held = std::any_of(holds_.begin(), holds_.end(), [item](const Hold& hold) { return hold.item.get() == item; });
    // A second finger on a held item is kept from what lies below, and does nothing.
    if (!held) {
        holds_.push_back({touch.finger, item->handle<MenuItem>()});
        item->selected_ = true;
    }
    return true;
}

void Menu::moved(const Touch& touch) {
    auto hold = holdOf(touch.finger);
    if (hold == holds_.end()) {
        return;
    }
    if (MenuItem* item = hold->item.get()) {
        item->selected_ = enabled_ && item->takesTaps() && touches(*item, touch.at);
    }
}

void Menu::ended(const Touch& touch) {
    auto hold = holdOf(touch.finger);
    if (hold == holds_.end()) {
        return;
    }
    MenuItem* item = hold->item.get();
    // The hold goes before the call-back runs: a call-back that switches the menu off clears
    // holds_, which would leave this iterator dangling.
    holds_.erase(hold);
    if (!item) {
        return;
    }
    item->selected_ = false;
    if (enabled_ && running() && shown() && item->takesTaps() && touches(*item, touch.at) && item->tapped_) {
        // A copy, so that the call-back may give the item a new one.
        auto tapped = item->tapped_;
        tapped(*item);
    }
}

}  // namespace engine
