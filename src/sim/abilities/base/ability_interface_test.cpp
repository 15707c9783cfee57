// The ability root's default facing and the order-state tests of the cast-through-order base.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/game_constants.h"
#include "base/game_constants_test_support.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {
namespace {

// The default angle comes from a game constant: a folder of constant files mounted as an archive.
class DefaultAngleTest : public ::testing::Test {
  protected:
    // A fatal failure inside Open would only leave that helper; the wrapper passes it on to SetUp,
    // and the test body is then skipped instead of running without its files.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(files_.Open("tessera-h18-angle")); }
    void TearDown() override { files_.Close(); }
    // Builds a constant file with a single key: for "450" the text is a [Misc] heading followed by
    // AbilityDefaultFacing=450.
    void LoadFacing(const std::string& value) {
        files_.LoadWithFirstFile("[" + std::string(kDefaultAngleSection) + "]\n" + kDefaultAngleKey + "=" +
                                 value + "\n");
    }

    testing::GameConstantFiles files_;
};

TEST_F(DefaultAngleTest, QuarterOfTheConstant) {
    struct Case {
        const char* constant;
        Real angle;
    };
    // The expected angles fit a count of quarters cut towards zero and then wrapped into 0 to 3:
    // 359 gives 3 and so 270, -45 gives 0, and -135 gives -1, which wraps to 3 and so 270. -270.5
    // first loses its fraction, and 1e12 fits no 32-bit integer, so it counts as 0.
    const Case cases[] = {
        {"450", 90.0f}, {"-45", 0.0f},   {"-135", 270.0f},  {"359", 270.0f},
        {"0", 0.0f},    {"180", 180.0f}, {"-270.5", 90.0f}, {"1e12", 0.0f},
    };
    // One ability serves all the rows, because the angle is read from the constant on every call
    // and not kept from construction.
    AbilityPowr ability;
    for (const Case& c : cases) {
        LoadFacing(c.constant);
        EXPECT_EQ(ability.GetDefaultAngle(), c.angle) << c.constant;
    }
    // Without the constant the angle is 0.
    ReleaseGameConstants();
    EXPECT_EQ(ability.GetDefaultAngle(), 0.0f);
}

// An ability whose order-id operations the test sets.
class OrderAbility : public AbilityAAbt {
  public:
    std::int32_t GetRunningInstance() const override { return running; }
    std::uint32_t GetOrderId() const override { return base; }
    std::uint32_t GetAlternateOrderId() const override { return alternate; }
    std::uint32_t GetCurrentOrderId() const override { return p; }
    std::uint32_t GetThirdOrderId() const override { return q; }
    std::uint32_t GetFourthOrderId() const override { return r; }
    std::uint32_t GetInstanceOrderId() const override { return s; }

    std::int32_t running = 0;
    // The four family ids differ from each other and from kNoOrderId, so a match in a case below
    // can come from one operation only.
    std::uint32_t base = 0xD0010;
    std::uint32_t alternate = 0xD0020;
    std::uint32_t p = kNoOrderId;
    std::uint32_t q = 0xD0030;
    std::uint32_t r = 0xD0040;
    std::uint32_t s = kNoOrderId;
};

TEST(AbilityOrderState, TestsOverTheOrderIdFamily) {
    struct Case {
        const char* what;
        std::int32_t running;
        std::uint32_t p;
        std::uint32_t s;
        std::int32_t own;
        std::int32_t alternate;
    };
    // The own-order test holds when the ability runs with an instance order, or when P is the base
    // order or Q. The alternate test looks only at P, against the alternate order and R, so in the
    // last row both hold at once.
    const Case cases[] = {
        {"idle, no order", 0, kNoOrderId, kNoOrderId, 0, 0},
        {"running with an order", 1, kNoOrderId, 0xD0099, 1, 0},
        {"running without an order falls to P", 1, kNoOrderId, kNoOrderId, 0, 0},
        {"an order but not running", 0, kNoOrderId, 0xD0099, 0, 0},
        {"P is the base order", 0, 0xD0010, kNoOrderId, 1, 0},
        {"P is Q", 0, 0xD0030, kNoOrderId, 1, 0},
        {"P is the alternate order", 0, 0xD0020, kNoOrderId, 0, 1},
        {"P is R", 0, 0xD0040, kNoOrderId, 0, 1},
        {"P is R while running with an order", 1, 0xD0040, 0xD0099, 1, 1},
    };
    OrderAbility ability;
    for (const Case& c : cases) {
        ability.running = c.running;
        ability.p = c.p;
        ability.s = c.s;
        EXPECT_EQ(ability.IsRunningOwnOrder(), c.own) << c.what;
        EXPECT_EQ(ability.IsRunningAlternateOrder(), c.alternate) << c.what;
    }

    EXPECT_EQ(ability.IsOwnOrderId(0xD0010), 1);
    EXPECT_EQ(ability.IsOwnOrderId(0xD0020), 0);
    ability.flags = kAbilityFlagItem;
    EXPECT_EQ(ability.IsItemAbility(), 1);
    // Every bit but the item's is set, so the answer 0 shows that this one bit alone decides.
    ability.flags = ~kAbilityFlagItem;
    EXPECT_EQ(ability.IsItemAbility(), 0);
    // The order forms answer the family: the base order (no second order, so no autocast) is
    // taken, an order outside it refused.
    EXPECT_EQ(ability.CheckOrderForm(0xD0010), 0);
    EXPECT_EQ(ability.CheckPointOrderForm(0xD0077, 0, 0), kStatusRefused);
}

}  // namespace
}  // namespace tessera
