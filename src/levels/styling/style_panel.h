#pragma once
// The style panel of the styling rooms: a panel on the right that slides in and lists the thumbnails of one category
// at a time; a tap on a thumbnail puts that look on its part of the model, with a spoken praise and a sparkle. Some
// categories stay locked behind a badge until a video has been watched for them. Each room hands the panel its own
// table of categories and the part layers they change; the panel does the rest alike for every room.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"
#include "engine/sprite.h"
#include "popup/layout.h"

namespace engine {
class Button;
class ScrollView;
}  // namespace engine

namespace airport {

// One row of a room's table. Categories are numbered from 1; the hair is always the first.
struct StyleCategory {
    std::string_view thumbnails;  // thumbnail pictures, "%d" standing for the choice 1 to count
    int count = 8;
    float pitch = 100;       // panel points between the centres of two neighbouring thumbnails
    std::string_view parts;  // the part layer's pictures, "%d" standing for the choice
    int unlockKey = 0;       // the video unlock that opens it; 0 for a category that is always open
};

// A picture name with its "%d" filled in.
std::string numbered(std::string_view pattern, int number);

// What the panel asks of the room that holds it.
class StyledRoom {
public:
    virtual ~StyledRoom() = default;
    // A locked category was opened: the room offers the video for its key.
    virtual void offerUnlock(int unlockKey) = 0;
    // A video unlock came in while the room runs: input comes back and any offer still open goes.
    virtual void unlocked() = 0;
    // The praise and the sparkle on a part that has just changed, and whatever else the room does for the choice.
    virtual void styled(engine::Sprite& part, int category, int choice) = 0;
};

class StylePanel {
public:
    // A thumbnail's tag: 100 times its category, plus its choice.
    static constexpr int tagOf(int category, int choice) { return 100 * category + choice; }

    // Builds the panel on the room's layer, sliding in from the right, with the hair list shown. `listWidth` is the
    // width of the scrolling list; `parts` holds the part layer of each category, in the table's order.
    StylePanel(engine::Node& layer, StyledRoom& room, const Layout& layout, std::span<const StyleCategory> table,
               std::vector<engine::Sprite*> parts, float listWidth);

    // The badge of a locked category, hung where the room wants it; hidden at once when its key is already set.
    void setBadge(int category, engine::Sprite& badge);

    // The child opens a category: its list shows, or a locked one empties the panel and offers its video.
    void openCategory(int category);
    // The child taps a thumbnail.
    void chooseThumbnail(int category, int choice);
    // Every frame: a key that has turned true takes its category's badge away.
    void checkUnlocks();
    // The list neither scrolls nor takes taps while input is off.
    void setInput(bool on);

    bool locked(int category) const;
    engine::Sprite& panel() const { return *thumbPanel; }
    engine::ScrollView& list() const { return *thumbScroll; }

private:
    struct Row {
        StyleCategory category;
        engine::Sprite* part = nullptr;
        std::vector<engine::Button*> thumbs;
        bool built = false;  // opened once; the hair list exists from the start all the same
        engine::Sprite* badge = nullptr;
    };
    Row& row(int category) { return rows.at(static_cast<std::size_t>(category - 1)); }
    const Row& row(int category) const { return rows.at(static_cast<std::size_t>(category - 1)); }
    bool known(int category) const { return category >= 1 && category <= static_cast<int>(rows.size()); }

    void buildList(int category);
    void showList(int category);
    void hideLists();

    StyledRoom& room;
    const float listWidth;
    std::vector<Row> rows;
    engine::Sprite* thumbPanel = nullptr;
    engine::ScrollView* thumbScroll = nullptr;
};

}  // namespace airport
