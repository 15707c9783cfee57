/*
 * Checks the warp region table through its public calls: handing out and freeing slots, the count
 * of enabled slots, rectangles clipped to the grid, and saving and loading. The loading test saves
 * a small table, loads it and compares a second save byte by byte, then overwrites or cuts the
 * saved bytes at computed offsets. Those offsets follow the order and field sizes that Save
 * writes, so a change of the format must be made here too.
 */
#include "pathing/warp_region_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

// Ends are exclusive: rows 2 to 4 and columns 3 to 6, which makes 12 cells.
constexpr CellRect kRect{.row0 = 2, .col0 = 3, .row1 = 5, .col1 = 7};

TEST(WarpRegionTableTest, SlotsAreHandedOutFromOneAndAFullTableGivesSlotZero) {
    WarpRegionTable table;
    for (std::uint32_t expected = 1; expected < WarpRegionTable::kSlots; ++expected)
        ASSERT_EQ(table.AllocWarpSlot(), expected);
    EXPECT_EQ(table.AllocWarpSlot(), 0u) << "a full table";
    // Slot 0 answers as no region.
    table.SetWarpEnabled(0, true);
    table.SetWarpDestination(0, {5, 5});
    EXPECT_FALSE(table.IsWarpEnabled(0));
    EXPECT_EQ(table.GetWarpDestination(0), Vector2{});
    EXPECT_EQ(table.EnabledCount(), 0u);
    // A freed slot is the next one handed out.
    table.FreeWarpSlot(17);
    // The table was full, so 17 is the one free slot the search can find.
    EXPECT_EQ(table.AllocWarpSlot(), 17u);
    // Neither number is a slot, so nothing is freed and the table must still be full.
    table.FreeWarpSlot(0);
    table.FreeWarpSlot(WarpRegionTable::kSlots);
    EXPECT_EQ(table.AllocWarpSlot(), 0u);
}

TEST(WarpRegionTableTest, EnablingCountsASlotOnceAndFreeingTakesItsCountAway) {
    WarpRegionTable table;
    const std::uint32_t a = table.AllocWarpSlot();
    const std::uint32_t b = table.AllocWarpSlot();
    table.SetWarpEnabled(a, true);
    table.SetWarpEnabled(a, true);
    EXPECT_EQ(table.EnabledCount(), 1u) << "enabled twice, counted once";
    table.SetWarpEnabled(b, true);
    table.SetWarpEnabled(b, false);
    // A second disable must not lower the count again, which would lose the one that belongs to
    // slot a.
    table.SetWarpEnabled(b, false);
    EXPECT_EQ(table.EnabledCount(), 1u);
    table.FreeWarpSlot(a);
    EXPECT_EQ(table.EnabledCount(), 0u);
    EXPECT_FALSE(table.IsWarpEnabled(a)) << "a freed slot is disabled";
    table.SetWarpEnabled(a, true);
    EXPECT_FALSE(table.IsWarpEnabled(a)) << "an unused slot cannot be enabled";
}

TEST(WarpRegionTableTest, ARectangleNamesItsCellsOnTheGridAndSlotZeroClearsThem) {
    WarpRegionTable table;
    const std::uint32_t slot = table.AllocWarpSlot();
    // Reaches past the 10 x 8 grid on two sides and is cut to rows 0 and 1, columns 6 to 9.
    table.SetWarpRect({.row0 = -3, .col0 = 6, .row1 = 2, .col1 = 40}, slot, 10, 8);
    EXPECT_EQ(table.SlotAtCell(6, 0), slot);
    EXPECT_EQ(table.SlotAtCell(9, 1), slot);
    EXPECT_EQ(table.SlotAtCell(5, 0), 0u);
    EXPECT_EQ(table.SlotAtCell(6, 2), 0u);
    EXPECT_EQ(table.SlotAtCell(10, 0), 0u) << "off the grid";
    EXPECT_EQ(table.SlotAt({6.99f, 1.99f}), slot);
    // Has to round down to column -1. Cutting the fraction off would give column 0, which is on
    // the grid.
    EXPECT_EQ(table.SlotAt({-0.5f, 0.5f}), 0u);
    // Keeps the 10 x 8 size on purpose: another size would clear every cell, and row 1 must
    // survive here.
    table.SetWarpRect({.row0 = 0, .col0 = 0, .row1 = 1, .col1 = 7}, 0, 10, 8);
    EXPECT_EQ(table.SlotAtCell(6, 0), 0u);
    EXPECT_EQ(table.SlotAtCell(6, 1), slot);
}

