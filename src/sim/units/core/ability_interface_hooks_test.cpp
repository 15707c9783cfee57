/*
 * Checks which abilities each interface hook reaches, in what order and with what argument, by
 * comparing the lines the test abilities write to a shared log. A second test installs interface
 * hooks that hold the first hook back and records the order handed over instead. The log, the
 * installed hooks and the two static values outlive a test, so the fixture clears them around each
 * one.
 */
#include "sim/units/core/ability_interface_hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/units/core/unit_interface_hooks.h"
#include "sim/units/orders/order_road_fixture.h"

namespace tessera {
namespace {

using testing::AbilityLog;
using testing::GiveTestAbility;
using testing::TestAbility;
using Log = std::vector<std::string>;

struct AbilityInterfaceHooksTest : testing::OrderRoadTest {
    void SetUp() override {
        OrderRoadTest::SetUp();
        unit = NewUnit(2);
        ASSERT_NE(unit, nullptr);
        // Added at the head: the list runs last, off, first.
        first = GiveTestAbility(*unit, "first");
        off = GiveTestAbility(*unit, "off");
        last = GiveTestAbility(*unit, "last");
        // Both counts are raised, as one alone would leave the ability within reach of hooks 1 and
        // 2.
        off->disable = 1;
        off->second = 1;
        // Drops whatever giving the abilities has logged, so a test sees only the lines of its own
        // hooks.
        AbilityLog().clear();
    }
    void TearDown() override {
        // The installed hooks are taken back here, or the next test would still run with them.
        UnitInterfacePort::TakeBack();
        Deferred() = false;
        HandedOver().clear();
        OrderRoadTest::TearDown();
    }
    // Static, so that the installed lambdas can reach the value without capturing the fixture.
    static bool& Deferred() {
        static bool deferred = false;
        return deferred;
    }
    static Log& HandedOver() {
        static Log log;
        return log;
    }
    Unit* unit = nullptr;
    TestAbility* first = nullptr;
    TestAbility* off = nullptr;
    TestAbility* last = nullptr;
};

TEST_F(AbilityInterfaceHooksTest, EachHookWalksTheListInOrderAndTheFirstTwoPassOverWhatIsSwitchedOffTwice) {
    struct Case {
        void (*run)(Unit&);
        Log expected;
    };
    const Case cases[] = {
        {RunAbilityInterfaceHook1, {"hook 1 last 1", "hook 1 first 1"}},
        {RunAbilityInterfaceHook2, {"hook 2 last 1", "hook 2 first 1"}},
        {RunAbilityInterfaceHook3, {"hook 3 last", "hook 3 off", "hook 3 first"}},
        {RunAbilityInterfaceHook4, {"hook 4 last", "hook 4 off", "hook 4 first"}},
        {RunAbilityInterfaceHook5, {"hook 5 last", "hook 5 off", "hook 5 first"}},
        {RunAbilityInterfaceHook6, {"hook 6 last", "hook 6 off", "hook 6 first"}},
    };
    // Bit 0x2 is set beside 0x1 to show that the hooks get the masked bit: they log 1, not 3.
    unit->statusWord = 0x3;
    for (const Case& c : cases) {
        AbilityLog().clear();
        c.run(*unit);
        EXPECT_EQ(AbilityLog(), c.expected);
    }
    // One count alone does not keep an ability from the first two hooks.
    off->second = 0;
    // With the bit clear the logged argument turns to 0, and the ability with one count left is
    // back in its place in the middle.
    unit->statusWord = 0;
    AbilityLog().clear();
    RunAbilityInterfaceHook2(*unit);
    EXPECT_EQ(AbilityLog(), (Log{"hook 2 last 0", "hook 2 off 0", "hook 2 first 0"}));
}

TEST_F(AbilityInterfaceHooksTest, WhileTheInterfaceHoldsTheHooksTheFirstHandsTheCommandOver) {
    UnitInterfaceHooks hooks;
    hooks.abilityHooksDeferred = [] { return Deferred(); };
    hooks.handOverUnitCommand = [](Unit&, const std::uint32_t order) {
        HandedOver().push_back(std::to_string(order));
    };
    UnitInterfacePort::Install(hooks);

    // Raised after the installation: the hook asks anew on each run, so the same installed hooks
    // serve both halves of the test.
    Deferred() = true;
    RunAbilityInterfaceHook1(*unit);
    EXPECT_TRUE(AbilityLog().empty());
    EXPECT_EQ(HandedOver(), Log{std::to_string(kDeferredHookOrder)});
    // The other hooks are not held back.
    RunAbilityInterfaceHook2(*unit);
    // Two lines, for last and first; the ability that is off twice is still passed over.
    EXPECT_EQ(AbilityLog().size(), 2u);

    Deferred() = false;
    AbilityLog().clear();
    RunAbilityInterfaceHook1(*unit);
    EXPECT_EQ(AbilityLog().size(), 2u);
    // Still the one entry from the held-back run: once released, the hook walks the abilities and
    // hands nothing over.
    EXPECT_EQ(HandedOver().size(), 1u);
}

}  // namespace
}  // namespace tessera
