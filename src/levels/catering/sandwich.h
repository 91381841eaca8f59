#pragma once
// The sandwich of the food popup, in ten steps on the kitchen board. The child cuts a cucumber with the knife and
// drags the slices into their bowl, does the same with a tomato, tips the jam and then the cheese spread onto two
// slices of bread, spreads each twice with the spreading knife, and lays a slice of cucumber, a slice of tomato and a
// lettuce leaf on the jam. The sandwich then stacks itself up, sparkles and is made, and the popup closes by itself.
// Nothing can fail: whatever is let go before it reaches its place goes back there.
//
// The cucumber and the tomato are one piece of code and two rows, and so are the jam and the cheese.

#include <array>
#include <cstddef>

#include "levels/catering/cooking_alert.h"

namespace engine {
class ParticleSystem;
class Sprite;
}  // namespace engine

namespace airport {

class SandwichRecipe : public FoodRecipe {
public:
    // The steps, as CookingTask holds them.
    enum Step {
        kCutCucumber = 0,
        kCucumberToBowl = 1,
        kCutTomato = 2,
        kTomatoToBowl = 3,
        kPourJam = 4,
        kPourCheese = 5,
        kSpread = 6,
        kCucumberOn = 7,
        kTomatoOn = 8,
        kLettuceOn = 9,
        kAssembling = 10,
    };

    // What the finger holds, in the popup's `dragging`.
    enum Held {
        kDropped = 0,
        kKnife = 1,
        kCucumberSlices = 2,
        kTomatoSlices = 3,
        kJamBottle = 4,
        kCheeseBottle = 5,
        kSpreadingKnife = 6,
        kCucumber = 7,
        kTomato = 8,
        kLettuce = 9,
    };

    // The tag of the knife's probe: which vegetable it may cut, and whether it has started.
    static constexpr int kCucumberReady = 0;
    static constexpr int kCucumberCutting = 1;
    static constexpr int kTomatoReady = 2;
    static constexpr int kTomatoCutting = 3;

    // Where the knife cuts, from its handle under the finger, and where the spreading knife's blade spreads, from
    // its grip.
    static constexpr engine::Point kKnifeEdge{160, 220};
    static constexpr engine::Point kSpreadKnifeBlade{-150, 180};

    enum class Vegetable { Cucumber = 0, Tomato = 1 };
    enum class Spread { Jam = 0, Cheese = 1 };

    // A bowl of slices: its back, what lies in it, its front.
    struct Bowl {
        engine::Sprite* back = nullptr;
        engine::Sprite* inside = nullptr;
        engine::Sprite* front = nullptr;
    };

    explicit SandwichRecipe(Cooking_Alert& owner) : FoodRecipe(owner) {}

    void build(engine::Sprite& board) override;
    void touchBegan(engine::Point inBoard) override;
    void touchMoved(engine::Point inBoard) override;
    void touchEnded() override;

