// Progress bars reveal their picture by a percentage; labels draw their text only when it changes.

#include <cmath>
#include <limits>

#include "engine/widgets/label.h"
#include "engine/widgets/progress_bar.h"
#include "widgets_test.h"

namespace engine::testing {
namespace {

using ProgressBarTest = WidgetTest;
using LabelTest = WidgetTest;

// Each case puts a new bar in the scene and compares two opposite corners of its single quad,
// which fix both the part of the screen covered and the part of the picture shown.
TEST_F(ProgressBarTest, APercentRevealsThePictureFromTheLeftOrFromTheBottomUp) {
    struct Case {
        const char* name;
        const char* picture;
        ProgressBar::Growth growth;
        float percent;
        Rect screen;                      // the part drawn
        // As v runs down, the picture's bottom edge is v = 1. The glass at 25 % is 25 of its 100
        // points high, from y = 300 - 50 = 250, and its upper edge samples v = 1 - 0.25 = 0.75.
        Point lowerLeftUv, upperRightUv;  // u across, v down the picture file
    };
    // bar.png is 200 by 40 and glass.png 50 by 100, both centred on (500, 300).
    const Case cases[] = {
        {"a bar 40 % full", "bar.png", ProgressBar::FromLeft, 40, {{400, 280}, {80, 40}}, {0, 1}, {0.4f, 0}},
        {"a glass a quarter full", "glass.png", ProgressBar::Upwards, 25, {{475, 250}, {50, 25}}, {0, 1}, {1, 0.75f}},
        {"past full is full", "glass.png", ProgressBar::Upwards, 150, {{475, 250}, {50, 100}}, {0, 1}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the bars of earlier cases would still be drawn, and the count of one quad
        // would fail.
        root_->removeAllChildren();
        auto& bar = root_->add<ProgressBar>(c.picture, c.growth, Place{.at = {500, 300}});
        bar.setPercent(c.percent);
        ASSERT_EQ(drawn().size(), 1u);
        const Quad& quad = drawn().front();
        EXPECT_EQ(quad.corners[0].at, c.screen.origin);
        EXPECT_EQ(quad.corners[2].at, (Point{c.screen.right(), c.screen.top()}));
        EXPECT_EQ(quad.corners[0].uv, c.lowerLeftUv);
        EXPECT_NEAR(quad.corners[2].uv.x, c.upperRightUv.x, 1e-6f);
        EXPECT_NEAR(quad.corners[2].uv.y, c.upperRightUv.y, 1e-6f);
        EXPECT_EQ(bar.describe(), c.picture);
    }
}

TEST_F(ProgressBarTest, EmptyOrNotANumberDrawsNothing) {
    auto& bar = root_->add<ProgressBar>("bar.png", ProgressBar::FromLeft, Place{.at = {500, 300}});
    EXPECT_TRUE(drawn().empty());
    // NaN fails every ordered comparison, so a plain range clamp can let it through; the bar has
    // to hold 0 instead.
    bar.setPercent(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(bar.percent(), 0);
    EXPECT_TRUE(drawn().empty());
}

TEST_F(LabelTest, TheTextIsDrawnAgainOnlyWhenSomethingChanges) {
    auto& count = root_->add<Label>("0/36", Font{.file = "comicz.ttf", .size = 30, .color = kBlack},
                                    Place{.at = {512, 742}});
    EXPECT_EQ(count.renderings(), 1);
    // The expected widths come to 15 points a character at size 30: four characters make 60, and
    // the five of "12/36" make 75.
    EXPECT_EQ(count.size(), (Size{60, 30}));
    EXPECT_EQ(count.box().centre(), (Point{512, 742}));  // anchored at its centre

    for (int frames = 0; frames < 3; ++frames) {
        count.setText("0/36");  // a screen that writes its counter every frame
        frame();
    }
    EXPECT_EQ(count.renderings(), 1);
    count.setText("12/36");
    EXPECT_EQ(count.describe(), "12/36");
    EXPECT_EQ(count.size(), (Size{75, 30}));
    count.setColor(kWhite);
    count.setFont({.file = "Arial_Rounded_MT_Bold.ttf", .size = 30, .color = kWhite});
    // One rendering at creation, then one each for the new text, colour and font. The font repeats
    // the white already set, so only its file differs.
    EXPECT_EQ(count.renderings(), 4);
    ASSERT_EQ(drawn().size(), 1u);
    // The wider text stays centred on its place: 75 / 2 = 37.5 to the left of 512, and 30 / 2 = 15
    // below 742.
    EXPECT_EQ(drawn().front().corners[0].at, (Point{512 - 37.5f, 727}));

    count.setText("");  // nothing to draw is no failure
    EXPECT_TRUE(drawn().empty());
    // The graphics' own count agrees with the label's, and clearing the text asked for no fifth
    // rendering.
    EXPECT_EQ(graphics_.textRenderings, 4);
}

TEST_F(LabelTest, AFontThatCannotBeLoadedIsReportedByName) {
    expectedMissing_ = {"missing.ttf"};
    auto& label = root_->add<Label>("hello", Font{.file = "missing.ttf", .size = 20}, Place{.at = {100, 100}});
    // The label outlives the failure: it keeps its text but takes up no room.
    EXPECT_EQ(label.size(), (Size{}));
    EXPECT_TRUE(drawn().empty());
    EXPECT_EQ(label.describe(), "hello");
}

}  // namespace
}  // namespace engine::testing