TEST(WarpRegionTableTest, ASavedTableLoadsAsItWasAndADamagedOneLeavesTheTable) {
    WarpRegionTable table;
    const std::uint32_t a = table.AllocWarpSlot();
    const std::uint32_t b = table.AllocWarpSlot();
    table.SetWarpRect(kRect, a, 12, 9);
    table.SetWarpDestination(a, {1.5f, 7.25f});
    table.SetWarpEnabled(a, true);
    // Slot b is used but not enabled, so both saved states occur.
    table.SetWarpDestination(b, {3, 4});
    MemoryStream saved;
    table.Save(saved);

    WarpRegionTable loaded;
    MemoryStream in(saved.Data(), saved.Length());
    ASSERT_TRUE(loaded.Load(in));
    EXPECT_TRUE(in.AtEnd());
    MemoryStream again;
    // Saving again compares the whole state, including the cells and slots not asked about below.
    loaded.Save(again);
    ASSERT_EQ(again.Length(), saved.Length());
    EXPECT_EQ(std::memcmp(again.Data(), saved.Data(), saved.Length()), 0);
    EXPECT_EQ(loaded.EnabledCount(), 1u);
    EXPECT_EQ(loaded.SlotAtCell(4, 3), a);
    EXPECT_EQ(loaded.GetWarpDestination(a), (Vector2{1.5f, 7.25f}));
    EXPECT_EQ(loaded.AllocWarpSlot(), 3u) << "both saved slots are in use";

    // Damage: cut anywhere, a cell index beyond the grid, a huge grid, an enabled slot not in use.
    const std::uint32_t cellsAt = 4 + 255 * 9;
    const struct {
        const char* what;
        std::uint32_t length;
        std::uint32_t at;
        std::uint32_t word;
    } cases[] = {
        {"cut inside the slots", 100, 0, 0},
        {"cut inside the cells", saved.Length() - 3, 0, 0},
        {"another version", saved.Length(), 0, 7},
        {"a grid too large to hold", saved.Length(), cellsAt, 0x7FFFFFFF},
        {"more named cells than the grid has", saved.Length(), cellsAt + 8, 12 * 9 + 1},
        {"a cell beyond the grid", saved.Length(), cellsAt + 12, 12 * 9},
    };
    // The grid has 12 * 9 = 108 cells, so a count of 109 and an index of 108 are each one too
    // many. The cut of 3 bytes leaves 57 where 12 named cells need 60.
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes(saved.Data(), saved.Data() + c.length);
        // A case with both numbers 0 is a cut alone and overwrites nothing.
        if (c.at != 0 || c.word != 0) std::memcpy(bytes.data() + c.at, &c.word, 4);
        WarpRegionTable kept;
        // One slot is taken beforehand to tell the outcomes apart: the next is 2 if the table was
        // kept, but 1 if it was emptied and 3 if the saved one got in.
        kept.AllocWarpSlot();
        MemoryStream damaged(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        EXPECT_FALSE(kept.Load(damaged)) << c.what;
        EXPECT_TRUE(damaged.Failed()) << c.what;
        EXPECT_EQ(kept.AllocWarpSlot(), 2u) << "the table is unchanged: " << c.what;
    }
    std::vector<std::uint8_t> bytes(saved.Data(), saved.Data() + saved.Length());
    // The flag byte of slot b, which is 2: 4 + (2 - 1) * 9 = 13.
    bytes[4 + (b - 1) * 9] = 2;  // enabled without being in use
    MemoryStream damaged(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    EXPECT_FALSE(WarpRegionTable{}.Load(damaged));
}

}  // namespace
}  // namespace tessera
