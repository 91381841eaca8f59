/*
 * Plays a scene to its end with right moves, as a check that the game can still be finished.
 * `finish` looks the scene up in a table and hands its move to `untilLevelComplete` or `leadsTo`,
 * which repeat it until the level-complete popup or the next scene shows, clearing stray popups
 * and promotions between moves. A move keeps no state of its own: it reads the screen afresh, does
 * one thing or waits a little, and returns. Trouble is reported through `p.find`, or thrown and
 * turned into a finding by `finish`. `calm` brings a disturbed game back to a given scene first,
 * and `meetTheWeb` walks through the cross-promotion by itself.
 */
#include "finishers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "engine/skeleton/skeleton.h"
#include "engine/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/menu.h"
#include "engine/widgets/scroll_view.h"
#include "galley.h"
#include "levels/cabin/cleaning.h"
#include "levels/cabin/hospital.h"
#include "levels/catering/serving.h"
#include "levels/catering/serving_layout.h"
#include "levels/flight/simulation.h"
#include "levels/flight/tower_management.h"
#include "popup/cockpit_task.h"
#include "popup/side_bar_knobs.h"
#include "popup/switch_board.h"
#include "popup/tiles.h"
#include "popup/wires.h"
#include "promo/more_games.h"
#include "promo/ring_alert.h"
#include "shell/menus/level_select.h"
#include "shell/menus/splash.h"
#include "shell/screen_manager.h"
#include "shell/state.h"

