/*
 * Checks the rules of the user menu that need no frame: which actions a user gets and in which
 * order, which chat command an action sends, and from which corner the menu hangs. No menu is
 * opened; the tests call the three free functions with plain values. The first and last tests walk
 * a table of cases, so a new rule can be covered by adding a row.
 */
#include "ui/frontend/online/user_menu.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

using namespace frontend;

// The vectors are compared whole, which makes the order part of the check. For a contact the
// ignored flag adds nothing, and for an operator the separator must come before kick, ban and
// unban.
TEST(UserMenuActions, FollowTheUsersFlagsProductTheOwnFlagsAndTheList) {
    constexpr TypeCode kOther = CodeFromString("ZZZZ");
    const struct {
        const char* what;
        const char* name;
        std::uint32_t userFlags;
        TypeCode product;
        std::uint32_t ownFlags;
        bool fromContacts;
        std::vector<std::int32_t> actions;
    } cases[] = {
        {"a user of this product",
         "bob",
         0,
         kOwnProduct,
         0,
         false,
         {kMenuWhisper, kMenuInvite, kMenuIgnore, kMenuProfile, kMenuAddContact}},
        {"another product has no profile",
         "bob",
         0,
         kOther,
         0,
         false,
         {kMenuWhisper, kMenuInvite, kMenuIgnore, kMenuAddContact}},
        {"a name with '#' has no profile",
         "bob#2",
         0,
         kOwnProduct,
         0,
         false,
         {kMenuWhisper, kMenuInvite, kMenuIgnore, kMenuAddContact}},
        {"an ignored user is offered the end of it",
         "bob",
         kUserIgnored,
         kOther,
         0,
         false,
         {kMenuWhisper, kMenuInvite, kMenuStopIgnoring, kMenuAddContact}},
        {"a contact: order and removal, no ignoring",
         "bob",
         kUserIgnored,
         kOther,
         0,
         true,
         {kMenuWhisper, kMenuInvite, kMenuContactUp, kMenuContactDown, kMenuRemoveContact}},
        {"an operator's own actions after a separator",
         "bob",
         0,
         kOther,
         kOwnOperator,
         false,
         {kMenuWhisper, kMenuInvite, kMenuIgnore, kMenuAddContact, kMenuSeparator, kMenuKick, kMenuBan,
          kMenuUnban}},
        {"but not on contacts",
         "bob",
         0,
         kOther,
         kOwnOperator,
         true,
         {kMenuWhisper, kMenuInvite, kMenuContactUp, kMenuContactDown, kMenuRemoveContact}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UserMenuActions(c.name, c.userFlags, c.product, c.ownFlags, c.fromContacts), c.actions)
            << c.what;
}

TEST(UserMenuActions, CommandsNameTheUserAndTheOthersSendNone) {
    EXPECT_EQ(UserMenuCommand(kMenuInvite, "bob"), "/invite bob");
    EXPECT_EQ(UserMenuCommand(kMenuAddContact, "bob"), "/friends add bob");
    EXPECT_EQ(UserMenuCommand(kMenuRemoveContact, "bob"), "/friends remove bob");
    EXPECT_EQ(UserMenuCommand(kMenuIgnore, "bob"), "/ignore bob");
    // Besides the actions without a command, -1 and 99 are numbers outside the enum, which must
    // give an empty text too.
    for (const std::int32_t none :
         std::initializer_list<std::int32_t>{kMenuWhisper, kMenuProfile, kMenuNever, kMenuSeparator, -1, 99})
        EXPECT_EQ(UserMenuCommand(none, "bob"), "") << none;
}

// The menu is 0.12 wide and 0.1 high, and y grows upwards. At x 0.75 it would end at 0.87, past
// the edge at 0.8, so it hangs from its right side; at y 0.05 it would reach down to -0.05, so it
// hangs from its bottom. At 0.3 and 0.4 it ends at 0.42 and 0.3 and keeps its top left corner.
TEST(UserMenuPlacement, AMenuNearTheRightOrBottomEdgeHangsFromItsOtherCorner) {
    const struct {
        float x, y;
        bool right, bottom;
    } cases[] = {
        {0.3f, 0.4f, false, false},
        {0.75f, 0.4f, true, false},
        {0.3f, 0.05f, false, true},
        {0.75f, 0.05f, true, true},
    };
    for (const auto& c : cases) {
        const UserMenuCorner corner = PlaceUserMenu(c.x, c.y, 0.12f, 0.1f);
        EXPECT_EQ(corner.right, c.right) << c.x << "," << c.y;
        EXPECT_EQ(corner.bottom, c.bottom) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace tessera
