#pragma once
// The ticket desk, the map's level 4: four passengers come to the desk one after another, each thinking of the ticket
// it wants (a travel class, a seat and a destination, shown in a thought cloud). The child takes a blank ticket from
// the pile, drags the wanted class and seat icons onto it and presses the destination's stamp; the finished ticket
// flies to the passenger, who cheers and walks off. After the fourth, fireworks and the level-complete popup.

#include <array>
#include <memory>
#include <optional>

#include "engine/scene.h"
#include "frame/scene_frame.h"

namespace airport {

class TicketMaking : public SceneFrame {
public:
    static constexpr int kPassengers = 4;
    // Every family holds three items; a wish value v names the item numbered v + 1 in its pictures.
    static constexpr int kChoices = 3;

    // The three parts of a ticket, in the order a wish holds them.
    enum class Slot { Class = 0, Seat = 1, Destination = 2 };
    using Wish = std::array<int, 3>;

    static std::unique_ptr<engine::Scene> scene();
    TicketMaking();

    // Input going off lets go of the icon under the finger, whose end of touch would never arrive.
    void TouchStatus(bool on) override;

protected:
    void touchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    std::optional<engine::Action> handBob(engine::Point pos, Bob bob) const override;
    void Next_Wait(int step) override;

private:
    // Where the desk stands. The touches ask this rather than the input switch, since a popup that closes switches
    // input on at any moment.
    enum class Phase { Arriving, AtDesk, Making, Served, Over };
    // What is under the finger: -1 nothing, 1 a class icon, 2 a seat icon.
    enum class Held { Nothing = -1, ClassIcon = 1, SeatIcon = 2 };
    // The level's delayed steps, sounds and bursts.
    enum class Delayed { Cheer = 2, TicketDone = 3 };
    enum class Cue { TicketFlies = 1, StampPress = 2, Thinking = 3, Silence = 99 };
    enum class Burst { Success = 1, Firework = 2, Fireworks = 3 };
    // The first passenger's tour, as steps of Next_Wait beside the frame's LevelEnd::LevelComplete.
    enum class Tour { ToSeats = 2, ToClasses = 3, Done = 4 };

    // An icon in a tray: its family and its wish value.
    struct Pick {
        Slot slot;
        int value;
    };

    // --- Building ---
    void drawWishes();
    void addPassengers();
    void addThoughtCloud();
    void addDesk();
    void addTouchZones();
    void addStamps();

    // --- What the child does ---
    void takeTicket();
    void pickUpIcon(Pick pick, int finger);
    void dragIcon();
    void placeIcon(Slot slot);
    void dropIcon();
    void pressStamp(int number);
    void shakeStamp(int number);
    std::optional<Pick> iconAt(engine::Point point) const;
    std::optional<int> stampAt(engine::Point point) const;

    // --- The storyboard ---
    void walkIn(engine::Seconds delay);
    void onThinkItem();
    void startTour();
    void someHint();
    void pressEnded();
    // The ticket goes to the passenger once its three slots are filled.
    bool finishIfDone();
    void DelayTask(Delayed step);
    void sendOffTicket();
    void cheer();
    void DelaySound(Cue cue);
    void DelayParticle(Burst burst, engine::Node& parent, engine::Point point);

    // Only the scene's touches go off; the menu and the back key keep their state.
    void touchesOff();
    // The held icon vanishes and its drop hint with it; by itself silent, for when the game takes the icon away.
    void letGo();

    int wish(Slot slot) const;
    engine::Sprite& slotIcon(Slot slot) const;
    bool slotFilled(Slot slot) const;
    Slot heldSlot() const { return held == Held::ClassIcon ? Slot::Class : Slot::Seat; }

    Phase phase = Phase::Arriving;
    int currentPassenger = 0;
    std::array<Wish, kPassengers> wishes{};
    Held held = Held::Nothing;
    int holdingFinger = engine::kNoFinger;
    engine::Point touchPoint;

    std::array<engine::Skeleton*, kPassengers> passengers{};
    engine::Sprite* draggedIcon = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* desk = nullptr;
    engine::Sprite* seatTray = nullptr;
    engine::Sprite* classTray = nullptr;
    engine::Sprite* thoughtCloud = nullptr;
    std::array<engine::Sprite*, 3> cloudIcons{};
    engine::Sprite* ticket = nullptr;
    std::array<engine::Sprite*, 3> ticketIcons{};
    std::array<engine::Sprite*, 4> stamps{};
    engine::Sprite* pileZone = nullptr;
    engine::Sprite* dropTarget = nullptr;
    engine::Sprite* probe = nullptr;
    // By family (class, seat), then by wish value.
    std::array<std::array<engine::Sprite*, kChoices>, 2> trayZones{};
};

}  // namespace airport
