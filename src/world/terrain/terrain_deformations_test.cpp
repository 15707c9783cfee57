/*
 * Drives the deformations through a flat 32 by 32 terrain with one test kind whose result reveals
 * both the cycle count and the progress. Time passes only through Update calls, so each expected
 * offset follows from the milliseconds added so far. The tests cover cycle ends, grid rectangles,
 * stopping and fading, overlaps, permanent changes to the ground, and saved blocks, including cut,
 * altered and version 0 ones.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/objects/memory_stream.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_deformations.h"
#include "world/terrain/terrain_test_support.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using testing::TerrainTest;

constexpr TypeCode kLift = CodeFromString("Tlft");

// 10 units per cycle done plus the progress within the cycle, so the tests can read both.
float Lift(const DeformationSample& sample) {
    return 10.0f * static_cast<float>(sample.cyclesDone) + sample.progress;
}

// Gives each test its own flat terrain with the Lift kind registered. The grid must be set up
// before Add is called, as Add returns -1 on a terrain without grid points.
class DeformationTest : public TerrainTest {
  protected:
    void SetUp() override {
        TerrainTest::SetUp();
        terrain_ = &NewTerrain();
        SetUpFlat(*terrain_, 32, 32);
        deformations_ = &terrain_->GetDeformations();
        deformations_->RegisterKind(kLift, Lift);
    }
    static DeformationRequest Request(const std::int32_t duration, const std::int32_t cycles,
                                      const bool permanent = false) {
        DeformationRequest request;
        request.kind = kLift;
        request.duration = duration;
        request.cycles = cycles;
        request.permanent = permanent ? 1 : 0;
        return request;
    }
    // A rectangle around grid point (16, 16) and its neighbours.
    WorldRect Around(const std::int32_t col, const std::int32_t row) const {
        const TerrainCell& c = *terrain_->Grid().GetCellAt(col, row);
        // 200 units reach past the neighbours at 128 but not to the next points at 256, so the
        // rectangle holds 3 by 3 points and the centre is offsets[4].
        return {c.WorldY() - 200.0f, c.WorldX() - 200.0f, c.WorldY() + 200.0f, c.WorldX() + 200.0f};
    }
    float OffsetAt(const std::int32_t col, const std::int32_t row) const {
        return deformations_->GetOffset(col, row);
    }

    // Owned by *terrain_, so it is valid only as long as that terrain.
    TerrainDeformations* deformations_ = nullptr;

    Terrain* terrain_ = nullptr;
};

TEST_F(DeformationTest, CyclesEndOnTheFirstUpdateAtOrAfterTheirTotalTime) {
    const std::int32_t id = deformations_->Add(Around(16, 16), false, Request(1000, 3));
    ASSERT_GE(id, 0);
    const TerrainDeformation* entry = deformations_->Find(id);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->firstColumn, 15);
    EXPECT_EQ(entry->lastColumn, 17);
    // 29 steps of 100 ms leave the clock at 2,900: two cycles done and 900 ms into the third.
    for (int i = 0; i < 29; ++i) deformations_->Update(0.1f);
    EXPECT_EQ(deformations_->ActiveCount(), 1) << "2,900 ms";
    EXPECT_EQ(entry->cyclesDone, 2);
    // The third cycle began at 2,000, so 1,050 ms have elapsed in it: one more cycle is counted,
    // the limit of 3 is reached, and progress is set to 1 instead of 50 / 1000.
    deformations_->Update(0.15f);
    EXPECT_EQ(deformations_->ActiveCount(), 0) << "3,050 ms";
    // The ended entry can still be read through the pointer because no later Add has reused its
    // slot.
    EXPECT_EQ(entry->cyclesDone, 3);
    // Lift gives 10 * 3 + 1.
    EXPECT_EQ(entry->offsets[4], 31.0f) << "its last computation held progress 1";
    EXPECT_EQ(OffsetAt(16, 16), 0.0f) << "an ended deformation offsets nothing";
}

// A rectangle's grid points: trunc((edge - grid minimum) / 128), plus 1 for the first ones, each
// clamped into the grid.
TEST_F(DeformationTest, TheRectangleCoversTheGridPointsInsideIt) {
    const WorldRect& b = terrain_->Grid().Bounds();
    const struct Case {
        float minX;
        float maxX;
        std::int32_t first;
        std::int32_t last;
    } cases[] = {
        {b.minX - 300.0f, b.minX + 300.0f, 0, 2},  // more than a cell outside: the edge column too
        {b.minX - 50.0f, b.minX + 300.0f, 1, 2},   // less than a cell outside: trunc gives 0, then + 1
        {b.minX + 130.0f, b.minX + 700.0f, 2, 5},
        {b.maxX - 100.0f, b.maxX + 900.0f, 32, 32},
    };
    // In the third case 130 / 128 truncates to 1, plus 1 is 2, and 700 / 128 gives 5. In the last,
    // the left edge is 3,996 units in, which gives 31 + 1 = 32, and the right edge is clamped to
    // 32.
    for (const Case& c : cases) {
        const std::int32_t id = deformations_->Add({b.minY + 200.0f, c.minX, b.minY + 600.0f, c.maxX}, false,
                                                   Request(1000, 1));
        const TerrainDeformation* const entry = deformations_->Find(id);
        ASSERT_NE(entry, nullptr) << c.minX;
        EXPECT_EQ(entry->firstColumn, c.first) << c.minX - b.minX;
        EXPECT_EQ(entry->lastColumn, c.last) << c.minX - b.minX;
        // The same rule for rows: 200 / 128 gives 1 + 1 = 2, and 600 / 128 gives 4.
        EXPECT_EQ(entry->firstRow, 2);
        EXPECT_EQ(entry->lastRow, 4);
        // Frees the slot, so the next case's Add reuses it; each round therefore looks its entry
        // up again by id.
        deformations_->StopAll();
    }
}

TEST_F(DeformationTest, ADurationOfZeroAlwaysReportsFullProgress) {
    deformations_->Add(Around(16, 16), false, Request(0, 5));
    deformations_->Update(0.01f);
    // No cycle is counted and progress is 1, so Lift returns 10 * 0 + 1.
    EXPECT_EQ(deformations_->Entries()[0].offsets[0], 1.0f);
}

TEST_F(DeformationTest, AnEndlessDeformationRunsUntilStopped) {
    const std::int32_t id = deformations_->Add(Around(16, 16), false, Request(-100, 1));
    // 2,500 ms is far beyond the single 100 ms cycle requested; the negative duration makes the
    // limit irrelevant.
    for (int i = 0; i < 50; ++i) deformations_->Update(0.05f);
    EXPECT_EQ(deformations_->ActiveCount(), 1);
    deformations_->Stop(id, 0);
    // Stop only marks the entry, and the update after it ends it, even with no fade time.
    EXPECT_EQ(deformations_->ActiveCount(), 1);
    deformations_->Update(0.05f);
    EXPECT_EQ(deformations_->ActiveCount(), 0);
}

TEST_F(DeformationTest, AStopFadesTheOffsetsOut) {
    // A duration of 0 holds Lift at 1, so the offset read below is the fade factor itself: 1 - 250
    // / 1000.
    const std::int32_t id = deformations_->Add(Around(16, 16), false, Request(0, 1000));
    deformations_->Update(0.01f);
    deformations_->Stop(id, 1000);
    deformations_->Update(0.25f);
    EXPECT_FLOAT_EQ(OffsetAt(16, 16), 0.75f);
    // 1,050 ms after the stop, past the fade of 1,000.
    deformations_->Update(0.8f);
    EXPECT_EQ(deformations_->ActiveCount(), 0);
}

TEST_F(DeformationTest, OverlapsAddUpAndTheOutsideStaysFlat) {
    deformations_->Add(Around(16, 16), false, Request(0, 100));
    deformations_->Add(Around(17, 16), false, Request(0, 100));
    deformations_->Update(0.01f);
    // The rectangles cover columns 15 to 17 and 16 to 18, each offset being 1. Column 16 lies in
    // both, column 15 only in the first.
    EXPECT_EQ(OffsetAt(16, 16), 2.0f);
    EXPECT_EQ(OffsetAt(15, 16), 1.0f);
    EXPECT_EQ(OffsetAt(10, 10), 0.0f);
    const float bare =
        terrain_->GetCellHeightParts(*terrain_->Grid().GetCellAt(16, 16), kHeightNoDeformation);
    EXPECT_EQ(terrain_->GetCellHeightParts(*terrain_->Grid().GetCellAt(16, 16), kHeightFull), bare + 2.0f);
}

TEST_F(DeformationTest, OnlyAPermanentDeformationThatEndsByItselfChangesTheGround) {
    const float before = terrain_->Grid().GetCellAt(16, 16)->Height();
    deformations_->Add(Around(16, 16), false, Request(100, 1, true));
    const std::int32_t stopped = deformations_->Add(Around(5, 5), false, Request(100, 1, true));
    deformations_->Update(0.05f);
    deformations_->Stop(stopped, 0);
    // At 150 ms the first entry has passed its 100 ms cycle and finishes by itself with 10 * 1 + 1
    // = 11. The second has run out too, but Recompute ends it for the stop before Finish could
    // apply it.
    deformations_->Update(0.1f);
    EXPECT_EQ(deformations_->ActiveCount(), 0);
    EXPECT_EQ(terrain_->Grid().GetCellAt(16, 16)->Height(), before + 11.0f)
        << "one cycle done at full progress";
    EXPECT_EQ(terrain_->Grid().GetCellAt(5, 5)->Height(), before);
}

TEST_F(DeformationTest, AnUnknownKindStartsNothing) {
    DeformationRequest request = Request(100, 1);
    request.kind = CodeFromString("Tnon");
    EXPECT_EQ(deformations_->Add(Around(16, 16), false, request), -1);
    EXPECT_EQ(deformations_->ActiveCount(), 0);
}

TEST_F(DeformationTest, TheSavedBlockLoadsBackAndDamagedOnesFail) {
    DeformationRequest request = Request(1000, 2);
    // Lift ignores parameters; they are here to show that they survive the round trip.
    request.parameters = {3, 4};
    deformations_->AddCircle(0.0f, 0.0f, 300.0f, request);
    deformations_->Update(0.3f);
    MemoryStream saved;
    deformations_->Save(saved);

    Terrain other;
    SetUpFlat(other, 32, 32);
    TerrainDeformations& loaded = other.GetDeformations();
    // Without this the load would still succeed but drop the entry, and the count below would be
    // 0.
    loaded.RegisterKind(kLift, Lift);
    MemoryStream in(saved.Data(), saved.Length());
    ASSERT_TRUE(loaded.Load(in));
    ASSERT_EQ(loaded.ActiveCount(), 1);
    const TerrainDeformation& a = deformations_->Entries()[0];
    const TerrainDeformation& b = loaded.Entries()[0];
    EXPECT_EQ(b.offsets, a.offsets);
    EXPECT_EQ(b.parameters, a.parameters);
    EXPECT_EQ(loaded.Clock(), 300u);
    EXPECT_TRUE(b.round);

    // Every cut of the block fails and adds nothing.
    for (std::uint32_t length = 0; length < saved.Length(); length += 7) {
        Terrain cut;
        SetUpFlat(cut, 32, 32);
        cut.GetDeformations().RegisterKind(kLift, Lift);
        MemoryStream part(saved.Data(), length);
        EXPECT_FALSE(cut.GetDeformations().Load(part)) << length;
        EXPECT_EQ(cut.GetDeformations().ActiveCount(), 0);
    }
    // A rectangle beyond the grid, or offsets that do not cover it, fail the load.
    for (const int field : {3, 6}) {
        std::vector<std::uint8_t> bytes(saved.Data(), saved.Data() + saved.Length());
        // Four header values take 16 bytes, then come the entry's fields of 4 bytes each: field 3
        // is firstColumn, field 6 lastRow. A changed firstColumn no longer fits the number of
        // saved offsets, and 40 more on lastRow leaves the 32-row grid.
        const std::size_t at = 16 + 4 * static_cast<std::size_t>(field);
        bytes[at] = static_cast<std::uint8_t>(bytes[at] + (field == 6 ? 40 : 1));
        MemoryStream bad(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        Terrain t;
        SetUpFlat(t, 32, 32);
        t.GetDeformations().RegisterKind(kLift, Lift);
        EXPECT_FALSE(t.GetDeformations().Load(bad)) << "field " << field;
    }
}

TEST_F(DeformationTest, AVersionZeroBlockLoadsWithoutAnInterval) {
    MemoryStream block;
    block.WriteUInt32(0);
    block.WriteUInt32(500);
    block.WriteInt32(4);
    block.WriteInt32(1);
    // In Save's order: id 2, not permanent, not endless, then first and last column and row all
    // 16, not round. That is a single grid point, hence the one offset at the end.
    const std::int32_t ints[] = {2, 0, 0, 16, 16, 16, 16, 0};
    for (const std::int32_t v : ints) block.WriteInt32(v);
    for (int i = 0; i < 3; ++i) block.WriteFloat(0.0f);
    block.WriteUInt32(kLift);
    block.WriteInt32(1);
    block.WriteInt32(0);
    block.WriteUInt32(1000);
    block.WriteUInt32(400);
    // Follows cycleStart directly with the stopping flag, where a version 1 block has interval and
    // lastUpdate in between.
    block.WriteInt32(0);
    block.WriteUInt32(0);
    block.WriteUInt32(0);
    block.WriteUInt32(0);
    block.WriteUInt32(1);
    block.WriteFloat(6.5f);
    MemoryStream in(block.Data(), block.Length());
    ASSERT_TRUE(deformations_->Load(in));
    const TerrainDeformation* entry = deformations_->Find(2);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->interval, 0u);
    // Taken from the block's clock, as version 0 stores no update time.
    EXPECT_EQ(entry->lastUpdate, 500u);
    // The stored offset counts right after loading, before any Update.
    EXPECT_EQ(OffsetAt(16, 16), 6.5f);
}

}  // namespace
}  // namespace tessera
