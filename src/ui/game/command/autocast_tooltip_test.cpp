// An autocast spell's tooltip follows its switch, and falls back to its plain text when the data
// gives no autocast words.

#include <gtest/gtest.h>

#include <string>

#include "ui/game/command/autocast_tooltip.h"

namespace tessera {
namespace {

// The first two rows differ only in the switch. The other three each lack one piece and expect no
// separator either. Two of them lack the line that would not be shown in that state, which proves
// that both lines must be given before either appears.
TEST(AutocastTooltipTest, TheRightButtonsLineFollowsTheSwitch) {
    const struct {
        const char* name;
        const char* text;
        const char* offTitle;
        const char* onText;
        bool on;
        std::string shown;
    } cases[] = {
        {"off: the second title", "Blesses.", "Right-click: by itself.", "Right-click: stop.", false,
         "Blesses.|n|nRight-click: by itself."},
        {"on: the second text", "Blesses.", "Right-click: by itself.", "Right-click: stop.", true,
         "Blesses.|n|nRight-click: stop."},
        {"no second text", "Blesses.", "Right-click: by itself.", nullptr, false, "Blesses."},
        {"no second title", "Blesses.", "", "Right-click: stop.", true, "Blesses."},
        {"no text", nullptr, "Right-click: by itself.", "Right-click: stop.", true, ""},
    };
    // The row's name is printed on failure, as the loop alone would not tell which case broke.
    for (const auto& c : cases)
        EXPECT_EQ(AutocastTooltip(c.text, c.offTitle, c.onText, c.on), c.shown) << c.name;
}

// The joined text would be 600 + 4 + 2 = 606 characters, so the cut to 512 falls inside the
// spell's own text.
TEST(AutocastTooltipTest, ALongTooltipIsCutAtItsLimit) {
    const std::string text(600, 'a');
    EXPECT_EQ(AutocastTooltip(text.c_str(), "off", "on", true).size(), kAutocastTooltipLimit);
}

}  // namespace
}  // namespace tessera
