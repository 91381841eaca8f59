// Cabin cleaning played by touches alone: the floor tidied (wrong containers first), the puddles mopped, the seats
// dried, the arm-rests folded and the belts fastened, up to the level-complete popup; and a child who taps hidden
// things, uses many fingers and opens and closes the back key's popup in every stage.

#include "levels/cabin/cleaning.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "levels/desks/desk_test.h"
#include "popup/layout.h"

namespace airport::testing {
namespace {

constexpr int kCabinCleaning = 6;

std::string numbered(const std::string& stem, int number) { return stem + std::to_string(number) + ".png"; }

class Cabin : public DeskTest {
public:
    using DeskTest::DeskTest;

    Layout layout() { return Layout::of(engine::visibleSize()); }
    Cleaning& level() { return dynamic_cast<Cleaning&>(layer()); }
    engine::Sprite& sprite(const std::string& name) { return dynamic_cast<engine::Sprite&>(only(name)); }
    // A floor item by its picture: the item itself, not a hint's faint copy of it, which carries no tag.
    engine::Sprite& floorItem(const std::string& name) {
        for (auto* item : sprites(name)) {
            if (item->tag() != engine::kNoTag) {
                return *item;
            }
        }
        throw std::runtime_error("no " + name);
    }
    std::vector<engine::Sprite*> sprites(const std::string& name) {
        std::vector<engine::Sprite*> found;
        for (engine::Node* node : all(name)) {
            found.push_back(dynamic_cast<engine::Sprite*>(node));
        }
        return found;
    }
    // The fifteen floor items, toys first, as the scene lists them.
    std::vector<engine::Sprite*> floorItems() {
        std::vector<engine::Sprite*> items;
        for (int toy = 1; toy <= 7; ++toy) {
            items.push_back(&floorItem(numbered("cleaning_toy", toy)));
        }
        for (int piece = 1; piece <= 8; ++piece) {
            items.push_back(&floorItem(numbered("cleaning_garbage", piece)));
        }
        return items;
    }
    engine::Sprite& zone(bool tray) {
        auto zones = sprites("detectDiff.png");
        std::ranges::sort(zones, [](auto* a, auto* b) { return a->x() < b->x(); });
        return *zones.at(tray ? 0 : 1);
    }
    // The probe and the eight arm-rest boxes, which share one picture; the probe is the one at z-order 11.
    std::vector<engine::Sprite*> handleBoxes() {
        std::vector<engine::Sprite*> boxes;
        for (auto* box : sprites("detectSpr_img.png")) {
            if (box->zOrder() == 0) {
                boxes.push_back(box);
            }
        }
        return boxes;
    }
    // A point on the item that no item after it in the list covers, so that the finger holds this one.
    engine::Point onlyOn(engine::Sprite& item) {
        auto items = floorItems();
        auto self = std::ranges::find(items, &item);
        const engine::Rect box = item.box();
        for (float fy = 0.5f; fy > 0.05f; fy -= 0.1f) {
            for (float fx : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f}) {
                const engine::Point p{box.left() + fx * box.size.width, box.bottom() + fy * box.size.height};
                const bool covered = std::any_of(self + 1, items.end(), [&](engine::Sprite* later) {
                    return later->tag() != Cleaning::kDone && later->box().contains(p);
                });
                if (!covered) {
                    return p;
                }
            }
        }
        ADD_FAILURE() << item.picture() << " lies under other items";
        return centreOf(item);
    }