namespace airport::monkey {

namespace {

using engine::Node;
using engine::Point;
using engine::Sprite;
using P = Playground;

// How long a finisher may take for a whole level, the longest intro and tour included.
constexpr engine::Seconds kLevelLimit = 400s;

Sprite* sprite(Node* node) { return dynamic_cast<Sprite*>(node); }
// Takes the first match without checking that it is the sole one. Both a missing name and a node
// that is no `Sprite` throw, and `finish` reports either as a stuck level.
Sprite& only(const P& p, const std::string& name) {
    auto found = p.all(name);
    if (found.empty()) {
        throw std::runtime_error("nothing shows " + name);
    }
    return dynamic_cast<Sprite&>(*found.front());
}
// Callers here drop the result: the next move looks at `inputOn` again and waits if need be.
bool waitForInput(P& p, engine::Seconds limit = 30s) {
    return p.runUntil([&] { return p.inputOn(); }, limit);
}

// The popup questions a child may have left open: each is answered "stay".
bool answerStray(P& p) {
    RingAlertExtra* open = p.popup();
    if (!open) {
        return false;
    }
    const PopupMode mode = open->mode();
    // Other popups, such as a cockpit task or the level-complete board, belong to the moves and
    // must stay open, so they count as nothing to answer.
    if (mode != PopupMode::ExitConfirmation && mode != PopupMode::VideoOffer && mode != PopupMode::SocialLinks) {
        return false;
    }
    // Lets the board's entrance pass before the tap.
    p.run(0.6s);
    // Only closing and declining buttons are tried, so the answer never quits the game or accepts
    // an offer.
    for (const char* close : {"web_close.png", "BT_No.png"}) {
        if (Node* button = p.inPopup(close)) {
            p.tap(*button);
            p.run(0.5s);
            return true;
        }
    }
    return false;
}

// A poster or a more-games list of the cross-promotion, once it shows, closed by its close button.
bool closePromotion(P& p) {
    const Node* close = nullptr;
    for (RingAlert* poster : p.allOf<RingAlert>()) {
        // A busy poster is still moving, so it is left for a later round.
        if (poster->poster() && poster->poster()->shown() && !poster->poster()->busy()) {
            close = poster->closer();
        }
    }
    for (RingAlert_MoreGame* list : p.allOf<RingAlert_MoreGame>()) {
        // A list at scale 0 is not on show, and one still connecting is not ready to be closed.
        // When both a poster and a list are up, the list's button replaces the poster's.
        if (list->scale() != 0 && !list->busy() && !list->connecting() && list->closeKey()) {
            close = list->closeKey();
        }
    }
    if (!close || !close->shown()) {
        return false;
    }
    p.tap(*close);
    p.run(0.8s);
    return true;
}

// The cross-promotion's screens closed, those still on their way too.
void closeOverlays(P& p) {
    // Gives a promotion up to eight half-second waits to come into view. Both indexes at 0 mean
    // that none is on its way, which ends the wait early.
    for (int tries = 0; tries < 8 && !closePromotion(p); ++tries) {
        if (AlertIndex == 0 && AlertIndex_MoreGame == 0) {
            return;
        }
        p.run(0.5s);
    }
}

// --- Levels that end with the level-complete popup ---

// Runs `next` (one right move, or a wait) until the popup shows; then the popup's map button leads to the map.
bool untilLevelComplete(P& p, const std::string& sceneClass, const std::function<void()>& next) {
    // The loop has no limit of its own: it relies on `next` to throw when time is up, as the
    // wrapper built in `finish` does. The popup is tested before each action, so no further move
    // is played once it shows.
    while (!p.levelComplete()) {
        if (p.sceneName() != sceneClass) {
            p.find(sceneClass + " was left for " + p.sceneName() + " on the way to its end");
            return false;
        }
        // One thing a round: after closing a popup the loop looks again before it moves, since the
        // tap may have changed the scene.
        if (!answerStray(p) && !closePromotion(p)) {
            next();
        }
    }
    p.run(3s);  // the board's entrance
    Node* home = p.inPopup("BT_Menu.png");
    if (!home) {
        p.find("the level-complete popup of " + sceneClass + " has no map button");
        return false;
    }
    p.tap(*home);
    p.settle();
    // The map may come a little after `settle` returns, so it gets three more seconds before this
    // counts as a failure.
    p.runUntil([&] { return p.sceneName() == "LevelSelect"; }, 3s);
    if (p.sceneName() != "LevelSelect") {
        p.find("the level-complete popup of " + sceneClass + " did not lead to the map");
        return false;
    }
    return true;
}

// Passport control: the doors, then the stamp of the passport on the desk, passenger after passenger.
void passportMove(P& p) {
    if (!p.inputOn()) {
        p.run(0.25s);
        return;
    }
    Sprite* passport = nullptr;
    for (Sprite* shown : p.allOf<Sprite>()) {
        // A passport at scale 0 is still in the scene but not laid out, so it is passed over.
        if (shown->picture().starts_with("Visa_Passport_") && shown->shown() && shown->scaleX() > 0) {
            passport = shown;
        }
    }
    // "Visa_Passport_2.png" waits for stamp 2; "Visa_Passport_2_1.png" has it.
    const std::string number = passport ? passport->picture().substr(std::string("Visa_Passport_").size()) : "";
    // The length tells the two pictures apart: "2.png" has five characters and waits for its
    // stamp, "2_1.png" has seven and is done. With no passport the text is empty, and the move
    // goes on to the door.
    if (number.size() == std::string("2.png").size()) {
        Sprite& stamp = only(p, "Visa_Stamp_" + number.substr(0, 1) + ".png");
        if (stamp.shown() && stamp.scaleX() > 0 && !stamp.children().empty()) {
            // The tap goes to the middle of the stamp's first child, not of the stamp itself,
            // hence the check that it has children.
            p.tap(centreOf(*stamp.children().front()));
            p.run(2s);
            return;
        }
    }
    // Reached when no passport waits for a stamp, or when its stamp is not out yet.
    p.tap(only(p, "Visa_BG_rightdoor.png"));
    p.run(1s);
}

// The ticket desk: the ticket from the pile, the two icons the cloud wishes for dragged on, the stamp of the place.
void ticketMove(P& p) {
    // Each call does one step and returns, and what the ticket already carries tells the next call
    // where to go on. The order is ticket, first icon, second icon, stamp.
    const Layout l = p.layout();
    constexpr std::array<std::array<Point, 3>, 2> kTrays = {{
        {{{804, 284}, {884, 284}, {964, 284}}},
        {{{219, 284}, {139, 284}, {59, 284}}},
    }};
    constexpr std::array<Point, 2> kSlots = {{{456, 242}, {456, 149}}};
    // A passenger counts as served next only when thinking exactly at this point; one still
    // walking up does not match.
    const Point desk = l.at(460, 96);
    const bool thinker = std::ranges::any_of(p.allOf<engine::Skeleton>(), [&](engine::Skeleton* passenger) {
        return passenger->visible() && passenger->animation() == "Think" && passenger->position() == desk;
    });
    Sprite& cloud = only(p, "thinking_cloud_ticket.png");
    // A cloud below 99 percent of the layout's scale is still growing, so its wishes are not acted
    // on yet.
    if (!p.inputOn() || !thinker || cloud.scale() < l.s * 0.99f) {
        p.run(0.25s);
        return;
    }
    std::array<int, 3> wish{};
    for (std::size_t part = 0; part < 3; ++part) {
        const std::string& picture = dynamic_cast<Sprite&>(*cloud.children().at(part)).picture();
        // The digit stands just before ".png", five characters from the end. A name ending in
        // "3.png" gives '3' - '1' = 2, the index of the third icon.
        wish[part] = picture.at(picture.size() - 5) - '1';
    }
    Sprite& ticket = only(p, "Ticket.png");
    if (!ticket.visible()) {
        // The ticket on the desk is hidden until one is taken from the pile, whose place is given
        // in design points.
        p.tap(l.at(899, 118));
        waitForInput(p, 10s);
        return;
    }
    for (std::size_t part = 0; part < 2; ++part) {
        // The ticket's first two children show once their icons are in place, so the first hidden
        // one is the next to fill.
        if (!ticket.children().at(part)->visible()) {
            const Point from = l.at(kTrays[part][static_cast<std::size_t>(wish[part])].x,
                                    kTrays[part][static_cast<std::size_t>(wish[part])].y);
            const Point slot = l.at(kSlots[part].x, kSlots[part].y);
            // The finger lifts beside the slot, not on it. For the first slot and wish index 2,
            // the drag runs from (964, 284) to (456 + 39, 242 - 25) = (495, 217) in design points.
            p.drag(from, {slot.x + 39 * l.sx, slot.y - 25 * l.sy}, 12);
            p.run(0.3s);
            return;
        }
    }
    if (!ticket.children().at(2)->visible()) {
        // The index goes back to the picture's number, which counts from 1.
        p.tap(only(p, "thumb_Visa_Stamp_" + std::to_string(wish[2] + 1) + ".png"));
        p.run(2.7s);
        return;
    }
    p.run(0.25s);
}

// The security check: the scanner's switch, then each forbidden thing that shows carried into the tray.
void securityMove(P& p) {
    static const std::array<const char*, 6> kThings = {"security_itemBoy1.png",  "security_item1.png",
                                                       "security_itemGirl1.png", "security_itemBoy2.png",
                                                       "security_itemGirl2.png", "security_item4.png"};
    if (!p.inputOn()) {
        p.run(0.25s);
        return;
    }
    const Point tray = p.layout().at(505, 140);
    for (const char* picture : kThings) {
        for (Node* thing : p.all(picture)) {
            // A thing that hangs on the layer or lies in the tray is passed over; one that still
            // hangs on something else is to be taken away.
            const bool own = thing->parent() != p.layer() && thing->parent()->describe() != "security_tray.png";
            if (own && thing->shown() && thing->tag() != 99) {
                // One thing a call: the screen is searched again next time, since the drop may
                // change what shows.
                p.drag(centreOf(*thing), tray, 24);
                p.run(0.5s);
                return;
            }
        }
    }
    // The switch gets its tap only when there is nothing to carry and its "off" picture is on the
    // screen, so a running scanner is not switched back.
    if (!p.all("security_off_stand.png").empty()) {
        p.tap(*p.all("security_off_stand.png").front());
    }
    p.run(1s);
}

// --- Cabin cleaning, stage by stage ---

// A finger that comes down on a tool, rubs back and forth about a point, and lifts there.
void rub(P& p, Point from, Point about, int moves) {
    // Each touch gets a frame of its own, so the level sees the press, every move and the lift one
    // after another. The finger swings 2 points to either side of `about`, four points between
    // neighbouring moves, because a still finger would not rub.
    p.press(0, from);
    p.frame();
    for (int i = 0; i < moves; ++i) {
        p.move(0, {about.x + (i % 2 == 0 ? 2.f : -2.f), about.y});
        p.frame();
    }
    p.lift(0, about);
    p.frame();
    waitForInput(p, 2s);
}

// The floor items still loose, the raised ones first.
std::vector<Sprite*> looseFloorItems(const P& p) {
    std::vector<Sprite*> items;
    for (const auto& [stem, count, loose] :
         {std::tuple{"cleaning_toy", 7, static_cast<int>(Cleaning::kToy)},
          std::tuple{"cleaning_garbage", 8, static_cast<int>(Cleaning::kGarbagePiece)}}) {
        for (int number = 1; number <= count; ++number) {
            for (Node* node : p.all(stem + std::to_string(number) + ".png")) {
                // The tag, not the picture, tells a loose item from one already tidied away.
                if (node->tag() == loose) {
                    items.push_back(sprite(node));
                }
            }
        }
    }
    std::ranges::sort(items, [](Sprite* a, Sprite* b) { return a->zOrder() > b->zOrder(); });
    return items;
}

// A point on the item that no other loose item covers: where several lie, the level takes the last of its list, which
// need not be the one drawn on top.
std::optional<Point> pointOnlyOn(Sprite& item, const std::vector<Sprite*>& items) {
    // Tries up to 25 points, from the middle of the box downwards and outwards from the centre
    // column: rows at 0.5 to 0.1 of the height, columns at 0.15 to 0.85 of the width. An empty
    // result means that each of them is shared with another item.
    const engine::Rect box = item.worldBox();
    for (float fy = 0.5f; fy > 0.05f; fy -= 0.1f) {
        for (float fx : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f}) {
            const Point probe{box.left() + fx * box.size.width, box.bottom() + fy * box.size.height};
            const bool shared = std::ranges::any_of(
                items, [&](Sprite* other) { return other != &item && other->worldBox().contains(probe); });
            if (!shared) {
                return probe;
            }
        }
    }
    return std::nullopt;
}

// The next loose toy into the tray, or the next piece of rubbish into the bin.
void tidyFloor(P& p) {
    const auto items = looseFloorItems(p);
    if (items.empty()) {
        p.run(0.5s);
        return;
    }
    std::vector<Sprite*> zones;
    for (Node* zone : p.all("detectDiff.png")) {
        zones.push_back(sprite(zone));
    }
    // The zones share one picture, so they are told apart by place: the left one takes toys, the
    // right one rubbish. With fewer than two, `at` throws.
    std::ranges::sort(zones, [](Sprite* a, Sprite* b) { return a->x() < b->x(); });
    // Stays the choice only if no item has a point to itself; the drag then starts from its
    // centre, and whichever item the level picks up is sorted out on a later call.
    Sprite* item = items.front();
    std::optional<Point> on;
    for (Sprite* loose : items) {
        if ((on = pointOnlyOn(*loose, items))) {
            item = loose;
            break;
        }
    }
    const Point target = zones.at(item->tag() == Cleaning::kToy ? 0 : 1)->position();
    const float s = p.layout().s;
    // The finger stops a third of the item's size to the right of the zone and a third below it:
    // for an item of 90 by 60 at scale 1, that is 30 and 20 points off.
    const Point finger{target.x + item->size().width / 3 * s, target.y - item->size().height / 3 * s};
    p.drag(on.value_or(centreOf(*item)), finger, 8);
    p.run(0.2s);
    waitForInput(p, 2s);
}

// The next stain that is still there rubbed with the tool, the finger held where the tool's probe meets it.
void rubStain(P& p, const std::string& stem, int stains, const std::string& tool, int doneTag, Point offset,
              int moves) {
    for (int k = 1; k <= stains; ++k) {
        Sprite& stain = only(p, stem + std::to_string(k) + ".png");
        Sprite& held = only(p, tool);
        // A busy tool is still on its way, so the loop finds no stain to rub and the call ends in
        // the wait. Stains are taken in number order, and a stain that one rub did not finish is
        // found again on the next call.
        if (stain.tag() != doneTag && !held.busy()) {
            rub(p, centreOf(held), stain.position() + offset, moves);
            return;
        }
    }
    p.run(0.5s);
}

// An arm-rest still up folded down, or the next belt in seat order fastened.
void armRestsAndBelts(P& p, Cleaning::Stage stage) {
    std::vector<Sprite*> boxes;
    for (Node* box : p.all("detectSpr_img.png")) {
        // Other boxes share this picture; those at z-order 0 are the ones the seats use.
        if (box->zOrder() == 0) {
            boxes.push_back(sprite(box));
        }
    }
    if (stage == Cleaning::Stage::Handles) {
        const auto up = std::ranges::find_if(boxes, [](Sprite* box) { return box->tag() != Cleaning::kDone; });
        if (up != boxes.end()) {
            p.tap(centreOf(**up));
            return;
        }
    } else {
        const auto belts = p.all("cleaning_chiar_belt.png");
        // Each fastened belt shows, so their count is also the index of the next seat: with two
        // visible, `boxes[2]` is tapped. This holds only while the belts are fastened in the order
        // of the boxes.
        const auto fastened = static_cast<std::size_t>(
            std::ranges::count_if(belts, [](Node* belt) { return belt->visible(); }));
        if (fastened < 4 && fastened < boxes.size()) {
            p.tap(centreOf(*boxes[fastened]));
            return;
        }
    }
    p.run(0.5s);
}

void cleaningMove(P& p) {
    auto* cabin = p.level<Cleaning>();
    if (!cabin || !p.inputOn()) {
        p.run(0.25s);
        return;
    }
    const Layout l = p.layout();
    // The stage is read from the level on each call, so the move follows it wherever the child
    // left off.
    switch (cabin->stage()) {
    case Cleaning::Stage::Floor:
        tidyFloor(p);
        break;
    case Cleaning::Stage::WaterStains:
        // Offsets are design distances scaled to the screen; they lead from the stain to the
        // finger, not to the tool's picture.
        rubStain(p, "cleaning_water_dirt", 2, "cleaning_mtop.png", Cleaning::kMopped, {80 * l.sx, 135 * l.sy}, 42);
        break;
    case Cleaning::Stage::SeatStains:
        rubStain(p, "cleaning_chair_dirt", 4, "cleaning_dirt_cleaner.png", Cleaning::kDone, {125 * l.s, -35 * l.sy},
                 104);
        break;
    case Cleaning::Stage::Handles:
    case Cleaning::Stage::Belts:
        armRestsAndBelts(p, cabin->stage());
        break;
    }
}

// Lost and found: whatever the cloud wishes for, dragged from the desk onto the passenger.
void lostFoundMove(P& p) {
    Node* cloud = p.all("thinking_cloud.png").empty() ? nullptr : p.all("thinking_cloud.png").front();
    Node* wish = cloud ? cloud->childWithTag(1001) : nullptr;
    // The wish is acted on only when the cloud is at least half its full size and has stopped
    // moving.
    if (!p.inputOn() || !wish || cloud->scaleX() < 0.5f * p.layout().s || cloud->busy()) {
        p.run(0.25s);
        return;
    }
    for (Node* item : p.all(wish->describe())) {
        // The wish in the cloud has the same picture as the item on the desk; asking for the layer
        // as parent leaves the cloud's copy out.
        if (item->parent() == p.layer() && item->tag() != 99) {
            p.drag(centreOf(*item), centreOf(*p.all("detectDiff.png").front()), 6);
            p.run(1s);
            return;
        }
    }
    p.run(0.25s);
}

// First aid: the tool of the step taken from the side table to where it belongs.
void firstAidMove(P& p) {
    auto* aid = p.level<Hospital>();

    if (!aid || !p.inputOn()) {
        p.run(0.25s);
        return;
    }
    // The first skeleton is taken as the patient; with none, `at` throws and the level is reported
    // as stuck.
    auto* patient = p.allOf<engine::Skeleton>().at(0);
    auto tool = [&](int number) -> Sprite& {
        for (Node* node : p.all("BT_Hospital_" + std::to_string(number) + ".png")) {
            if (node->parent() == p.layer()) {
                return *sprite(node);
            }
        }
        throw std::runtime_error("no tool " + std::to_string(number));
    };
    // The face zone is the layer's first probe box; the second follows the finger.
    Point face;
    for (Node* node : p.all("detectSpr_img.png")) {
        if (node->parent() == p.layer()) {
            face = centreOf(*node);
            break;
        }
    }
    // Steps count from 0 and tools from 1, so a step of value 2 looks for "BT_Hospital_3.png".
    const int number = static_cast<int>(aid->step()) + 1;
    Sprite& next = tool(number);
    if (!next.visible() || next.busy()) {
        p.run(0.25s);
        return;
    }
    // Gives the world point where the finger must be for the tool's tip to meet the target. The
    // tip is taken off in the patient's own space: a target at (100, 50) with tip (-25, 25) gives
    // (125, 25), which is then turned into world coordinates.
    auto onPatient = [&](const std::string& target, Point tip) {
        return patient->toWorld(only(p, target).position() - tip);
    };
    switch (aid->step()) {
    case Hospital::Step::Mask:
        p.drag(centreOf(next), face, 8);
        break;
    case Hospital::Step::WoundPad:
        p.drag(centreOf(next), patient->toWorld(only(p, "Injury_wound.png").position()), 8);
        break;
    // A plain drag is not used here: the cream rests on the wound for 0.6 s, then makes one more
    // small movement ending on the same point before the finger lifts.
    case Hospital::Step::Cream: {
        const Point on = onPatient("injury_cream_wound.png", {-25, 25});
        p.press(0, centreOf(next));
        p.frame();
        p.slide(centreOf(next), on, 8);
        p.run(0.6s);
        p.slide(on + Point{3, 0}, on, 8);
        p.lift(0, on);
        p.frame();
        break;
    }
    case Hospital::Step::Thermometer:
        p.drag(centreOf(next), face + Point{40, 30}, 8);
        break;
    case Hospital::Step::Syringe:
        p.drag(centreOf(next), onPatient("injury_foli.png", {-25, 20}), 8);
        break;
    case Hospital::Step::Pump:
        p.tap(next);
        // Each press waits for input first, and the loop stops early if the level has already gone
        // on to its next step.
        for (int press = 0; press < Hospital::kPumpPresses && aid->step() == Hospital::Step::Pump; ++press) {
            waitForInput(p, 2s);
            p.tap(only(p, "bg_machine2.png"));
        }
        break;
    case Hospital::Step::Pill:
        p.drag(centreOf(next), face, 8);
        break;
    }
    p.run(0.5s);
}

// The tower: the plane furthest along the runway, to its kind's zone.
void towerMove(P& p) {
    constexpr std::array<Point, 4> kZones = {{{302, 608}, {729, 608}, {729, 156}, {302, 156}}};
    const Layout l = p.layout();
    if (!p.inputOn()) {
        p.run(0.25s);
        return;
    }
    // Takes the first plane that fits and carries one plane a call.
    for (Node* plane : p.scene()->inDrawingOrder(true)) {
        const std::string name = plane->describe();
        // The counter's picture begins like a plane's and has to be left out by name.
        if (!name.starts_with("tower_plane") || name == "tower_plane_count_alert.png" || plane->removed()) {
            continue;
        }
        const Point at = centreOf(*plane);
        // A plane off the runway's height is not ready to be sent, or has been sent already. The
        // small tolerance allows for rounding in the scaled height.
        const bool onRunway = std::abs(plane->y() - l.at(0, 388).y) < 0.01f;
        // The outer tenths of the screen are avoided, and the tag must be 1 to 4 because it
        // indexes the zones: tag 3 goes to (729, 156).
        if (plane->visible() && onRunway && plane->busy() && at.x > 0.1f * p.visible().width &&
            at.x < 0.9f * p.visible().width && plane->tag() >= 1 && plane->tag() <= 4) {
            const Point zone = kZones[static_cast<std::size_t>(plane->tag() - 1)];
            p.drag(at, l.at(zone.x, zone.y), 20);
            return;
        }
    }
    // A short wait, as the planes keep moving and the next one may enter the usable stretch soon.
    p.run(0.1s);
}

// The cockpit: each task board finished and closed, then the towel, the screwdriver, the wires and the stick.
void finishTask(P& p, RingAlertExtra& popup) {
    // Tells the boards apart by their class and skips parts already done, so a board that the
    // child left half finished, or that did not close at the first try, can be taken up again.
    p.run(0.6s);
    PopupBoard* board = popup.content();
    auto onBoard = [&](Point inBoard) { return board->board->toWorld(inBoard); };
    if (auto* switches = dynamic_cast<SwitchBoard*>(board)) {
        for (Sprite* toggle : switches->switches) {
            if (toggle->tag() != 99) {
                const Point on = centreOf(*toggle);
                // A short diagonal pull ending on the switch, since this is played as a drag and
                // not as a tap.
                p.drag({on.x - 5, on.y - 5}, on, 2);
            }
        }
    } else if (auto* tiles = dynamic_cast<TileBoard*>(board)) {
        for (std::size_t k = 0; k < TileBoard::kTiles; ++k) {
            if (!tiles->places[k]->visible()) {
                const Point target = tiles->places[k]->position();
                // The place is in the board's own space, so the offset is added before the
                // conversion: a place at (200, 300) has the finger lift at (280, 260) on the
                // board.
                p.drag(centreOf(*tiles->tiles[k]), onBoard({target.x + 80, target.y - 40}), 10);
                p.run(0.7s);
            }
        }
    } else if (auto* knobs = dynamic_cast<SideBarKnobs*>(board)) {
        for (std::size_t k = 0; k < SideBarKnobs::kBars; ++k) {
            if (knobs->lamps[k]->picture() != "BT_simulator_adjust_on.png") {
                const Point from = centreOf(*knobs->knobs[k]);
                // Goes 20 points past the bar's end, in the bar's own space, so the knob is pulled
                // the whole way.
                const Point end = knobs->bars[k]->toWorld({SideBarKnobs::kEnd + 20, 30});
                p.press(0, from);
                p.frame();
                p.slide(from, end, 6);
                // One more small move at the end of the bar, in a frame of its own, before the
                // lift.
                p.slide(end, {end.x + 4, end.y}, 1);
                p.lift(0, end);
                p.frame();
            }
        }
    } else if (auto* wires = dynamic_cast<Wires*>(board)) {
        for (std::size_t k = 0; k < Wires::kWires; ++k) {
            if (wires->starts[k]->tag() != 99) {
                p.drag(centreOf(*wires->starts[k]), centreOf(*wires->sockets[k]), 6);
            }
        }
    }
    // The close item shows only when the board allows closing. If it is still hidden, the wait
    // below runs out and the next `cockpitMove` comes back here.
    if (auto* task = dynamic_cast<CockpitTask*>(board); task && task->closeItem && task->closeItem->visible()) {
        p.tap(*task->closeItem);
    }
    p.runUntil([&] { return p.popup() == nullptr; }, 2s);
    p.frame();
}

void cockpitMove(P& p) {
    auto* cockpit = p.level<Simulation>();
    // Comes before the input check, so an open task board is played whether or not the scene
    // itself takes touches.
    if (RingAlertExtra* open = p.popup(); open && dynamic_cast<CockpitTask*>(open->content())) {
        finishTask(p, *open);
        return;
    }
    if (!cockpit || !p.inputOn()) {
        p.run(0.25s);
        return;
    }
    using Task = Simulation::Task;
    // Rubs with a finger that is already down, for at most 110 moves, and stops as soon as the
    // spot is marked done.
    auto rub = [&](Sprite& spot) {
        const Point middle = centreOf(spot);
        for (int move = 0; move < 110 && spot.tag() != 99; ++move) {
            p.move(0, {middle.x + ((move % 2 == 0) ? 3.f : -3.f), middle.y});
            p.frame();
        }
    };
    switch (cockpit->task()) {
    case Task::SwitchBoard:
        p.tap(only(p, "simulator_top_switch_board.png"));
        break;
    case Task::Temperature:
        p.tap(only(p, "simulator_temp_view.png"));
        break;
    case Task::Latitude:
        p.tap(only(p, "simulator_latitude_view.png"));
        break;
    case Task::SideBars:
        p.tap(only(p, "simulator_sideBar_view1.png"));
        break;
    // One touch cleans both spots: `at` follows the finger, so the slide to the second spot starts
    // where the first rub ended, and the towel is let go only at the end.
    case Task::Towel: {
        Sprite& towel = only(p, "simulator_towel.png");
        p.press(0, centreOf(towel));
        p.frame();
        Point at = centreOf(towel);
        for (int k = 1; k <= 2; ++k) {
            Sprite& dust = only(p, "simulator_window_dust" + std::to_string(k) + ".png");
            if (dust.tag() != 99) {
                p.slide(at, centreOf(dust), 6);
                rub(dust);
                at = centreOf(dust);
            }
        }
        p.lift(0, at);
        p.frame();
        break;
    }
    case Task::Screwdriver: {
        Sprite& screwdriver = only(p, "simulator_screwDriver.png");
        for (Node* screw : p.all("simulator_screw1.png")) {
            if (screw->tag() != 99) {
                const Point middle = centreOf(*screw);
                // The finger stops 115 design points above the screw it works on. One screw is
                // done a call, and the next call finds the next one by its tag.
                p.drag(centreOf(screwdriver), {middle.x, middle.y + 115 * p.layout().sy}, 6);
                break;
            }
        }
        break;
    }
    // Nothing to tap here, just the wait below: the wires are joined by `finishTask` once their
    // board is open.
    case Task::Wires:
        break;
    case Task::Stick:
        // A second tap on the stick during the flight is avoided; from then on the move only waits
        // for the end.
        if (!cockpit->flying()) {
            p.tap(only(p, "simulator_stick.png"));
        }
        break;
    }
    p.run(0.6s);
}

// Serving: the item of the next wish carried to its passenger, the spoon through the bowl.
void servingMove(P& p) {
    auto* cabin = p.level<Serving>();
    Node* hand = p.all("Indication_Hand.png").empty() ? nullptr : p.all("Indication_Hand.png").front();
    // Waits until the pointing hand is fully opaque. The check on `served` also keeps the index
    // into the orders below in range after the last one.
    if (!cabin || !p.inputOn() || !hand || hand->opacity() != 255 || cabin->served() >= serving::kOrderCount) {
        p.run(0.25s);
        return;
    }
    const Layout l = p.layout();
    // Several sprites share a picture, so the one closest to the wanted design point is taken.
    auto nearest = [&](const std::string& stem, Point designPoint) -> Sprite& {
        Sprite* best = nullptr;
        const Point target = l.at(designPoint.x, designPoint.y);
        for (Sprite* candidate : p.allOf<Sprite>()) {
            if (candidate->picture().starts_with(stem) &&
                (!best || (candidate->position() - target).length() < (best->position() - target).length())) {
                best = candidate;
            }
        }
        return *best;
    };
    const serving::Order& order = serving::kOrders[static_cast<std::size_t>(cabin->served())];
    const auto& row = serving::kItems[static_cast<std::size_t>(order.item)];
    // Eight characters of the resting picture's name are enough to match its variants too; the
    // spoon has a fixed stem instead.
    const std::string stem = order.item == serving::Item::Spoon ? "ser_pasta_spoon"
                                                                : std::string(row.atRest.substr(0, 8));
    const Point from = centreOf(nearest(stem, row.home));
    const Point to = centreOf(
        nearest("detectSpr_img.png", serving::kPassengers[static_cast<std::size_t>(order.passenger)].box));
    p.press(0, from);
    p.frame();
    Point at = from;
    // The spoon passes through the bowl on the way, with the same finger still down; any other
    // item goes straight to its passenger.
    if (order.item == serving::Item::Spoon) {
        const Point bowl = centreOf(nearest("detectSpr_img.png", {670, 143}));
        p.slide(at, bowl, 8);
        at = bowl;
    }
    p.slide(at, to, 8);
    p.lift(0, to);
    p.frame();
    p.run(0.5s);
}

// --- The rest of the road ---

// The map leads on to whichever level the child had started before the finisher came; any level will do.
constexpr const char* kAnyLevel = "a level";

bool arrived(const P& p, const std::string& to) {
    const std::string now = p.sceneName();
    // The text "a level" is no scene's name: it accepts any scene but the map and the main menu.
    return to == kAnyLevel ? now != "LevelSelect" && now != "Splash" : now == to;
}

bool leadsTo(P& p, const std::string& from, const std::string& to, const std::function<void()>& next) {
    // Arrival is tested before the scene's name, so reaching `to` does not count as having left
    // `from`. Besides the time limit in `next`, 400 rounds end the loop, which also covers rounds
    // spent only on closing popups.
    for (int tries = 0; tries < 400 && !arrived(p, to); ++tries) {
        if (p.sceneName() != from) {
            p.find(from + " was left for " + p.sceneName() + " on the way to " + to);
            return false;
        }
        if (!answerStray(p) && !closePromotion(p)) {
            next();
        }
        // Lets a scene change that the round set going come to rest before the name is read again.
        p.settle();
    }
    if (!arrived(p, to)) {
        p.find(from + " never led on to " + to);
        return false;
    }
    return true;
}

// The map: the strip slid until the passport desk's button shows, and a tap on it.
void mapMove(P& p) {
    auto* map = p.level<LevelSelect>();
    if (!map || !p.inputOn()) {
        p.run(0.25s);
        return;
    }
    constexpr int kAlwaysOpen = 3;
    const Point at = centreOf(map->levelButton(kAlwaysOpen));
    const float width = p.visible().width, y = 0.5f * p.visible().height;
    if (at.x < 0.2f * width || at.x > 0.8f * width) {
        // The shift would bring the button to the middle, but is held to 0.6 of the width so that
        // the finger stays on the screen. At width 1000 with the button at 1700, -1200 becomes
        // -600 and the finger goes from 800 to 200; later calls do the rest.
        const float shift = std::clamp(width / 2 - at.x, -0.6f * width, 0.6f * width);
        p.drag({width / 2 - shift / 2, y}, {width / 2 + shift / 2, y}, 40);
        // Lets the strip stop gliding, so that the button's place is final when it is read again.
        p.run(2s);
        return;
    }
    p.tap(at);
    p.run(1.5s);
}

void menuMove(P& p) {
    auto* menu = p.level<Splash>();
    Node* play = p.shown("play.png");
    // Play takes no tap before the intro has shown it, so the move waits for the intro's end.
    if (!menu || !menu->introFinished() || !p.inputOn() || !play) {
        p.run(0.5s);
        return;
    }
    p.tap(*play);
    // The map comes a second and a half after the tap, so this wait covers it.
    p.run(2s);
}

// The move for scenes that one button leads out of. It waits briefly while the button is hidden or
// input is off, and the caller's loop tries again.
void tapWhenOn(P& p, const std::string& button) {
    Node* shown = p.shown(button);
    if (!p.inputOn() || !shown) {
        p.run(0.25s);
        return;
    }
    p.tap(*shown);
    p.run(1.5s);
}

// How a scene ends and the move that brings it there. `finish` picks the loop by whether `next` is
// empty.
struct Ending {
    // Where the scene leads at its end; empty for the level-complete popup.
    const char* next = "";
    // Called over and over, so it must return after a step or a wait and never block until the
    // end.
    std::function<void(P&)> move;
};

// The keys must match what `sceneName` gives. The table is built on the first call and shared
// afterwards; a new scene needs an entry here and its name in `scenesOnOffer`.
const std::map<std::string, Ending>& endings() {
    static const std::map<std::string, Ending> kEndings = {
        {"Splash", {"LevelSelect", menuMove}},
        {"LevelSelect", {kAnyLevel, mapMove}},
        {"Simulation", {"", cockpitMove}},
        {"Passport", {"", passportMove}},
        {"TicketMaking", {"", ticketMove}},
        {"Security", {"", securityMove}},
        {"Cleaning", {"", cleaningMove}},
        {"LostFound", {"", lostFoundMove}},
        {"Hospital", {"", firstAidMove}},
        {"TowerManagement", {"", towerMove}},
        {"Makeup", {"Dressup", [](P& p) { tapWhenOn(p, "BT_Level_Next.png"); }}},
        {"Dressup", {"Certificate", [](P& p) { tapWhenOn(p, "BT_Camera.png"); }}},
        {"Certificate",
         {"LevelSelect",
          [](P& p) {
              // Saves the photo, then goes for the menu button. If that one is not there yet, the
              // second call only waits and the next round begins again with the photo.
              tapWhenOn(p, "BT_Save_Photo.png");
              tapWhenOn(p, "BT_Menu.png");
          }}},
        {"Serving", {"", servingMove}},
        {"Cooking", {"Serving", galleyMove}},
    };
    return kEndings;
}

}  // namespace

