#pragma once
// Where everything of the cabin stands, in design points (1024 by 768): the floor's toys and garbage, the four seats
// with their stains, buckles and passengers, and the eight arm-rest handles.

#include <array>
#include <string_view>

#include "engine/geometry.h"
#include "engine/time.h"

namespace airport::cabin {

using engine::Point;
using namespace std::chrono_literals;

struct FloorItem {
    Point at;
    Point traySlot;  // where a toy comes to rest in the tray
};

inline constexpr std::array kToys = {
    FloorItem{.at = {331, 302}, .traySlot = {58, 78}},  FloorItem{.at = {512, 379}, .traySlot = {206, 76}},
    FloorItem{.at = {935, 297}, .traySlot = {96, 74}},  FloorItem{.at = {380, 465}, .traySlot = {121, 77}},
    FloorItem{.at = {648, 150}, .traySlot = {162, 64}}, FloorItem{.at = {517, 63}, .traySlot = {90, 61}},
    FloorItem{.at = {124, 291}, .traySlot = {204, 57}},
};

inline constexpr std::array<Point, 8> kGarbage = {{
    {471, 240},
    {699, 301},
    {190, 448},
    {352, 139},
    {269, 190},
    {570, 244},
    {706, 248},
    {888, 254},
}};

inline constexpr std::array<Point, 2> kWaterStains = {{{514, 285}, {772, 159}}};

struct Seat {
    Point chair;
    Point stain;
    Point buckle;
    std::string_view passenger;
    Point above;                 // where the passenger waits, over the top of the screen
    Point drop;                  // where the passenger lands in the seat
    Point settle;                // and then sits
    engine::Seconds loopsAfter;  // when its "General" loop starts, counted from the eighth handle
    // Where the swipe hint across this seat's belt starts, and where each further swipe starts from.
    Point swipeFrom;
    Point swipeHome;
};

inline constexpr std::array kSeats = {
    Seat{.chair = {119, 302},
         .stain = {154, 302},
         .buckle = {49, 272},
         .passenger = "Boy1",
         .above = {35, 1024},
         .drop = {35, 101},
         .settle = {35, 131},
         .loopsAfter = 0s,
         .swipeFrom = {85, 235},
         .swipeHome = {85, 235}},
    Seat{.chair = {332, 302},
         .stain = {320, 299},
         .buckle = {262, 270},
         .passenger = "Girl1",
         .above = {247, 1024},
         .drop = {247, 95},
         .settle = {247, 125},
         .loopsAfter = 1s,
         .swipeFrom = {302, 235},
         .swipeHome = {262, 235}},
    Seat{.chair = {699, 300},
         .stain = {708, 307},
         .buckle = {627, 267},
         .passenger = "Boy2",
         .above = {615, 1024},
         .drop = {615, 97},
         .settle = {615, 127},
         .loopsAfter = 0.5s,
         .swipeFrom = {667, 235},
         .swipeHome = {627, 235}},
    // The fourth stain sits on the back of the first seat.
    Seat{.chair = {916, 299},
         .stain = {106, 353},
         .buckle = {845, 266},
         .passenger = "Girl2",
         .above = {831, 1024},
         .drop = {831, 93},
         .settle = {831, 113},
         .loopsAfter = 1.5s,
         .swipeFrom = {886, 235},
         .swipeHome = {846, 235}},
};

// Handles 0 to 3 are the left arm-rests of seats 0 to 3, handles 4 to 7 the right ones. A flipped hint hand points
// from the other side.
struct ArmRest {
    Point box;
    bool handFlipped;
};

inline constexpr std::array kArmRests = {
    ArmRest{{27, 336}, true},   ArmRest{{243, 331}, true},  ArmRest{{605, 330}, false}, ArmRest{{822, 336}, true},
    ArmRest{{207, 340}, false}, ArmRest{{424, 340}, false}, ArmRest{{788, 330}, false}, ArmRest{{999, 328}, false},
};

inline constexpr Point kBinZone{936, 141};
inline constexpr Point kTrayZone{134, 101};
inline constexpr Point kMopRest{870, 275};
inline constexpr float kDryerRestX = 740;
inline constexpr float kOffRight = 1250;
inline constexpr float kBinGone = 1400;
inline constexpr float kBinRestX = 935;
inline constexpr float kTrayRestX = 134;
inline constexpr float kSwipeLength = 145;
// The share of the screen's scale that the small hint hands take.
inline constexpr float kSmallHand = 0.7f;

}  // namespace airport::cabin