    // A finger that comes down, moves through the points one frame each, and lifts at the last.
    void drag(engine::Point from, const std::vector<engine::Point>& through, int finger = 0) {
        game().input().press(finger, from);
        frame();
        for (engine::Point p : through) {
            game().input().drag(finger, p);
            frame();
        }
        game().input().lift(finger, through.empty() ? from : through.back());
        frame();
    }
    // A straight way in `steps` moves.
    static std::vector<engine::Point> way(engine::Point from, engine::Point to, int steps = 8) {
        std::vector<engine::Point> points;
        for (int i = 1; i <= steps; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(steps);
            points.push_back(from + (to - from) * k);
        }
        return points;
    }
    // Where the finger goes so that the item held in it lies with its probe on `target`.
    engine::Point fingerFor(const engine::Sprite& item, engine::Point target) {
        const float s = layout().s;
        return {target.x + item.size().width / 3 * s, target.y - item.size().height / 3 * s};
    }
    // Drags the item into its container; the answer is the game time of the move that dropped it.
    float putAway(engine::Sprite& item) {
        const bool toy = item.tag() == Cleaning::kToy;
        const engine::Point from = onlyOn(item);
        float dropped = -1;
        game().input().press(0, from);
        frame();
        for (engine::Point p : way(from, fingerFor(item, zone(toy).position()))) {
            game().input().drag(0, p);
            frame();
            if (dropped < 0 && item.tag() == Cleaning::kDone) {
                dropped = clock();
            }
        }
        game().input().lift(0, fingerFor(item, zone(toy).position()));
        frame();
        EXPECT_EQ(item.tag(), Cleaning::kDone) << item.picture();
        return dropped;
    }
    // Small moves back and forth about a point, one event a frame.
    static std::vector<engine::Point> rub(engine::Point about, int moves) {
        std::vector<engine::Point> points;
        for (int i = 0; i < moves; ++i) {
            points.push_back({about.x + (i % 2 == 0 ? 2.f : -2.f), about.y});
        }
        return points;
    }
    // The finger point that puts the mop's probe on a water stain, and the dryer's on a seat stain.
    engine::Point mopOn(const engine::Sprite& stain) {
        return stain.position() + engine::Point{80 * layout().sx, 135 * layout().sy};
    }
    engine::Point dryerOn(const engine::Sprite& stain) {
        return stain.position() + engine::Point{125 * layout().s, -35 * layout().sy};
    }
    std::vector<engine::Sprite*> waterStains() {
        return {&sprite("cleaning_water_dirt1.png"), &sprite("cleaning_water_dirt2.png")};
    }
    std::vector<engine::Sprite*> seatStains() {
        std::vector<engine::Sprite*> stains;
        for (int k = 1; k <= 4; ++k) {
            stains.push_back(&sprite(numbered("cleaning_chair_dirt", k)));
        }
        return stains;
    }
    engine::Sprite& mop() { return sprite("cleaning_mtop.png"); }
    engine::Sprite& dryer() { return sprite("cleaning_dirt_cleaner.png"); }
    // The hint's faint copies of floor items: they carry no tag.
    int ghosts() {
        int count = 0;
        for (auto* node : allOf<engine::Sprite>()) {
            const bool floorPicture = node->picture().starts_with("cleaning_toy") ||
                                      node->picture().starts_with("cleaning_garbage");
            count += floorPicture && node->tag() == engine::kNoTag ? 1 : 0;
        }
        return count;
    }
    int fastenedBelts() {
        auto belts = sprites("cleaning_chiar_belt.png");
        return static_cast<int>(std::ranges::count_if(belts, [](auto* belt) { return belt->visible(); }));
    }
    int shownHands() {
        auto found = all("Indication_Hand.png");
        return static_cast<int>(std::ranges::count_if(found, [](auto* hand) { return hand->visible(); }));
    }
    // The hands stretch with the cabin: the first `small` at 0.7 of (sx, sy), the others at (sx, sy).
    void expectHandScales(std::size_t small) {
        auto found = all("Indication_Hand.png");
        ASSERT_EQ(found.size(), 8u);
        for (std::size_t k = 0; k < found.size(); ++k) {
            const float share = k < small ? 0.7f : 1.f;
            EXPECT_NEAR(found[k]->scaleX(), share * layout().sx, 1e-4f) << "hand " << k;
            EXPECT_NEAR(found[k]->scaleY(), share * layout().sy, 1e-4f) << "hand " << k;
        }
    }
    float clock() { return game().clock().count(); }
    float lastTime(const std::string& effect) { return heard("effect", effect).back().t; }
    static bool near(engine::Point a, engine::Point b, float within = 3) { return (a - b).length() < within; }