std::vector<std::string> scenesOnOffer() {
    // Goes by a list of its own, as the map would give the names in alphabetical order.
    std::vector<std::string> scenes;
    for (const char* scene :
         {"Splash", "LevelSelect", "Simulation", "Cooking", "Passport", "TicketMaking", "Security", "Cleaning",
          "LostFound", "Hospital", "TowerManagement", "Makeup", "Dressup", "Certificate", "Serving"}) {
        // What this file knows how to finish; a scene that the game does not have yet is left out.
        if (endings().contains(scene)) {
            scenes.emplace_back(scene);
        }
    }
    return scenes;
}

// Expects the main menu to be running with its poster on the way. The order matters: the poster is
// closed first, then the icons must be in and input back on before the more-games button is
// tapped.
bool meetTheWeb(P& p) {
    p.answerPromptly(true);
    // Switches the prompt answers off again on the way out, as the successful path does at its
    // end.
    auto failed = [&](const std::string& what) {
        p.find("in the main menu " + what + "; the log ends:\n" + p.recentLog());
        p.answerPromptly(false);
        return false;
    };
    auto posterShown = [&] {
        return std::ranges::any_of(p.allOf<RingAlert>(), [](RingAlert* poster) {
            return poster->poster() && poster->poster()->shown() && !poster->poster()->busy();
        });
    };
    if (!p.runUntil(posterShown, 10s) || !closePromotion(p)) {
        return failed("the poster never showed");
    }
    if (!p.runUntil([&] { return isLoadedAllImageFromServer == 1 && p.inputOn(); }, 10s)) {
        return failed("the more-games icons never came in");
    }
    p.tap(*p.all("BT_MoreApp1.png").at(0));
    auto listShown = [&] {
        // The same conditions as in `closePromotion`, so a list that passes here can be closed at
        // once.
        return std::ranges::any_of(p.allOf<RingAlert_MoreGame>(), [](RingAlert_MoreGame* list) {
            return list->scale() != 0 && !list->busy() && !list->connecting();
        });
    };
    if (!p.runUntil(listShown, 5s) || !closePromotion(p)) {
        return failed("the more-games list never showed");
    }
    p.answerPromptly(false);
    return isLoadMoreGames;
}

