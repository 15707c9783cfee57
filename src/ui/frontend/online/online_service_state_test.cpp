/*
 * Checks the map pool's round trip through bytes, the kind slots and choices derived from it, and
 * the life of the one shared record. The pool tests build their data with PoolOfKinds and pack it
 * with WriteMapPool, so writer and reader are tested against each other. They use records of their
 * own; only the last test touches the shared one, and it releases it again.
 */
#include "ui/frontend/online/online_service_state.h"

#include <gtest/gtest.h>

#include <vector>

#include "net/online_connection.h"

namespace tessera::frontend {
namespace {

// The game type at position n gets n + 1 maps, so the types differ in size and position 3 has maps
// 0 to 3.
MapPool PoolOfKinds(const std::vector<std::uint8_t>& kinds, std::uint32_t version = 7) {
    MapPool pool;
    pool.version = version;
    for (std::size_t n = 0; n < kinds.size(); ++n) {
        MapPoolGameType type{kinds[n], {}};
        for (std::uint8_t m = 0; m < n + 1; ++m)
            type.maps.push_back({m, "Map " + std::to_string(m), {{"Maps\\a.tmap", 9}}, "a map"});
        pool.gameTypes.push_back(type);
    }
    return pool;
}

TEST(MapPool, OnlyAWholePoolIsTaken) {
    const MapPool pool = PoolOfKinds({0, 2});
    const std::vector<std::uint8_t> bytes = WriteMapPool(pool);
    MapPool read;
    ASSERT_TRUE(ReadMapPool(bytes, read));
    EXPECT_EQ(read, pool);

    OnlineState state;
    ASSERT_TRUE(state.LoadMapPool(bytes));
    // One byte short, one byte long and no bytes at all: the three ways a pool can fail to fit its
    // size.
    std::vector<std::uint8_t> shorter(bytes.begin(), bytes.end() - 1);
    std::vector<std::uint8_t> longer = bytes;
    longer.push_back(0);
    for (const auto& bad : {shorter, longer, std::vector<std::uint8_t>{}}) {
        EXPECT_FALSE(state.LoadMapPool(bad));
        EXPECT_EQ(state.Pool(), pool) << "the pool held stays";
    }
}

TEST(MapPool, GameTypesServeTheirKindSlots) {
    struct Case {
        std::vector<std::uint8_t> kinds;
        std::array<std::uint32_t, kKindSlotCount> slots;
    };
    // Each expected entry is the position of the slot's kind in the list. In the first case kind 0
    // stands last, so slot 0 gives 3. In the last case kind 1 serves no slot.
    const Case cases[] = {
        {{4, 3, 2, 0}, {3, 2, 1, 0}},
        {{0, 2, 4}, {0, 1, kNoGameType, 2}},             // no kind 3
        {{1, 0, 0}, {2, kNoGameType, kNoGameType, kNoGameType}},  // the later of one kind wins
    };
    for (const Case& c : cases) {
        OnlineState state;
        ASSERT_TRUE(state.LoadMapPool(WriteMapPool(PoolOfKinds(c.kinds))));
        for (std::uint32_t slot = 0; slot < kKindSlotCount; ++slot)
            EXPECT_EQ(state.GetGameTypeIndex(slot), c.slots[slot]) << "slot " << slot;
    }
}

TEST(MapPool, ChoicesAreKeptForTheFirstFourGameTypes) {
    OnlineState state;
    ASSERT_TRUE(state.LoadMapPool(WriteMapPool(PoolOfKinds({0, 2, 3, 4, 1, 0}))));
    // Map 3 is the last one at position 3, and its mask starts at -1.
    EXPECT_EQ(state.GetMapChoiceMask(3, 3), -1);
    state.SetMapChoiceMask(3, 3, 0x15);
    state.SetMapChoiceMask(4, 0, 0x15);  // no fifth position
    EXPECT_EQ(state.GetMapChoiceMask(3, 256 + 3), 0x15) << "maps are counted modulo 256";
    EXPECT_EQ(state.GetMapChoiceMask(4, 0), -1);
    state.SetSelectedMap(1, 1);
    EXPECT_EQ(state.GetSelectedMap(1), 1u);
    EXPECT_EQ(state.GetSelectedMap(5), 0u);
}

TEST(OnlineState, OneRecordFollowsTheConnection) {
    // Needs a start without a record, so a test that leaves one behind would fail this line.
    EXPECT_FALSE(HasOnlineState());
    OnlineState& state = GetOnlineState();
    EXPECT_EQ(&GetOnlineState(), &state);
    // A refused connection (the certificate not the pinned one) is no connection.
    OnlineSessionEvent refused(OnlineEvent{online_event::kConnected, 1, 21, std::nullopt});
    EXPECT_EQ(state.HandleEvent(1, &refused), 1);
    EXPECT_FALSE(state.Connected());
    OnlineSessionEvent connected(OnlineEvent{online_event::kConnected, 1, 1, std::nullopt});
    EXPECT_EQ(state.HandleEvent(1, &connected), 1);
    EXPECT_TRUE(state.Connected());
    // Losing the connection needs no event data, so null is accepted here.
    EXPECT_EQ(state.HandleEvent(2, nullptr), 1);
    EXPECT_FALSE(state.Connected());
    // Asked for the password first, the player is connected all the same.
    OnlineSessionEvent asked(OnlineEvent{online_event::kConnected, 1, 16, std::nullopt});
    EXPECT_EQ(state.HandleEvent(1, &asked), 1);
    EXPECT_TRUE(state.Connected());
    state.SetServer(std::string(300, 's'));
    EXPECT_EQ(state.Server().size(), 255u);
    ReleaseOnlineState();
    EXPECT_FALSE(HasOnlineState());
    // A second release finds no record and does nothing.
    ReleaseOnlineState();
}

}  // namespace
}  // namespace tessera::frontend
