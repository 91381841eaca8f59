#pragma once
// Where everything of the sandwich lies on the kitchen board, and the rows that make the cucumber and the tomato, and
// the jam and the cheese, one piece of code each. Points are the board's own, from its lower left.

#include <array>
#include <cstdint>
#include <string>

#include "engine/geometry.h"
#include "engine/time.h"
#include "levels/catering/sandwich.h"

namespace airport::sandwich_board {

using namespace std::chrono_literals;
using engine::Point;
using Vegetable = SandwichRecipe::Vegetable;
using Spread = SandwichRecipe::Spread;

// A vegetable: cut under the knife into a heap of slices, carried to its bowl, and one slice onto the sandwich.
struct VegetableRow {
    const char* wholeStem;  // frames 1 to `frames`, shorter in each
    const char* heapStem;   // the heap with one more slice in each frame
    int frames;
    Point wholeStart;
    Point wholeAt;
    Point heapStart;
    Point heapHome;  // where the heap glides back to when it is let go
    Point zoneAt;
    const char* bowlBack;
    const char* inBowl;
    const char* bowlFront;
    Point inBowlStart;
    const char* seeds;
    const char* cutKey;  // the timer of its cut
    int ready;           // the knife's probe tag that lets it cut this one
    int cutting;
    int slicesStep;   // CookingTask while its slices wait for the bowl
    int nextStep;     // once they are in
    int held;         // `dragging` while the heap is held
    Point knifeFrom;  // the knife's way through it while it cuts
    Point knifeTo;
    Point handFrom;  // where the hint hand comes from to show the heap
    const char* single;
    const char* onSandwich;
    Point onBread;
    Point stacked;
    int toppingStep;
    int toppingHeld;
};

inline constexpr std::array kVegetables = {
    VegetableRow{.wholeStem = "cooking_cucumber",
                 .heapStem = "cooking_cucu_cut",
                 .frames = 21,
                 .wholeStart = {2500, 401},
                 .wholeAt = {473, 401},
                 .heapStart = {604, 270},
                 .heapHome = {604, 270},
                 .zoneAt = {601, 387},
                 .bowlBack = "bowl_back.png",
                 .inBowl = "bowl_cucumber.png",
                 .bowlFront = "bowl_front.png",
                 .inBowlStart = {1500, 150},
                 .seeds = "seedCucumber.plist",
                 .cutKey = "changeCucumber",
                 .ready = SandwichRecipe::kCucumberReady,
                 .cutting = SandwichRecipe::kCucumberCutting,
                 .slicesStep = SandwichRecipe::kCucumberToBowl,
                 .nextStep = SandwichRecipe::kCutTomato,
                 .held = SandwichRecipe::kCucumberSlices,
                 .knifeFrom = {439, 167},
                 .knifeTo = {151, 231},
                 .handFrom = {604, 230},
                 .single = "single_cucumber2.png",
                 .onSandwich = "sandwich_cucumber1.png",
                 .onBread = {618, 252},
                 .stacked = {543, 290},
                 .toppingStep = SandwichRecipe::kCucumberOn,
                 .toppingHeld = SandwichRecipe::kCucumber},
    VegetableRow{.wholeStem = "cooking_tamato",
                 .heapStem = "cooking_tomato_cut",
                 .frames = 16,
                 .wholeStart = {1500, 392},
                 .wholeAt = {450, 392},
                 .heapStart = {1500, 220},
                 .heapHome = {576, 220},
                 .zoneAt = {520, 394},
                 .bowlBack = "tomato_bowl_back.png",
                 .inBowl = "bowl_tomato.png",
                 .bowlFront = "tomato_bowl_front.png",
                 .inBowlStart = {571, 394},
                 .seeds = "seedTomato.plist",
                 .cutKey = "changeTomato",
                 .ready = SandwichRecipe::kTomatoReady,
                 .cutting = SandwichRecipe::kTomatoCutting,
                 .slicesStep = SandwichRecipe::kTomatoToBowl,
                 .nextStep = SandwichRecipe::kPourJam,
                 .held = SandwichRecipe::kTomatoSlices,
                 .knifeFrom = {416, 184},
                 .knifeTo = {217, 240},
                 .handFrom = {82, 272},
                 .single = "Single_tomato1.png",
                 .onSandwich = "sandwich_tomato1.png",
                 .onBread = {615, 248},
                 .stacked = {540, 286},
                 .toppingStep = SandwichRecipe::kTomatoOn,
                 .toppingHeld = SandwichRecipe::kTomato},
};

// A spread: its bottle tipped over its slice of bread, and two passes of the spreading knife.
struct SpreadRow {
    Point breadStart;
    Point breadAt;
    Point breadStacked;
    const char* bottle;
    const char* stem;  // the spread on the bread: 1 a blob, 2 half spread, 3 all over
    Point spreadAt;
    Point pourAt;  // the bottle pours once it meets this point
    Point jumpTo;
    Point tiltedAt;
    const char* drops;
    const char* startKey;  // the timers of its pouring
    const char* stopKey;
    const char* flecks;
    const char* knifePicture;
    int pourStep;
    int nextStep;
    int held;
};

inline constexpr std::array kSpreads = {
    SpreadRow{.breadStart = {1500, 217},
              .breadAt = {596, 217},
              .breadStacked = {521, 255},
              .bottle = "cooking_bottle_front_jam.png",
              .stem = "cooking_jam",
              .spreadAt = {610, 235},
              .pourAt = {610, 270},
              .jumpTo = {636, 285},
              .tiltedAt = {667, 409},
              .drops = "jemDrops.plist",
              .startKey = "startjamPlist",
              .stopKey = "stopjamPlist",
              .flecks = "jamParts.plist",
              .knifePicture = "cooking_knife_jam.png",
              .pourStep = SandwichRecipe::kPourJam,
              .nextStep = SandwichRecipe::kPourCheese,
              .held = SandwichRecipe::kJamBottle},
    SpreadRow{.breadStart = {1500, 360},
              .breadAt = {450, 360},
              .breadStacked = {514, 302},
              .bottle = "cooking_bottle_front_cheeze.png",
              .stem = "cooking_cheeze",
              .spreadAt = {450, 385},
              .pourAt = {470, 400},
              .jumpTo = {490, 415},
              .tiltedAt = {540, 550},
              .drops = "peanutDrops.plist",
              .startKey = "startcheezePlist",
              .stopKey = "stopcheezePlist",
              .flecks = "peanutParts.plist",
              .knifePicture = "cooking_knife_cheeze.png",
              .pourStep = SandwichRecipe::kPourCheese,
              .nextStep = SandwichRecipe::kSpread,
              .held = SandwichRecipe::kCheeseBottle},
};

constexpr const VegetableRow& rowOf(Vegetable v) { return kVegetables[static_cast<std::size_t>(v)]; }
constexpr const SpreadRow& rowOf(Spread spread) { return kSpreads[static_cast<std::size_t>(spread)]; }

inline std::string frameOf(const char* stem, int frame) { return stem + std::to_string(frame) + ".png"; }
inline std::string spreadPicture(const SpreadRow& row, int look) { return frameOf(row.stem, look); }

// --- The board ---
// The pantry fills the board's niche, which the pasta's list stands in; it is scenery, under all the rest.
constexpr Point kPantryAt{74, 280};
constexpr Point kChoppingBoardAt{538, 280};
constexpr float kVegetableScale = 0.9f;
constexpr Point kProbeStart{100, 150};
// The tomato's heap waits by the tomato while it is cut.
constexpr Point kTomatoHeapAt{508, 225};
constexpr int kZoneZOrder = 10;
constexpr Point kBowlAway{1500, 150};
constexpr Point kBowlOnBoard{380, 392};
constexpr Point kInBowlOnBoard{380, 376};
constexpr Point kBowlGone{1500, 392};
constexpr Point kInBowlGone{1500, 376};
// At the sandwich, smaller, the bowl stands at the left edge; then it goes off that way.
constexpr Point kBowlBySandwich{75, 265};
constexpr Point kInBowlBySandwich{75, 249};
constexpr Point kBowlOffLeft{-500, 265};
constexpr Point kInBowlOffLeft{-500, 249};
constexpr float kBowlBySandwichScale = 0.65f;
inline constexpr std::array kBowlBySandwichZOrders = {5, 6, 7};  // back, inside, front

// --- The knives ---
constexpr Point kKnifeHome{18, 153};
// Far enough to the left that the knife, which is drawn from its lower left, stays out of sight beside the
// board on screens as wide as 20:9 too.
constexpr Point kKnifeGone{-800, 155};
constexpr Point kKnifeEdge = SandwichRecipe::kKnifeEdge;
constexpr Point kSeedsOnKnife{140, 160};
constexpr std::uint8_t kDemonstrationOpacity = 150;
inline constexpr std::array kDemonstrationCucumber = {Point{436, 171}, Point{193, 233}};
inline constexpr std::array kDemonstrationTomato = {Point{283, 220}, Point{217, 240}};
constexpr float kKnifeRock = 30;
constexpr engine::Seconds kFrameEvery = 0.25s;

constexpr Point kSpreadKnifeAway{-500, 150};
constexpr Point kSpreadKnifeHome{110, 115};
constexpr Point kSpreadKnifeGone{-500, 40};
constexpr Point kSpreadKnifeGrip{0.8f, 0};
constexpr float kSpreadKnifeHeld = -30;
constexpr Point kSpreadKnifeBlade = SandwichRecipe::kSpreadKnifeBlade;
constexpr Point kFlecksOnKnife{80, 220};
constexpr int kPassesEach = 2;
constexpr engine::Seconds kPassSettles = 1.5s;

// --- The bottles ---
constexpr Point kBottleAway{-500, 272};
constexpr Point kBottleHome{82, 272};
constexpr Point kCapAway{-500, 320};
constexpr Point kCapHome{82, 320};
constexpr Point kCapOnBottle{0, 48};
constexpr float kCapFlightY = 1500;
constexpr float kBottleTipped = -75;
constexpr Point kDropsOnBottle{15, 120};
constexpr float kDropsTurn = 75;
constexpr float kTargetScale = 0.35f;

// --- The toppings ---
constexpr Point kToppingHome{70, 295};
constexpr float kToppingScale = 0.8f;
constexpr int kToppingZOrder = 10;
constexpr Point kLettuceAway{-500, 265};
constexpr Point kLettuceHome{75, 265};
constexpr Point kLettuceOnBread{598, 246};
constexpr float kLettuceSmall = 0.35f;
constexpr Point kLettuceDishAway{-500, 250};
constexpr Point kLettuceDishHome{75, 250};
constexpr float kLettuceDishScale = 1.3f;
constexpr Point kJamStacked{535, 273};
constexpr Point kLettuceStacked{523, 284};

constexpr int kCarriedZOrder = 15;
constexpr Point kSparkleAt{455.5f, 302};
constexpr float kSparkleScale = 2;
constexpr Point kSparkleOnBread{200, 111};

// --- The hint hand ---
constexpr Point kHandAtHeap{604, 230};
constexpr Point kHandNudge{650, 200};
constexpr Point kHandAtBowl{505, 350};
constexpr Point kHandIntoBowl{550, 300};
constexpr Point kHandFromEdge{75, 250};
constexpr Point kHandOntoJam{600, 235};
constexpr Point kHandOntoCheese{470, 400};

}  // namespace airport::sandwich_board
