/*
 * Checks the two parts of the invitation that need no frames: how names are spread over the slots,
 * and how the countdown ends, is stopped and is shown again. Both are driven by direct calls, so
 * each Tick stands for a second without any waiting.
 */
#include "ui/frontend/online/invitation_panel.h"

#include <gtest/gtest.h>

namespace tessera::frontend {
namespace {

TEST(InvitationSlots, MembersThenTheOwnName) {
    const struct {
        std::vector<std::string> members;
        std::size_t shown;
        std::array<std::string, kInvitationSlots> names;
    } cases[] = {
        {{}, 1, {"me", "", "", ""}},
        {{"bob"}, 2, {"bob", "me", "", ""}},
        {{"bob", "carol", "dan"}, 4, {"bob", "carol", "dan", "me"}},
        // A longer list shows its first three.
        {{"bob", "carol", "dan", "eve"}, 4, {"bob", "carol", "dan", "me"}},
    };
    // The member count is traced, so a failure tells which case it belongs to.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.members.size());
        const InvitationSlots slots = MakeInvitationSlots(c.members, "me");
        EXPECT_EQ(slots.shown, c.shown);
        EXPECT_EQ(slots.names, c.names);
    }
}

TEST(InvitationCountdown, DeclinesOnTheLastTickAndStopsForGood) {
    InvitationCountdown countdown;
    countdown.Show(30);
    // The loop makes 29 ticks, leaving 1 second for the deciding tick below.
    for (int tick = 1; tick < 30; ++tick) ASSERT_FALSE(countdown.Tick()) << tick;
    EXPECT_EQ(countdown.remaining(), 1);
    EXPECT_TRUE(countdown.Tick()) << "the thirtieth tick declines";
    EXPECT_FALSE(countdown.running());
    EXPECT_FALSE(countdown.Tick());

    // A show of 0 seconds keeps the running countdown and its value.
    countdown.Show(10);
    // One tick takes 10 to 9, so a restart by the 0-second show would be noticed.
    countdown.Tick();
    countdown.Show(0);
    EXPECT_TRUE(countdown.running());
    EXPECT_EQ(countdown.remaining(), 9);
    // Accepting stops it: no later tick declines.
    countdown.Stop();
    for (int tick = 0; tick < 20; ++tick) EXPECT_FALSE(countdown.Tick());
}

}  // namespace
}  // namespace tessera::frontend
