/*
 * Fills one scrolling list with the thumbnails of whichever category is open, and changes the
 * matching part's picture when a thumbnail is tapped. The lists of all categories live in the same
 * scroll view, so opening one hides every thumbnail, then places and enables its own. A locked
 * category shows no list and asks the room to offer its unlock instead. The room polls for
 * finished unlocks through checkUnlocks and hears of each choice through styled.
 */
#include "levels/styling/style_panel.h"

#include "engine/action.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_view.h"
#include "shell/state.h"

namespace airport {

using namespace engine;
using namespace std::chrono_literals;

namespace {

constexpr float kListBottom = 32;
constexpr float kListTrim = 60;  // the panel's frame above and below the list
constexpr float kThumbnailX = 75;
constexpr Seconds kSlideIn = 0.5s;

}  // namespace

std::string numbered(std::string_view pattern, int number) {
    std::string name(pattern);
    // Only the first %d is replaced: "Dressup_Hair%d.png" with 6 gives "Dressup_Hair6.png". A
    // pattern without one comes back unchanged.
    if (auto at = name.find("%d"); at != std::string::npos) {
        name.replace(at, 2, std::to_string(number));
    }
    return name;
}

StylePanel::StylePanel(Node& layer, StyledRoom& styledRoom, const Layout& layout, std::span<const StyleCategory> table,
                       std::vector<Sprite*> parts, float width)
    : room(styledRoom), listWidth(width) {
    for (std::size_t m = 0; m < table.size(); ++m) {
        // Table and parts pair up by index. A category beyond the end of the parts gets null, and
        // its thumbnails then change nothing.
        rows.push_back(Row{.category = table[m], .part = m < parts.size() ? parts[m] : nullptr});
    }
    thumbPanel = &layer.add<Sprite>("dressup_grid.png",
                                    Place{.at = layout.at(1029, 361), .scale = layout.s, .hidden = true});
    thumbPanel->run(sequence(engine::show(), moveTo(kSlideIn, layout.at(929, 377))));

    const Size picture = thumbPanel->size();
    const Size view{picture.width, picture.height - kListTrim};
    thumbScroll = &thumbPanel->add<ScrollView>(ScrollDirection::Vertical, view, Size{listWidth, view.height},
                                               Place{.at = {0, kListBottom}});
    thumbScroll->setBounce(true);

    // The hair looks are what the panel shows first; the list is live while the panel still slides in.
    if (!rows.empty()) {
        buildList(1);
        showList(1);
    }
}

void StylePanel::setBadge(int category, Sprite& badge) {
    if (!known(category)) {
        return;
    }
    row(category).badge = &badge;
    if (!locked(category)) {
        badge.hide();
    }
}

bool StylePanel::locked(int category) const {
    // Key 0 marks a category that is never locked. The store is read on each call, so an unlock
    // counts at once.
    const int key = row(category).category.unlockKey;
    return key != 0 && !store().getBool(keys::videoUnlock(key));
}

void StylePanel::openCategory(int category) {
    if (!known(category)) {
        log("StylePanel: there is no category %d", category);
        return;
    }
    Row& opened = row(category);
    // A list is built on its first opening, a locked one too; the hair list was built with the panel.
    if (!opened.built) {
        opened.built = true;
        // The constructor fills the first list without setting built, so this check keeps its
        // thumbnails from being added twice.
        if (opened.thumbs.empty()) {
            buildList(category);
        }
    }
    // Hiding comes after building, so that the new buttons of a locked category do not stay in
    // view.
    hideLists();
    if (locked(category)) {
        room.offerUnlock(opened.category.unlockKey);
        return;
    }
    showList(category);
}

void StylePanel::chooseThumbnail(int category, int choice) {
    if (!known(category) || !row(category).part) {
        return;
    }
    Row& chosen = row(category);
    Sprite& part = *chosen.part;
    part.show();
    part.setPicture(numbered(chosen.category.parts, choice));
    room.styled(part, category, choice);
}

void StylePanel::checkUnlocks() {
    for (Row& each : rows) {
        // The visible badge is the mark of an unlock not yet reported; hiding it below keeps the
        // room from being told again at the next check.
        if (each.category.unlockKey == 0 || !each.badge || !each.badge->visible()) {
            continue;
        }
        if (store().getBool(keys::videoUnlock(each.category.unlockKey))) {
            each.badge->hide();
            room.unlocked();
        }
    }
}

void StylePanel::setInput(bool on) {
    thumbScroll->setEnabled(on);
    thumbScroll->setTouchEnabled(on);
}

void StylePanel::buildList(int category) {
    Row& building = row(category);
    for (int k = 1; k <= building.category.count; ++k) {
        Button& thumb = thumbScroll->content().add<Button>(numbered(building.category.thumbnails, k),
                                                           Place{.tag = tagOf(category, k)});
        thumb.onTap([this, category, k] { chooseThumbnail(category, k); });
        building.thumbs.push_back(&thumb);
    }
}

// Thumbnail 1 is topmost, half a pitch below the top; the last stands one pitch above the bottom.
void StylePanel::showList(int category) {
    Row& shown = row(category);
    const float pitch = shown.category.pitch;
    const int n = shown.category.count;
    // Eight looks at pitch 150 make the content 1275 high, with thumbnail 1 at 1200 and thumbnail
    // 8 at 150.
    thumbScroll->setContentSize({listWidth, (static_cast<float>(n) + 0.5f) * pitch});
    for (int k = 1; k <= n; ++k) {
        Button& thumb = *shown.thumbs[static_cast<std::size_t>(k - 1)];
        thumb.setPosition({kThumbnailX, static_cast<float>(n + 1 - k) * pitch});
        thumb.show();
        thumb.setEnabled(true);
    }
}

void StylePanel::hideLists() {
    for (Row& each : rows) {
        for (Button* thumb : each.thumbs) {
            thumb->hide();
            thumb->setEnabled(false);
        }
    }
}

}  // namespace airport