// Clears up what the random play left behind: held fingers, a lost connection, another scene, open
// questions. Fingers go up first, so that no held touch disturbs what follows. Prompt answers stay
// on afterwards.
void calm(P& p, const std::string& sceneClass) {
    p.liftAll();
    p.java().generous = true;
    p.answerPromptly(true);
    p.java().setOnline(true);
    p.run(1.5s);  // a start or a close that the child set going comes to pass
    p.settle();
    // The scene is opened anew only if the game has wandered off; otherwise it goes on from where
    // the child left it.
    if (p.sceneName() != sceneClass && !p.open(sceneClass)) {
        p.find("the navigator cannot open " + sceneClass + " again");
        return;
    }
    // Answering one question may uncover another, so up to four are closed.
    for (int tries = 0; tries < 4; ++tries) {
        p.run(0.3s);
        if (!answerStray(p)) {
            break;
        }
    }
    closeOverlays(p);
}

bool finish(P& p, const std::string& sceneClass) {
    auto ending = endings().find(sceneClass);
    if (ending == endings().end()) {
        p.find("nothing knows how to finish " + sceneClass);
        return false;
    }
    const double start = p.seconds();
    const auto& [next, move] = ending->second;
    // Wraps the move with the time limit. The check comes before each move, so one under way is
    // not cut short and a level may overrun 400 s by the length of a move. The capture gives the
    // wrapper its own copy of the move.
    auto timed = [&, move = move] {
        if (p.seconds() - start > kLevelLimit.count()) {
            throw std::runtime_error(sceneClass + " did not end within " + std::to_string(kLevelLimit.count()) +
                                     " s of play");
        }
        move(p);
    };
    try {
        // An empty `next` has the terminating zero as its first character, which sends the scene
        // to `untilLevelComplete`.
        return *next ? leadsTo(p, sceneClass, next, timed) : untilLevelComplete(p, sceneClass, timed);
    } catch (const std::exception& stuck) {
        // Missing nodes, failed casts, bad indexes and the time limit all arrive here, so a stuck
        // level becomes a finding with the end of the log and the run can go on.
        p.find(std::string(stuck.what()) + "; the log ends:\n" + p.recentLog());
        return false;
    }
}

}  // namespace airport::monkey
