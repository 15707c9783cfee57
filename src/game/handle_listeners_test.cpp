/*
 * Checks the listener table through what probe agents write to a shared log, whose lines hold the
 * probe's name and the decimal code of the event it received. The cases cover delivery order, a
 * player's own table of food listeners, changes made in the middle of an event, listeners that are
 * gone and the limit per code.
 */
#include "game/handle_listeners.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/player.h"
#include "object/object_creation.h"
#include "object/object_test_support.h"
#include "platform/objects/event_dispatch.h"

namespace tessera {
namespace {

using testing::Probe;
using testing::ProbeLog;

// The log shows this code as 256; the table under test takes just the four codes 0x100 to 0x103.
constexpr std::uint32_t kFirst = 0x100;
constexpr std::uint32_t kLast = 0x103;

struct HandleListenersTest : testing::RegistryTest {
    // The name is what tells the probes apart in the log.
    Probe* MakeProbe(const char* name) {
        auto* probe = static_cast<Probe*>(CreateAgent(Probe::kTypeCode));
        probe->name = name;
        return probe;
    }
    HandleListeners table{kFirst, kLast};
};

TEST_F(HandleListenersTest, ListenersHearTheirCodeInOrder) {
    Probe* a = MakeProbe("a");
    Probe* b = MakeProbe("b");
    ASSERT_TRUE(table.Add(kFirst, 1, a->Handle()));
    ASSERT_TRUE(table.Add(kFirst, 2, b->Handle()));
    ASSERT_TRUE(table.Add(kLast, 3, b->Handle()));
    // One past the range, then no listener: both are refused before the table is touched.
    EXPECT_FALSE(table.Add(kLast + 1, 0, a->Handle()));
    EXPECT_FALSE(table.Add(kFirst, 0, kNoHandle));

    platform::objects::Event event(kFirst);
    EXPECT_TRUE(table.Notify(kFirst, event));
    // Notify hands on the caller's event, so both lines show its code 256 and not the subscribed
    // values 1 and 2.
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"a event 256", "b event 256"}));
    // This code is in the range but has no subscriptions, which Notify reports as false.
    platform::objects::Event other(kFirst + 1);
    EXPECT_FALSE(table.Notify(kFirst + 1, other));

    table.Remove(kFirst, a->Handle());
    table.Remove(kLast, b->Handle());
    EXPECT_FALSE(table.Has(kLast));
    // b was the last listener of kLast, so that entry went with it; kFirst stays because b still
    // listens there.
    ASSERT_EQ(table.Codes().size(), 1u);
    EXPECT_EQ(table.Codes()[0].subscriptions.size(), 1u);
    RemoveAgent(a);
    RemoveAgent(b);
}

// A player's food listeners hear a change of the food it has or uses, each as the event it
// subscribed with, and nothing when a value is set to what it was or another statistic changes.
TEST_F(HandleListenersTest, APlayersFoodListenersHearAChangeAsTheirOwnEvent) {
    Probe* cap = MakeProbe("cap");
    Probe* used = MakeProbe("used");
    Player player(0);
    // Gold lies outside the codes the player's table takes.
    EXPECT_FALSE(player.StatListeners().Add(kStatGold, 9, cap->Handle()));
    ASSERT_TRUE(player.StatListeners().Add(kStatSupplyProvided, 0x200, cap->Handle()));
    ASSERT_TRUE(player.StatListeners().Add(kStatSupplyUsed, 0x201, used->Handle()));
    EXPECT_TRUE(player.StatListeners().Has(kStatSupplyUsed, used->Handle()));
    EXPECT_FALSE(player.StatListeners().Has(kStatSupplyUsed, cap->Handle()));

    player.SetStat(kStatSupplyProvided, 12);
    player.AddResource(kStatSupplyUsed, 2);
    // The stat is already 2 after the line above, so this adds nothing to the log.
    player.SetStat(kStatSupplyUsed, 2);
    player.AddResource(kStatGold, 50);
    // Each probe hears the value it subscribed with as the code: 0x200 is 512 and 0x201 is 513.
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"cap event 512", "used event 513"}));
    RemoveAgent(cap);
    RemoveAgent(used);
}

TEST_F(HandleListenersTest, ChangesDuringAnEventTakeEffectAsPromised) {
    Probe* a = MakeProbe("a");
    Probe* b = MakeProbe("b");
    Probe* c = MakeProbe("c");
    table.Add(kFirst, 0, a->Handle());
    table.Add(kFirst, 0, b->Handle());
    // a unsubscribes b and subscribes c: b is not called, c hears only the next event.
    a->onDeliver = [&](platform::objects::Event&) {
        table.Remove(kFirst, b->Handle());
        table.Add(kFirst, 0, c->Handle());
        // One change is enough: left in place, the handler would subscribe c a second time on the
        // next event.
        a->onDeliver = nullptr;
    };
    platform::objects::Event event(kFirst);
    table.Notify(kFirst, event);
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"a event 256"}));
    ProbeLog().clear();
    table.Notify(kFirst, event);
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"a event 256", "c event 256"}));
    RemoveAgent(a);
    RemoveAgent(b);
    RemoveAgent(c);
}

TEST_F(HandleListenersTest, AListenerThatIsGoneIsDropped) {
    Probe* a = MakeProbe("a");
    Probe* b = MakeProbe("b");
    table.Add(kFirst, 0, a->Handle());
    table.Add(kFirst, 0, b->Handle());
    // The table is not told of the removal; the subscription stays until the event below fails to
    // resolve its handle.
    RemoveAgent(a);
    ProbeLog().clear();
    platform::objects::Event event(kFirst);
    table.Notify(kFirst, event);
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"b event 256"}));
    ASSERT_EQ(table.Codes().size(), 1u);
    EXPECT_EQ(table.Codes()[0].subscriptions.size(), 1u);
    RemoveAgent(b);
}

TEST(HandleListenersLimit, ACodeTakesAtMostItsLimit) {
    HandleListeners table(kFirst, kLast);
    for (std::uint32_t i = 0; i < HandleListeners::kMaxSubscriptionsPerCode; ++i) {
        // Adding never resolves a handle, so made-up ones will do and no registry is needed.
        ASSERT_TRUE(table.Add(kFirst, 0, {static_cast<std::int32_t>(i), 1}));
    }
    EXPECT_FALSE(table.Add(kFirst, 0, {1, 2}));
    // The limit counts per code, so a full kFirst leaves room under kLast.
    EXPECT_TRUE(table.Add(kLast, 0, {1, 2}));
}

}  // namespace
}  // namespace tessera
