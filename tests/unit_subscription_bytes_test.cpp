// Units saved with subscriptions in their blocks of order ids and of unit events: the bytes are
// pinned by values recorded from the writer that saved one block at a time, and loading them gives
// back the same subscriptions and, saved again, the same bytes.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/crc32.h"
#include "entry/game_classes.h"
#include "object/agent.h"
#include "object/agent_event.h"
#include "object/classes/agent_class_table.h"
#include "object/classes/game_agent.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/memory_stream.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

constexpr std::uint32_t kFirstOrder = GameAgent::kFirstOrderId;
constexpr std::uint32_t kLastOrder = GameAgent::kFirstOrderId + GameAgent::kOrderIdCount - 1;

struct Subscription {
    int unit;
    std::uint32_t code;
    std::int32_t value;
    int listener;
};

// Blocks at both ends of each range, neighbours, a block with two entries, and codes outside the
// ranges around them.
const Subscription kSubscriptions[] = {
    {0, kFirstOrder, 1, 0},
    {0, kFirstOrder + 1, 2, 1},
    {0, kLastOrder, 3, 2},
    {0, Unit::kFirstUnitEvent, 4, 0},
    {0, Unit::kUnitEventEnd - 1, 5, 1},
    {2, kFirstOrder + 0x200, 7, 0},
    {2, kFirstOrder + 0x200, -1, 2},
    {2, kFirstOrder - 1, 8, 1},  // outside the saved blocks: not part of the record
    {2, kLastOrder + 1, 9, 1},
    {3, kLastOrder, 10, 2},
    {3, Unit::kFirstUnitEvent + 3, 11, 0},
    {1, kEventAgentRemoved + 2, 12, 2},  // one of the engine's event codes every agent saves
};
constexpr int kUnits = 4;
constexpr int kListeners = 3;

struct UnitSubscriptionBytesTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(BindGameClasses()) << ClassBindingFault();
        CreateTypeRegistry();
        ASSERT_NE(GetTypeRegistry(), nullptr);
        RegisterAgentClasses();
        for (int i = 0; i < kListeners; ++i) listeners.push_back(CreateAgent(kUnitCode));
    }
    void TearDown() override {
        DestroyTypeRegistry();
        platform::objects::DestroySubscriptionTable();
    }

    std::vector<Agent*> MakeUnits(const bool subscribed) {
        std::vector<Agent*> units;
        for (int i = 0; i < kUnits; ++i) units.push_back(CreateAgent(kUnitCode));
        if (!subscribed) return units;
        for (const Subscription& s : kSubscriptions) {
            units[static_cast<std::size_t>(s.unit)]->RegisterSubscription(
                s.code, s.value, listeners[static_cast<std::size_t>(s.listener)]);
        }
        return units;
    }

    static std::vector<std::uint8_t> Save(const std::vector<Agent*>& units) {
        MemoryStream stream;
        for (Agent* unit : units) unit->SaveState(stream);
        return {stream.Data(), stream.Data() + stream.Length()};
    }

    std::vector<Agent*> listeners;
};

TEST_F(UnitSubscriptionBytesTest, SavesAsRecordedAndLoadsBackTheSameSubscriptions) {
    const std::vector<Agent*> units = MakeUnits(true);
    const std::vector<std::uint8_t> saved = Save(units);
    std::uint32_t crc = 0;
    TableCrc32(saved.data(), saved.size(), crc);
    // Each unit ends with its reveal marker's handle, then its pool's allowance and bonus, its
    // second notice counter and its second flag word.
    EXPECT_EQ(saved.size(), 19284u);
    EXPECT_EQ(crc, 0xc9a16f55u);

    const std::vector<Agent*> loaded = MakeUnits(false);
    MemoryStream in(saved.data(), static_cast<std::uint32_t>(saved.size()));
    for (Agent* unit : loaded) unit->LoadState(in);
    ASSERT_FALSE(in.Failed());
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(Save(loaded), saved);
    const platform::objects::SubscriptionTable& table = platform::objects::GetSubscriptionTable();
    for (const Subscription& s : kSubscriptions) {
        const bool inBlocks = s.code != kFirstOrder - 1 && s.code != kLastOrder + 1;
        EXPECT_EQ(table.Find(loaded[static_cast<std::size_t>(s.unit)], s.code) != nullptr, inBlocks)
            << s.unit << " " << s.code;
    }
    EXPECT_EQ(table.Find(loaded[1], kFirstOrder), nullptr);
}

TEST_F(UnitSubscriptionBytesTest, CutOrOverlongBlocksFailTheLoad) {
    const std::vector<Agent*> units = MakeUnits(true);
    const std::vector<std::uint8_t> saved = Save({units[0]});
    for (const std::size_t cut : {std::size_t{4}, saved.size() / 3, saved.size() / 2, saved.size() - 1}) {
        Agent* const unit = CreateAgent(kUnitCode);
        MemoryStream in(saved.data(), static_cast<std::uint32_t>(cut));
        unit->LoadState(in);
        EXPECT_TRUE(in.Failed()) << cut;
    }
    // In the middle of the longest run of empty blocks (the order ids of a unit without
    // subscriptions), a block that claims more entries than the bytes left.
    std::vector<std::uint8_t> bytes = Save({units[1]});
    std::size_t bestStart = 0;
    std::size_t bestWords = 0;
    for (std::size_t at = 0; at + 4 <= bytes.size();) {
        std::size_t words = 0;
        while (at + 4 * (words + 1) <= bytes.size() && bytes[at + 4 * words] == 0 &&
               bytes[at + 4 * words + 1] == 0 && bytes[at + 4 * words + 2] == 0 &&
               bytes[at + 4 * words + 3] == 0) {
            ++words;
        }
        if (words > bestWords) {
            bestWords = words;
            bestStart = at;
        }
        at += 4 * (words + 1);
    }
    ASSERT_GE(bestWords, GameAgent::kOrderIdCount);
    bytes[bestStart + 4 * (bestWords / 2) + 2] = 1;  // a count of 0x10000
    Agent* const unit = CreateAgent(kUnitCode);
    MemoryStream in(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    unit->LoadState(in);
    EXPECT_TRUE(in.Failed());
}

}  // namespace
}  // namespace tessera