    // --- The stages, played as a child who gets them right ---

    void tidyFloor() {
        for (engine::Sprite* item : floorItems()) {
            putAway(*item);
        }
        ASSERT_TRUE(runUntil([&] { return level().stage() == Cleaning::Stage::WaterStains; }, 2s));
        ASSERT_TRUE(runUntil([&] { return !mop().busy() && mop().visible(); }, 4s));
    }
    void mopFloor() {
        tap(mop());  // a tap lets go at once: the mop flies home and nothing is clean
        ASSERT_TRUE(runUntil([&] { return touchInputOn(); }, 1s));
        for (engine::Sprite* stain : waterStains()) {
            drag(centreOf(mop()), rub(mopOn(*stain), 42));
            EXPECT_EQ(stain->tag(), Cleaning::kMopped);
            ASSERT_TRUE(runUntil([&] { return touchInputOn(); }, 1s));
        }
        ASSERT_EQ(level().stage(), Cleaning::Stage::SeatStains);
        ASSERT_TRUE(runUntil([&] { return touchInputOn() && !dryer().busy(); }, 1s));
    }
    void drySeats() {
        for (engine::Sprite* stain : seatStains()) {
            drag(centreOf(dryer()), rub(dryerOn(*stain), 104));
            EXPECT_EQ(stain->tag(), Cleaning::kDone);
        }
        ASSERT_EQ(level().stage(), Cleaning::Stage::Handles);
    }
    void foldArmRests() {
        for (engine::Sprite* box : handleBoxes()) {
            if (box->tag() != Cleaning::kDone) {
                tap(centreOf(*box));
            }
        }
        ASSERT_EQ(level().stage(), Cleaning::Stage::Belts);
    }
    void fastenBelts() {
        ASSERT_TRUE(runUntil([&] { return touchInputOn(); }, 2s));
        auto boxes = handleBoxes();
        for (int k = 0; k < 4; ++k) {
            tap(centreOf(*boxes[static_cast<std::size_t>(k)]));
            EXPECT_EQ(fastenedBelts(), k + 1);
        }
    }
};

struct Road {
    engine::Size screen;
    std::uint32_t seed;
};

std::string screenName(const engine::Size& screen) {
    return std::to_string(static_cast<int>(screen.width)) + "x" + std::to_string(static_cast<int>(screen.height));
}

class CleaningRoad : public ::testing::TestWithParam<Road> {};

TEST_P(CleaningRoad, FiveStagesAndThePopupByTouchesAlone) {
    Cabin cabin(GetParam().screen);
    if (!cabin.unavailable().empty()) {
        GTEST_SKIP() << cabin.unavailable();
    }
    engine::seedRandom(GetParam().seed);
    cabin.startLevel(kCabinCleaning);
    ASSERT_EQ(cabin.scene().name(), "Cleaning");
    const Layout layout = cabin.layout();
    cabin.run(1.2s);
    cabin.shoot("cleaning_start");
    ASSERT_TRUE(cabin.runUntil([&] { return cabin.ghosts() == 1; }, 2s)) << "the hint's ghost at 3 s";
    EXPECT_NEAR(cabin.clock(), 3.f, 0.1f);
    EXPECT_EQ(cabin.sprite("cleaning_dustbin_back.png").position(), layout.at(935, 0));
    EXPECT_EQ(cabin.sprite("cleaning_tray_back.png").position(), layout.at(134, 58));
    cabin.expectHandScales(6);

    {
        SCOPED_TRACE("the floor");
        auto items = cabin.floorItems();
        // A toy over the dustbin is no drop: released, it flies home with input off for the flight.
        engine::Sprite& toy = *items[0];
        const engine::Point home = toy.position();
        engine::Point from = cabin.onlyOn(toy);
        cabin.drag(from, cabin.way(from, cabin.fingerFor(toy, cabin.zone(false).position())));
        EXPECT_EQ(toy.tag(), Cleaning::kToy);
        EXPECT_EQ(cabin.effects("tool_back_to_place.mp3"), 1);
        EXPECT_FALSE(cabin.touchInputOn());
        ASSERT_TRUE(cabin.runUntil([&] { return cabin.touchInputOn(); }, 0.6s));
        EXPECT_TRUE(cabin.near(toy.position(), home));
        // And garbage over the tray.
        engine::Sprite& piece = *items[7];
        from = cabin.onlyOn(piece);
        cabin.drag(from, cabin.way(from, cabin.fingerFor(piece, cabin.zone(true).position())));
        EXPECT_EQ(piece.tag(), Cleaning::kGarbagePiece);
        ASSERT_TRUE(cabin.runUntil([&] { return cabin.touchInputOn(); }, 0.6s));

        const std::size_t before = cabin.mark();
        cabin.putAway(toy);
        auto heard = cabin.effectsSince(before);
        EXPECT_EQ(std::ranges::count(heard, "tool_pick_up.mp3"), 1);
        EXPECT_EQ(std::ranges::count(heard, "toy_got_effect.mp3"), 1);
        EXPECT_EQ(std::ranges::count(heard, "tool_back_to_place.mp3"), 0) << "lifting after a drop plays nothing";
        cabin.run(1.6s);
        EXPECT_EQ(toy.position(), layout.at(58, 78)) << "the first toy's slot";
        EXPECT_NEAR(toy.scale(), 0.6f * layout.s, 1e-4f);
        for (std::size_t i = 1; i + 1 < items.size(); ++i) {
            cabin.putAway(*items[i]);
        }
        cabin.shoot("cleaning_floor");
        // The check of the last piece but one has found the floor unfinished by the time the last goes in.
        cabin.run(1.6s);
        const float last = cabin.putAway(*items.back());
        EXPECT_EQ(cabin.level().stage(), Cleaning::Stage::Floor) << "the check waits 1.5 s";
        ASSERT_TRUE(cabin.runUntil([&] { return cabin.level().stage() == Cleaning::Stage::WaterStains; }, 2s));
        EXPECT_NEAR(cabin.clock() - last, 1.5f, 0.05f);
        for (int frames = 0; frames < 190; ++frames) {
            cabin.frame();
            ASSERT_EQ(cabin.ghosts(), 0) << "no ghost after the floor";
        }
        EXPECT_EQ(cabin.mop().position(), layout.at(870, 275));
        EXPECT_FALSE(cabin.sprite("cleaning_tray_back.png").visible());
        EXPECT_GT(cabin.sprite("cleaning_dustbin_back.png").x(), layout.sx * 1024);
    }
    {
        SCOPED_TRACE("the puddles");
        auto stains = cabin.waterStains();
        // A finger that rests on the stain rubs nothing; 41 moves leave it faint, the 42nd cleans it.
        const engine::Point on = cabin.mopOn(*stains[0]);
        cabin.game().input().press(0, centreOf(cabin.mop()));
        cabin.frame();
        cabin.game().input().drag(0, on);
        cabin.frame();
        cabin.run(1s);
        EXPECT_EQ(stains[0]->opacity(), 250);
        for (engine::Point p : Cabin::rub(on, 40)) {
            cabin.game().input().drag(0, p);
            cabin.frame();
        }
        EXPECT_EQ(stains[0]->opacity(), 50);
        EXPECT_EQ(stains[0]->tag(), engine::kNoTag);
        cabin.shoot("cleaning_mop");
        cabin.game().input().drag(0, on);
        cabin.frame();
        EXPECT_EQ(stains[0]->tag(), Cleaning::kMopped);
        EXPECT_EQ(stains[0]->opacity(), 0);
        cabin.game().input().lift(0, on);
        cabin.frame();
        EXPECT_EQ(cabin.level().stage(), Cleaning::Stage::WaterStains) << "one puddle left";
        ASSERT_TRUE(cabin.runUntil([&] { return cabin.touchInputOn(); }, 0.6s));
        EXPECT_TRUE(cabin.near(cabin.mop().position(), layout.at(870, 275))) << "the mop flew home";
        cabin.mopFloor();
        EXPECT_EQ(cabin.dryer().position(), layout.at(740, 90));
    }
    {
        SCOPED_TRACE("the seats");
        auto stains = cabin.seatStains();
        cabin.game().input().press(0, centreOf(cabin.dryer()));
        cabin.frame();
        EXPECT_EQ(cabin.shownHands(), 3) << "the stain on the first seat's back waits for the seat";
        cabin.game().input().lift(0, centreOf(cabin.dryer()));
        cabin.frame();
        const engine::Point on = cabin.dryerOn(*stains[0]);
        cabin.drag(centreOf(cabin.dryer()), Cabin::rub(on, 103));
        EXPECT_EQ(stains[0]->opacity(), 49);
        EXPECT_EQ(cabin.level().stage(), Cleaning::Stage::SeatStains);
        EXPECT_TRUE(cabin.near(cabin.dryer().position(), on + engine::Point{-45 * layout.s, 25 * layout.sy}))
            << "the dryer stays where it was let go";
        cabin.drySeats();
        cabin.run(1s);
        EXPECT_EQ(cabin.shownHands(), 8) << "a hint at every arm-rest";
        cabin.expectHandScales(8);
    }
    {
        SCOPED_TRACE("arm-rests and belts");
        cabin.foldArmRests();
        EXPECT_EQ(cabin.effects("whoo_came.mp3"), 1);
        EXPECT_FALSE(cabin.touchInputOn());
        cabin.run(1s);
        cabin.shoot("cleaning_passengers");
        cabin.fastenBelts();
    }
    const float fastened = cabin.clock();
    EXPECT_FALSE(cabin.touchInputOn());
    ASSERT_TRUE(cabin.runUntil([&] { return cabin.popup() != nullptr; }, 3s));
    EXPECT_NEAR(cabin.clock() - fastened, 2.5f, 0.05f);
    EXPECT_EQ(cabin.popup()->mode(), PopupMode::LevelComplete);
    std::vector<std::string> bursts;
    for (auto* system : cabin.allOf<engine::ParticleSystem>()) {
        if (system->file().starts_with("fW_") || system->file().starts_with("successSparkle_fullScreen")) {
            bursts.push_back(system->file());
            EXPECT_EQ(system->globalZ(), 1);
        }
    }
    std::ranges::sort(bursts);
    EXPECT_EQ(bursts, (std::vector<std::string>{"fW_1.plist", "fW_2.plist", "fW_3.plist", "fW_4.plist",
                                                "successSparkle_fullScreen.plist"}));
    cabin.run(1.5s);
    cabin.shoot("cleaning_end");
    engine::Node* button = cabin.inPopup("BT_Menu.png");
    ASSERT_NE(button, nullptr);
    const engine::Scene* finished = &cabin.scene();
    cabin.tap(*button);
    ASSERT_TRUE(cabin.leaves(*finished));
    EXPECT_EQ(cabin.scene().name(), "LevelSelect");
}

constexpr engine::Size kSmall{1024, 768};
constexpr engine::Size kWide{1920, 1080};

INSTANTIATE_TEST_SUITE_P(Screens, CleaningRoad, ::testing::Values(Road{kSmall, 1}, Road{kWide, 2}),
                         [](const ::testing::TestParamInfo<Road>& road) { return screenName(road.param.screen); });

class CleaningChild : public ::testing::TestWithParam<engine::Size> {};

// Whatever the child does, every stage hands over once, the floor and the level end once, and the level can be
// finished.
TEST_P(CleaningChild, HiddenThingsManyFingersAndTheBackKeyInEveryStage) {
    Cabin cabin(GetParam());
    if (!cabin.unavailable().empty()) {
        GTEST_SKIP() << cabin.unavailable();
    }
    engine::seedRandom(3);
    cabin.startLevel(kCabinCleaning);
    const Layout layout = cabin.layout();
    auto boxes = cabin.handleBoxes();
    ASSERT_EQ(boxes.size(), 8u);
    // Taps on the arm-rests, the buckles' places and the tools' resting places: none of them is anything yet.
    auto tapsFindNothing = [&](const std::string& when, const std::vector<std::string>& silent) {
        SCOPED_TRACE(when);
        std::vector<int> before;
        for (const std::string& effect : silent) {
            before.push_back(cabin.effects(effect));
        }
        std::vector<engine::Point> places = {layout.at(870, 275), layout.at(740, 90), layout.at(49, 272),
                                             layout.at(845, 266)};
        for (engine::Sprite* box : boxes) {
            if (box->tag() != Cleaning::kDone) {
                places.push_back(centreOf(*box));
            }
        }
        // A tap that lands on a floor item sends it home with input off: the next tap waits for it.
        for (engine::Point p : places) {
            cabin.tap(p);
            ASSERT_TRUE(cabin.runUntil([&] { return cabin.touchInputOn(); }, 1s));
        }
        for (std::size_t i = 0; i < silent.size(); ++i) {
            EXPECT_EQ(cabin.effects(silent[i]), before[i]) << silent[i];
        }
    };

    auto items = cabin.floorItems();
    {
        SCOPED_TRACE("the floor");
        cabin.run(1.1s);
        tapsFindNothing("the floor", {"handle_chair.mp3"});
        EXPECT_EQ(cabin.level().stage(), Cleaning::Stage::Floor);
        ASSERT_TRUE(cabin.openAndStay());
        EXPECT_TRUE(cabin.touchInputOn());

        // Three fingers on three items: each is picked up, the last is held, and one lift sends it home.
        const std::size_t before = cabin.mark();
        cabin.tapAll({cabin.onlyOn(*items[1]), cabin.onlyOn(*items[8]), cabin.onlyOn(*items[12])});
        auto heard = cabin.effectsSince(before);
        EXPECT_EQ(std::ranges::count(heard, "tool_pick_up.mp3"), 3);
        EXPECT_EQ(std::ranges::count(heard, "tool_back_to_place.mp3"), 1);
        EXPECT_EQ(items[12]->zOrder(), 5) << "the last one is held, above the floor";
        ASSERT_FALSE(cabin.touchInputOn());
        cabin.backKey();
        EXPECT_EQ(cabin.popup(), nullptr) << "no exit popup while an item flies home";
        ASSERT_TRUE(cabin.runUntil([&] { return cabin.touchInputOn(); }, 1s));
        // The back key's popup opens as a toy goes in and closes after its landing: it lands, and the touches are
        // back.
        cabin.putAway(*items[3]);
        cabin.backKey();
        ASSERT_NE(cabin.popup(), nullptr);
        cabin.run(2s);
        cabin.tap(*cabin.inPopup("web_close.png"));
        cabin.run(0.3s);
        ASSERT_EQ(cabin.popup(), nullptr);
        EXPECT_EQ(items[3]->position(), layout.at(121, 77)) << "the fourth toy's slot";
        EXPECT_TRUE(cabin.touchInputOn());

        // The last two pieces go in within 1.5 s of each other: the floor is done once.
        for (std::size_t i = 0; i + 2 < items.size(); ++i) {
            if (items[i]->tag() != Cleaning::kDone) {
                cabin.putAway(*items[i]);
            }
        }
        cabin.run(1.6s);
        cabin.putAway(*items[13]);
        cabin.putAway(*items[14]);
        tapsFindNothing("put away", {"tool_pick_up.mp3", "handle_chair.mp3"});
        ASSERT_TRUE(cabin.runUntil([&] { return cabin.level().stage() == Cleaning::Stage::WaterStains; }, 2s));
        cabin.run(2s);
        engine::Sprite& binBack = cabin.sprite("cleaning_dustbin_back.png");
        const auto sparkles = std::ranges::count_if(binBack.children(), [](auto& child) {
            return dynamic_cast<engine::ParticleSystem*>(child.get()) != nullptr;
        });
        EXPECT_EQ(sparkles, 1) << "one floor-done sparkle on the dustbin";
    }
    {
        SCOPED_TRACE("the puddles");
        ASSERT_TRUE(cabin.runUntil([&] { return !cabin.mop().busy(); }, 3s));
        ASSERT_TRUE(cabin.openAndStay());
        tapsFindNothing("the puddles", {"handle_chair.mp3"});
        ASSERT_TRUE(cabin.runUntil([&] { return cabin.touchInputOn() && !cabin.mop().busy(); }, 2s));
        // The back key while the mop is held: the popup takes the input, the mop is let go with the next touch.
        auto stains = cabin.waterStains();
        cabin.game().input().press(0, centreOf(cabin.mop()));
        cabin.frame();
        cabin.game().input().drag(0, cabin.mopOn(*stains[1]));
        cabin.frame();
        ASSERT_TRUE(cabin.openAndStay());
        cabin.game().input().lift(0, cabin.mopOn(*stains[1]));
        cabin.frame();
        cabin.mopFloor();
    }
    {
        SCOPED_TRACE("the seats");
        tapsFindNothing("the seats", {"handle_chair.mp3", "tool_back_to_place.mp3"});
        ASSERT_TRUE(cabin.openAndStay());
        // Two fingers on the dryer: one air stream; none once it is let go.
        auto streams = [&] { return cabin.all("Drayer_Partical.plist").size(); };
        cabin.game().input().press(1, centreOf(cabin.dryer()));
        cabin.game().input().press(2, centreOf(cabin.dryer()));
        cabin.frame();
        EXPECT_EQ(streams(), 1u);
        cabin.game().input().lift(1, centreOf(cabin.dryer()));
        cabin.game().input().lift(2, centreOf(cabin.dryer()));
        cabin.frame();
        cabin.frame();
        EXPECT_EQ(streams(), 0u);
        cabin.drySeats();
    }
    {
        SCOPED_TRACE("arm-rests");
        ASSERT_TRUE(cabin.openAndStay());
        cabin.tap(centreOf(*boxes[0]));
        const int folds = cabin.effects("handle_chair.mp3");
        EXPECT_GE(folds, 1);
        cabin.tap(centreOf(*boxes[0]));
        EXPECT_EQ(cabin.effects("handle_chair.mp3"), folds) << "a handle that is down does nothing";
        std::vector<engine::Point> rest;
        for (std::size_t i = 1; i < boxes.size(); ++i) {
            rest.push_back(centreOf(*boxes[i]));
        }
        cabin.tapAll(rest);
        ASSERT_EQ(cabin.level().stage(), Cleaning::Stage::Belts);
        EXPECT_EQ(cabin.effects("whoo_came.mp3"), 1);
    }
    {
        SCOPED_TRACE("belts");
        // The passengers are still arriving: the back key works, and its popup gives the touches back at once.
        EXPECT_FALSE(cabin.touchInputOn());
        ASSERT_TRUE(cabin.openAndStay());
        EXPECT_TRUE(cabin.touchInputOn());
        const int before = cabin.effects("handle_chair.mp3");
        cabin.tap(centreOf(*boxes[1]));
        cabin.tap(centreOf(*boxes[3]));
        EXPECT_EQ(cabin.effects("handle_chair.mp3"), before) << "belts out of order do nothing";
        cabin.tap(centreOf(*boxes[0]));
        cabin.tap(centreOf(*boxes[0]));
        EXPECT_EQ(cabin.fastenedBelts(), 1);
        EXPECT_EQ(cabin.effects("handle_chair.mp3"), before + 1);
        cabin.run(2s);
        cabin.shoot("cleaning_belts");
        ASSERT_TRUE(cabin.openAndStay());
        // Three fingers on the last three buckles at once, in seat order: each fastens its belt.
        cabin.tapAll({centreOf(*boxes[1]), centreOf(*boxes[2]), centreOf(*boxes[3])});
        EXPECT_EQ(cabin.fastenedBelts(), 4);
    }
    {
        SCOPED_TRACE("the end");
        EXPECT_FALSE(cabin.touchInputOn());
        cabin.backKey();
        EXPECT_EQ(cabin.popup(), nullptr) << "the back key does nothing at the end";
        // A popup that reports its closing now must not give the cabin its touches back.
        RingIndex = ring::kClosed;
        cabin.frame();
        EXPECT_FALSE(cabin.touchInputOn());
        for (engine::Sprite* box : boxes) {
            cabin.tap(centreOf(*box));
        }
        cabin.run(10s);
        EXPECT_EQ(cabin.allOf<RingAlertExtra>().size(), 1u);
        EXPECT_EQ(cabin.popup()->mode(), PopupMode::LevelComplete);
        EXPECT_EQ(cabin.effects("handle_chair.mp3"), 12) << "eight handles and four belts";
        EXPECT_EQ(cabin.all("successSparkle_fullScreen.plist").size(), 1u);
        const engine::Scene* finished = &cabin.scene();
        cabin.tap(*cabin.inPopup("BT_Replay.png"));
        ASSERT_TRUE(cabin.leaves(*finished));
        EXPECT_EQ(cabin.scene().name(), "Cleaning");
        EXPECT_EQ(cabin.level().stage(), Cleaning::Stage::Floor) << "a new cabin";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CleaningChild, ::testing::Values(kSmall, kWide),
                         [](const ::testing::TestParamInfo<engine::Size>& screen) { return screenName(screen.param); });

// A second finger that takes over what the first carries: once both lift, what the first had carried is back in its
// place, a floor item and the mop alike. Left where the first finger had it, a toy under the menu bar could never be
// taken again.
TEST(CleaningTwoFingers, WhatTheFirstCarriedGoesBackToItsPlace) {
    Cabin cabin(kSmall);
    if (!cabin.unavailable().empty()) {
        GTEST_SKIP() << cabin.unavailable();
    }
    engine::seedRandom(3);
    cabin.startLevel(kCabinCleaning);
    cabin.run(1.1s);
    const engine::Point underTheMenu = cabin.layout().at(512, 720);
    auto takeOver = [&](engine::Sprite& carried, engine::Point from, const std::function<engine::Point()>& second) {
        SCOPED_TRACE(carried.picture());
        const engine::Point home = carried.position();
        cabin.game().input().press(0, from);
        cabin.frame();
        cabin.slide(from, underTheMenu, 10);
        ASSERT_FALSE(Cabin::near(carried.position(), home)) << "the first finger carries it";
        const engine::Point at = second();
        cabin.game().input().press(1, at);
        cabin.frame();
        cabin.game().input().lift(1, at);
        cabin.frame();
        cabin.game().input().lift(0, underTheMenu);
        ASSERT_TRUE(cabin.runUntil([&] { return cabin.touchInputOn() && !carried.busy(); }, 2s));
        EXPECT_TRUE(Cabin::near(carried.position(), home));
    };
    auto items = cabin.floorItems();
    takeOver(*items[8], cabin.onlyOn(*items[8]), [&] { return cabin.onlyOn(*items[1]); });
    cabin.tidyFloor();
    takeOver(cabin.mop(), centreOf(cabin.mop()), [&] { return centreOf(cabin.mop()); });
}

}  // namespace
}  // namespace airport::testing
