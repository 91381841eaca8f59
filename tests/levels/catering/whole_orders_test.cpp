// The galley as the map starts it, with its real food popup: order after order made by touches alone, each dish in
// its recipe and each hot drink at the machine, the bell rung, until the fourth order brings the next-level button,
// which leads on to serving.

#include <array>
#include <string>

#include "drink_moves.h"
#include "juice_moves.h"
#include "kitchen_test.h"
#include "pasta_moves.h"
#include "sandwich_moves.h"

namespace airport::testing {
namespace {

class Orders : public DeskTest {
public:
    // No popup is lent to the galley: it opens its own.
    explicit Orders(engine::Size visible) : DeskTest(visible) { catering::setFoodPopupMaker({}); }

    Cooking& galley() { return dynamic_cast<Cooking&>(layer()); }
    bool arrived() {
        return runUntil([&] { return touchInputOn(); }, 6s);
    }
    bool nextLevelOffered() { return only("BT_Level_Next.png").visible() && !only("BT_Level_MoreApps.png").visible(); }

    void make(Item item) {
        if (item == Item::Tea || item == Item::Coffee) {
            pourDrink(*this, item == Item::Tea ? Cooking::Drink::Tea : Cooking::Drink::Coffee);
            return;
        }
        const Recipe recipe = recipeOf(item);
        tap(only(dishButtonOf(recipe)));
        ASSERT_TRUE(runUntil([&] { return !allOf<Cooking_Alert>().empty(); }, 1s));
        ASSERT_EQ(allOf<Cooking_Alert>().front()->recipe(), recipe);
        frame();
        if (item == Item::Sandwich) {
            cookSandwich(*this);
        } else if (item == Item::Pasta) {
            cookPasta(*this);
        } else {
            cookJuice(*this);
        }
        ASSERT_TRUE(runUntil([&] { return touchInputOn(); }, 0.5s));
        EXPECT_EQ(catering::dishFlag(recipe), 1);
    }
    // Both items made and on the tray, the bell rung, and the next galley built with the given order.
    void serve(int next) {
        const int order = galley().orderNumber();
        for (Item item : itemsOf(order)) {
            ASSERT_NO_FATAL_FAILURE(make(item));
        }
        frame();
        ASSERT_EQ(completedFood, catering::kBellArmed);
        const int served = callOnce;
        const engine::Scene* before = &scene();
        tap(only("bell.png"));
        EXPECT_EQ(completedFood, catering::kOrderLeaving);
        seedFor(next);
        ASSERT_TRUE(runUntil([&] { return &scene() != before; }, 7.5s));
        settle();
        EXPECT_EQ(callOnce, served + 1);
        ASSERT_EQ(galley().orderNumber(), next);
    }
};

struct Road {
    engine::Size screen;
    std::array<int, 4> orders;
};

class WholeOrders : public ::testing::TestWithParam<Road> {};

TEST_P(WholeOrders, FromTheMapOrderAfterOrderAndOnToServing) {
    Orders galley(GetParam().screen);
    if (!galley.unavailable().empty()) {
        GTEST_SKIP() << galley.unavailable();
    }
    const auto& orders = GetParam().orders;
    seedFor(orders[0]);
    galley.startLevel(2);
    ASSERT_EQ(galley.scene().name(), "Cooking");
    for (std::size_t k = 0; k + 1 < orders.size(); ++k) {
        SCOPED_TRACE("order " + std::to_string(orders[k]));
        ASSERT_TRUE(galley.arrived());
        EXPECT_FALSE(galley.nextLevelOffered());
        ASSERT_NO_FATAL_FAILURE(galley.serve(orders[k + 1]));
    }
    ASSERT_TRUE(galley.arrived());
    EXPECT_TRUE(galley.nextLevelOffered());
    galley.shoot("orders_fourth");
    const engine::Scene* last = &galley.scene();
    galley.tap(galley.only("BT_Level_Next.png"));
    ASSERT_TRUE(galley.leaves(*last));
    EXPECT_EQ(galley.scene().name(), "Serving");
}

// Between the two screens every dish and both hot drinks are made.
INSTANTIATE_TEST_SUITE_P(Screens, WholeOrders, ::testing::Values(Road{kSmall, {1, 2, 6, 3}}, Road{kWide, {4, 5, 3, 1}}),
                         [](const ::testing::TestParamInfo<Road>& road) { return screenName(road.param.screen); });

}  // namespace
}  // namespace airport::testing
