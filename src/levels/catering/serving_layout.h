#pragma once
// The serving level as data, in design points (1024 by 768): the four seated passengers, the six things on the
// counter that the child carries, the four glasses that stand in for a served drink, and the eight wishes in the
// order the passengers make them.

#include <array>
#include <string_view>

#include "engine/geometry.h"
#include "engine/time.h"

namespace airport::serving {

using engine::Point;
using namespace std::chrono_literals;

enum class Kind { Pasta, Sandwich, Drink };

struct Passenger {
    std::string_view character;
    Point seat;
    Point at;
    Point box;       // the hidden box that an item must touch to reach this passenger
    Point bubbleAt;  // the thought bubble beside the passenger's head
    bool bubbleFlipped;
    std::string_view eating;
};

enum PassengerIndex { kBoy1 = 0, kGirl1 = 1, kBoy2 = 2, kGirl2 = 3 };

inline constexpr std::array kPassengers = {
    Passenger{"Boy1", {119, 302}, {35, 131}, {116, 365}, {239, 464}, false, "Boy_Sitting_Eating_Animation"},
    Passenger{"Girl1", {332, 302}, {247, 125}, {331, 362}, {448, 464}, false, "Girl1_Sitting_Eating_Animation"},
    Passenger{"Boy2", {699, 300}, {615, 127}, {697, 366}, {588, 440}, true, "Boy_Sitting_Eating_Animation"},
    Passenger{"Girl2", {916, 299}, {831, 113}, {914, 347}, {802, 435}, true, "Girl2_Sitting_Eating_Animation"},
};

enum class Item { Spoon = 0, Tea = 1, YellowJuice = 2, Sandwich = 3, Coffee = 4, OrangeJuice = 5 };

// A thing on the counter. A drink shows its shadow at rest and its plain picture in the finger.
struct CounterItem {
    std::string_view atRest;
    std::string_view held;
    Point home;
    float hintX;  // the hint hand bobs from (hintX, 60) to (hintX + 40, 35)
    int glass;    // the glass that a served drink becomes, or kNoGlass
};

inline constexpr int kNoGlass = -1;

inline constexpr std::array kItems = {
    CounterItem{"ser_pasta_spoon.png", "ser_pasta_spoon.png", {848, 89}, 800, kNoGlass},
    CounterItem{"tea_icon_shadow.png", "tea_icon.png", {515, 107}, 550, 0},
    CounterItem{"juice_yellow_shadow.png", "juice_yellow_icon.png", {250, 110}, 280, 2},
    CounterItem{"sandwich_In_Plat.png", "sandwich_In_Plat.png", {910, 104}, 940, kNoGlass},
    CounterItem{"coffee_icon_shadow.png", "coffee_icon.png", {398, 106}, 430, 1},
    CounterItem{"juice_orange_icon_shadow.png", "juice_orange_icon.png", {71, 110}, 100, 3},
};

// A glass is a back, a liquid that sinks as the passenger drinks, and a front; back on the counter it has grown.
struct Glass {
    std::string_view back;
    std::string_view liquid;
    std::string_view front;
    Point at;
    float scale;      // times s
    float homeScale;  // times s, once it is back on the counter
};

inline constexpr std::array kGlasses = {
    Glass{"ser_glass_back.png", "ser_tea0.png", "ser_glass_front.png", {705, 335}, 1, 1.3f},
    Glass{"ser_glass_back.png", "ser_coffee0.png", "ser_glass_front.png", {340, 335}, 1, 1.3f},
    Glass{"ser_juice_back.png", "ser_juice_yellow0.png", "ser_juice_front.png", {145, 335}, 1.1f, 1.4f},
    Glass{"ser_juice_back.png", "ser_juice_orange0.png", "ser_juice_front.png", {944, 317}, 1.1f, 1.4f},
};

// The spoon's tags: empty or loaded, before and after the first pasta; the sandwich's count how many were eaten.
enum SpoonTag { kSpoonEmpty = 0, kSpoonLoaded = 1, kSpoonEmptyAgain = 2, kSpoonLoadedAgain = 3 };
enum DrinkTag { kDrinkWaiting = 0, kDrinkServed = 1 };
// Every item's tag at the start: the spoon empty, a drink waiting, no sandwich eaten yet.
inline constexpr int kItemUntouched = 0;

// One wish: the item, who wants it, and what the item's tag is when it is ready to serve and once served.
struct Order {
    Item item;
    int passenger;
    std::string_view bubble;
    Point table;  // where the served item stands before the passenger
    int ready;
    int served;
    std::string_view bowlAfterDip;  // the pasta left in the bowl once the spoon is loaded; pasta only
    engine::Seconds pauseAtHome;    // how long input stays off once the item is home again; pasta only
};

inline constexpr std::array kOrders = {
    Order{Item::Spoon, kGirl1, "think_item6.png", {434, 365}, kSpoonLoaded, kSpoonEmptyAgain, "ser_pasta2.png", 0.5s},
    Order{Item::Tea, kBoy2, "think_item5.png", {695, 319}, kDrinkWaiting, kDrinkServed, "", 0s},
    Order{Item::YellowJuice, kBoy1, "think_item2.png", {145, 330}, kDrinkWaiting, kDrinkServed, "", 0s},
    Order{Item::Sandwich, kGirl2, "think_item7.png", {920, 350}, 0, 1, "", 0s},
    Order{Item::Sandwich, kBoy1, "think_item7.png", {120, 370}, 1, 2, "", 0s},
    Order{
        Item::Spoon, kBoy2, "think_item6.png", {803, 365}, kSpoonLoadedAgain, kSpoonEmptyAgain, "ser_pasta3.png", 2.5s},
    Order{Item::Coffee, kGirl1, "think_item4.png", {330, 320}, kDrinkWaiting, kDrinkServed, "", 0s},
    Order{Item::OrangeJuice, kGirl2, "think_item3.png", {945, 380}, kDrinkWaiting, kDrinkServed, "", 0s},
};

inline constexpr int kOrderCount = static_cast<int>(kOrders.size());

constexpr Kind kindOf(Item item) {
    switch (item) {
    case Item::Spoon:
        return Kind::Pasta;
    case Item::Sandwich:
        return Kind::Sandwich;
    default:
        return Kind::Drink;
    }
}

// When each step of a serve comes, counted from the moment the item reaches the passenger.
struct Timing {
    engine::Seconds eating;
    engine::Seconds burst;
    engine::Seconds nextWish;
};

constexpr Timing timingOf(Kind kind) {
    switch (kind) {
    case Kind::Pasta:
        return {4s, 4s, 4.5s};
    case Kind::Sandwich:
        return {3s, 3s, 3.5s};
    case Kind::Drink:
        return {10s, 9.5s, 10s};
    }
    return {};
}

inline constexpr engine::Seconds kLevelEndAfterLastServe = 11s;

}  // namespace airport::serving
