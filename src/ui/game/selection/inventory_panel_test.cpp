#include "ui/game/selection/inventory_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/game/selection/panel_parts.h"

namespace tessera {
namespace {

TEST(InventorySlotTitleTest, AUsableItemNamesItsKeyAndEveryTitleKeepsToItsSize) {
    const std::string longName(70, 'a');
    // 63 plain letters, then a two-byte letter that would straddle the 64-byte limit.
    const std::string straddling = std::string(63, 'b') + "\xC3\xA9" + "c";
    struct Case {
        std::string name;
        std::string format;
        bool usable;
        std::string expected;
    };
    const Case cases[] = {
        {"Draught", "%s [%s]", true, "Draught [7]"},
        {"Amulet", "%s [%s]", false, "Amulet"},
        // Without a format the name stands alone.
        {"Draught", "", true, "Draught"},
        // The format is cut to its own size first: its second placeholder goes.
        {"D", std::string(30, '-') + "%s [%s]", true, std::string(30, '-') + "D"},
        {longName, "", false, std::string(64, 'a')},
        {straddling, "", false, std::string(63, 'b')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InventorySlotTitle(c.name, c.format, c.usable, '7'), c.expected)
            << c.name << " | " << c.format;
    }
}

}  // namespace
}  // namespace tessera