    // --- What the board shows, for a look from outside ---
    int step() const;
    engine::Sprite& knifeSprite() const { return *knife; }
    engine::Sprite& whole(Vegetable v) const { return *cuts[index(v)].whole; }
    engine::Sprite& slices(Vegetable v) const { return *cuts[index(v)].heap; }
    // The invisible hit area that the knife's probe meets to cut this one.
    engine::Sprite& zone(Vegetable v) const { return *cuts[index(v)].zone; }
    engine::Sprite& probe() const { return *knifeProbe; }
    engine::Sprite& demonstrationKnife() const { return *demoKnife; }
    const Bowl& bowl(Vegetable v) const { return cuts[index(v)].bowl; }
    engine::Sprite& bread(Spread spread) const { return *spreads[index(spread)].bread; }
    engine::Sprite& bottle(Spread spread) const { return *spreads[index(spread)].bottle; }
    engine::Sprite& spreadOnBread(Spread spread) const { return *spreads[index(spread)].onBread; }
    engine::Sprite& spreadTarget(Spread spread) const { return *spreads[index(spread)].target; }
    engine::Sprite& spreadingKnife() const { return *spreadKnife; }
    engine::Sprite& lettuceLeaf() const { return *lettuce; }
    engine::Sprite& single(Vegetable v) const { return *cuts[index(v)].single; }
    engine::Sprite& topping(Vegetable v) const { return *cuts[index(v)].onSandwich; }
    int passes(Spread spread) const;

private:
    // A vegetable on the board, from the whole one to its layer on the sandwich.
    struct Cut {
        engine::Sprite* whole = nullptr;
        engine::Sprite* heap = nullptr;  // the slices piling up under the knife
        engine::Sprite* zone = nullptr;  // what the knife's probe meets; later a hit area of its own
        Bowl bowl;
        engine::ParticleSystem* seeds = nullptr;
        engine::Sprite* single = nullptr;  // the one slice carried to the sandwich
        engine::Sprite* onSandwich = nullptr;
        int frame = 1;  // the next frame of the cut
    };
    // A slice of bread and what is poured and spread on it.
    struct Spreading {
        engine::Sprite* bread = nullptr;
        engine::Sprite* bottle = nullptr;
        engine::Sprite* onBread = nullptr;  // its tag counts the passes made
        engine::Sprite* target = nullptr;   // a small hit area on the bread
        engine::ParticleSystem* drops = nullptr;
        int settled = 0;  // passes that have settled, 1.5 s after each
    };

    static constexpr std::size_t index(Vegetable v) { return static_cast<std::size_t>(v); }
    static constexpr std::size_t index(Spread s) { return static_cast<std::size_t>(s); }

    // --- Building ---
    void addVegetables(engine::Sprite& board);
    void addKnives(engine::Sprite& board);
    void addSpreads(engine::Sprite& board);
    void addToppings(engine::Sprite& board);
    void startDemonstration(bool tomato);

    // --- What the child does ---
    void pickUpKnife();
    void pickUpSlices(Vegetable v);
    void pickUpBottle(Spread spread);
    void pickUpSpreadingKnife();
    void pickUpTopping(Vegetable v);
    void pickUpLettuce();
    void carryKnife(engine::Point to);
    void carrySlices(Vegetable v, engine::Point to);
    void carryBottle(Spread spread, engine::Point to);
    void spreadWithKnife(engine::Point to);
    void carryTopping(Vegetable v, engine::Point to);
    void carryLettuce(engine::Point to);
    void letGo(int held);

    // --- The storyboard ---
    void startCut(Vegetable v);
    void changeFrame(Vegetable v);
    void endCut(Vegetable v);
    void slicesIntoBowl(Vegetable v);
    void bringTomato();
    void bringBread();
    void demoknifeMove();
    void pour(Spread spread);
    void startPlist(Spread spread);
    void stopPlist(Spread spread);
    void passOfJam(int pass);
    void passOfCheese(int pass);
    void bringBowlToSandwich(Vegetable v, engine::Seconds delay);
    void toppingOn(Vegetable v);
    void lettuceOn();
    void EndPlist();

    // --- The hint hand ---
    void bowlHint();
    void jam_indication();
    void cheeze_indication();
    void pointOntoBread(engine::Point onto);
    void hideHand();
    void hintLater(engine::Seconds delay);

    Cut& cut(Vegetable v) { return cuts[index(v)]; }
    Spreading& spreading(Spread spread) { return spreads[index(spread)]; }

    std::array<Cut, 2> cuts{};
    std::array<Spreading, 2> spreads{};
    engine::Sprite* choppingBoard = nullptr;
    engine::Sprite* knifeProbe = nullptr;
    engine::Sprite* demoKnife = nullptr;
    engine::Sprite* knife = nullptr;
    engine::Sprite* bottleCap = nullptr;
    engine::Sprite* spreadKnife = nullptr;
    engine::Sprite* lettuceDish = nullptr;
    engine::Sprite* lettuce = nullptr;
};

}  // namespace airport
