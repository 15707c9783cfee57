#include "game/vision_grid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/state_io.h"
#include "game/vision_grid_hot.h"
#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

namespace po = platform::objects;

TEST(VisionGrid, FogStateFollowsTheTableOfTheSwitches) {
    // Masks for player 0 (bit 1): seen; explored but not seen now; never explored (still in B).
    struct Masks {
        std::uint16_t a;
        std::uint16_t b;
    };
    const Masks seen{0x1, 0x0};
    const Masks explored{0x0, 0x0};
    const Masks unexplored{0x0, 0x1};
    struct Case {
        bool switchA;
        bool switchB;
        int seen;
        int explored;
        int unexplored;
    };
    const Case cases[] = {
        {false, false, 4, 4, 4},
        {true, false, 4, 4, 1},
        {false, true, 4, 2, 2},
        {true, true, 4, 2, 1},
    };
    VisionGrid grid;
    for (const Case& c : cases) {
        grid.SetFogSwitches(c.switchA, c.switchB);
        EXPECT_EQ(grid.FogState(seen.a, seen.b, 1), c.seen);
        EXPECT_EQ(grid.FogState(explored.a, explored.b, 1), c.explored);
        EXPECT_EQ(grid.FogState(unexplored.a, unexplored.b, 1), c.unexplored);
    }
}

TEST(VisionGrid, AnOpenGridShowsEveryPointToEveryoneAndIgnoresSources) {
    VisionGrid grid;
    grid.SetFogSwitches(true, true);
    grid.BeginSightPass({}, nullptr);
    grid.SetSightSource({1, 1}, 0x1, 0, 0, 40);
    grid.EndSightPass();
    EXPECT_EQ(grid.SourceCount(), 0u);
    const Real far = 1e30f;
    const Real points[][2] = {{0, 0}, {-far, far}, {std::numeric_limits<Real>::quiet_NaN(), 3}};
    for (const auto& p : points) {
        std::uint32_t column = 9;
        std::uint32_t row = 9;
        grid.CellOfPoint(p[0], p[1], column, row);
        EXPECT_EQ(column, 0u);
        EXPECT_EQ(row, 0u);
        for (int player = 0; player < 16; ++player) {
            EXPECT_EQ(grid.FogStateAtPoint(p[0], p[1], static_cast<std::uint16_t>(1u << player)),
                      kFogVisible);
        }
        EXPECT_EQ(grid.PlayersSeeingPoint(p[0], p[1]), 0xFFFF);
    }
    EXPECT_EQ(grid.Word(VisionLayer::kC, 1, 0), 0) << "outside the grid";
}

TEST(VisionGrid, SightWordsRoundToTheNearestStep) {
    const std::pair<Real, std::uint16_t> cases[] = {
        {0, 0},     {-5, 0},        {std::numeric_limits<Real>::quiet_NaN(), 0}, {15.9f, 0}, {16, 1},
        {1800, 56}, {1e9f, 0xFFFF},
    };
    for (const auto& [radius, word] : cases) EXPECT_EQ(EncodeSightRadius(radius), word) << radius;
}

// A 20 x 20 grid whose cell (c, r) is centred on (128c, 128r).
struct SizedGrid : ::testing::Test {
    SizedGrid() { grid.SizeToMap(0, 0, 20, 20); }

    static Real At(int cell) { return static_cast<Real>(128 * cell); }
    // The cells the player sees, as (column, row).
    std::set<std::pair<int, int>> Seen(std::uint16_t bit) const {
        std::set<std::pair<int, int>> cells;
        for (std::uint32_t r = 0; r < grid.Rows(); ++r) {
            for (std::uint32_t c = 0; c < grid.Columns(); ++c) {
                if ((grid.Word(VisionLayer::kA, c, r) & bit) != 0) cells.insert({int(c), int(r)});
            }
        }
        return cells;
    }
    // One pass with the given sources.
    struct Src {
        ObjectHandle handle;
        std::uint16_t players;
        int column;
        int row;
        std::uint16_t word;
    };
    void Pass(const std::vector<Src>& sources, std::array<std::uint16_t, 16> receivers = {}) {
        grid.BeginSightPass(receivers, [this](std::uint32_t c, std::uint32_t r) {
            return blighted.count({int(c), int(r)}) != 0;
        });
        for (const Src& s : sources)
            grid.SetSightSource(s.handle, s.players, At(s.column), At(s.row), s.word);
        grid.EndSightPass();
    }

    VisionGrid grid;
    std::set<std::pair<int, int>> blighted;
};

TEST_F(SizedGrid, ASourceSeesTheCellsWhoseCentresLieInItsCircle) {
    struct Case {
        std::uint16_t word;
        std::set<std::pair<int, int>> seen;  // offsets from the source's cell
    };
    const Case cases[] = {
        {3, {{0, 0}}},
        {4, {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}},
        {6, {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}},
    };
    for (const Case& c : cases) {
        VisionGrid fresh;
        fresh.SizeToMap(0, 0, 20, 20);
        grid = std::move(fresh);
        Pass({{{1, 1}, 0x1, 10, 10, c.word}});
        std::set<std::pair<int, int>> expected;
        for (const auto& [dx, dy] : c.seen) expected.insert({10 + dx, 10 + dy});
        EXPECT_EQ(Seen(0x1), expected) << "word " << c.word;
    }
}

TEST_F(SizedGrid, MovingAwayLeavesExploredFogBehindAndCountsKeepSharedCells) {
    grid.SetFogSwitches(true, true);
    const ObjectHandle a{3, 1};
    const ObjectHandle b{4, 1};
    Pass({{a, 0x1, 5, 5, 8}, {b, 0x1, 7, 5, 8}});
    EXPECT_EQ(grid.SourceCount(), 2u);
    EXPECT_EQ(grid.FogStateAtPoint(At(6), At(5), 0x1), kFogVisible);
    EXPECT_EQ(grid.FogStateAtPoint(At(15), At(15), 0x1), kFogUnexplored);
    EXPECT_EQ(grid.FogStateAtPoint(At(6), At(5), 0x2), kFogUnexplored) << "another player";

    // a moves far away: the cells b still covers stay seen, a's old cells turn to explored fog.
    Pass({{a, 0x1, 15, 15, 8}, {b, 0x1, 7, 5, 8}});
    EXPECT_EQ(grid.FogStateAtPoint(At(6), At(5), 0x1), kFogVisible);
    EXPECT_EQ(grid.FogStateAtPoint(At(3), At(5), 0x1), kFogMasked);
    EXPECT_EQ(grid.FogStateAtPoint(At(15), At(15), 0x1), kFogVisible);

    // A pass that misses b takes its sight away; an index reused by a new agent drops a's old one.
    Pass({{{3, 2}, 0x1, 0, 0, 4}});
    EXPECT_EQ(grid.SourceCount(), 1u);
    EXPECT_EQ(Seen(0x1), (std::set<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 1}})) << "clipped at the corner";
    Pass({});
    EXPECT_EQ(grid.SourceCount(), 0u);
    EXPECT_TRUE(Seen(0xFFFF).empty());
}

// The pass's end takes away exactly the stamped sources it did not visit, however often the others
// were visited and whatever the visits made of them.
TEST_F(SizedGrid, APassTakesAwayOnlyTheSourcesItMissed) {
    const ObjectHandle a{3, 1};
    const ObjectHandle b{4, 1};
    const ObjectHandle c{5, 1};
    Pass({{a, 0x1, 2, 2, 4}, {b, 0x2, 10, 10, 4}, {c, 0x4, 16, 16, 4}});
    ASSERT_EQ(grid.SourceCount(), 3u);
    // a twice (moved the second time), b turned off after a visit that kept it, c missed.
    Pass({{a, 0x1, 2, 2, 4}, {b, 0x2, 10, 10, 4}, {a, 0x1, 3, 2, 4}, {b, 0, 10, 10, 4}});
    EXPECT_EQ(grid.SourceCount(), 1u);
    EXPECT_EQ(Seen(0x1), (std::set<std::pair<int, int>>{{3, 2}, {2, 2}, {4, 2}, {3, 1}, {3, 3}}));
    EXPECT_TRUE(Seen(0x2).empty());
    EXPECT_TRUE(Seen(0x4).empty()) << "the missed source";
    // Every source visited, one of them twice: nothing is taken away.
    Pass({{b, 0x2, 10, 10, 4}, {a, 0x1, 3, 2, 4}, {b, 0x2, 10, 10, 4}});
    EXPECT_EQ(grid.SourceCount(), 2u);
    EXPECT_EQ(Seen(0x2).size(), 5u);
    // A pass visiting a alone after b's double visit takes b away.
    Pass({{a, 0x1, 3, 2, 4}});
    EXPECT_EQ(grid.SourceCount(), 1u);
    EXPECT_TRUE(Seen(0x2).empty());
}

// The passes' inline path finds the same cells as the point look-ups (clamped at the edges, a point
// that is no number in the first cell), and a source set at its cell stamps what one set at its
// point does, through turning off, being missed and coming back where it stood.
TEST_F(SizedGrid, TheInlinePathFindsTheSameCellsAndStampsTheSameSight) {
    const Real far = 1.0e9f;
    const Real points[][2] = {{At(0), At(0)},
                              {At(19), At(19)},
                              {At(7), At(3)},
                              {-far, far},
                              {far, -far},
                              {At(5) - 63.9f, At(5) + 63.9f},
                              {std::numeric_limits<Real>::quiet_NaN(), At(4)}};
    grid.BeginSightPass({}, nullptr);
    grid.SetSightSource({1, 1}, 0x1, At(7), At(3), 8);
    grid.EndSightPass();
    for (const auto& p : points) {
        std::uint32_t column = 0;
        std::uint32_t row = 0;
        grid.CellOfPoint(p[0], p[1], column, row);
        const std::uint32_t cell = VisionGridHotPath::CellOf(grid, p[0], p[1]);
        EXPECT_EQ(cell, (row << 5) + column) << p[0] << "," << p[1];
        EXPECT_EQ(VisionGridHotPath::PlayersSeeingCell(grid, cell), grid.PlayersSeeingPoint(p[0], p[1]));
    }

    // {players, column, row} of one source, pass by pass; a column below 0 misses the pass.
    const int passes[][3] = {{0x1, 4, 4},  {0x1, 4, 4}, {0, 4, 4},   {0x1, 4, 4},
                             {0x1, -1, 0}, {0x1, 4, 4}, {0x3, 4, 4}, {0x3, 6, 4}};
    VisionGrid byPoint;
    byPoint.SizeToMap(0, 0, 20, 20);
    for (const auto& pass : passes) {
        const auto players = static_cast<std::uint16_t>(pass[0]);
        grid.BeginSightPass({}, nullptr);
        byPoint.BeginSightPass({}, nullptr);
        if (pass[1] >= 0) {
            VisionGridHotPath::SetSightSourceAtCell(
                grid, {2, 1}, players, VisionGridHotPath::CellOf(grid, At(pass[1]), At(pass[2])), 8);
            byPoint.SetSightSource({2, 1}, players, At(pass[1]), At(pass[2]), 8);
        }
        byPoint.SetSightSource({1, 1}, 0x1, At(7), At(3), 8);
        grid.SetSightSource({1, 1}, 0x1, At(7), At(3), 8);
        grid.EndSightPass();
        byPoint.EndSightPass();
        EXPECT_EQ(grid.Hash(), byPoint.Hash()) << pass[0] << " at " << pass[1] << "," << pass[2];
        EXPECT_EQ(grid.SourceCount(), byPoint.SourceCount());
    }
    EXPECT_NE(grid.PlayersSeeingPoint(At(6), At(4)) & 0x2, 0) << "the last stamp stands";
}

TEST_F(SizedGrid, SharedVisionWidensTheSeersAndFollowsAChangeOfAlliance) {
    std::array<std::uint16_t, 16> receivers{};
    receivers[2] = 1u << 5;  // player 2 shares with player 5
    const std::vector<Src> sources = {{{1, 1}, 1u << 2, 10, 10, 4}, {{2, 1}, 0x3, 1, 1, 4}};
    Pass(sources, receivers);
    EXPECT_EQ(grid.PlayersSeeingPoint(At(10), At(10)), (1u << 2) | (1u << 5));
    EXPECT_EQ(grid.PlayersSeeingPoint(At(1), At(1)), 0x3) << "a source of two players";
    Pass(sources);
    EXPECT_EQ(grid.PlayersSeeingPoint(At(10), At(10)), 1u << 2);
    EXPECT_EQ(grid.Word(VisionLayer::kB, 10, 10) & (1u << 5), 0) << "explored while it was shared";
}

TEST_F(SizedGrid, PlayersLearnBlightWhereTheySeeAndKeepItWhenTheyLeave) {
    blighted = {{10, 10}};
    const std::vector<Src> watching = {{{1, 1}, 0x1, 10, 10, 4}};
    Pass(watching);
    EXPECT_EQ(grid.Word(VisionLayer::kC, 10, 10), 0x1);
    EXPECT_EQ(grid.Word(VisionLayer::kC, 11, 10), 0x0);
    // The blight goes while the player watches: it learns so within a refresh period.
    blighted.clear();
    for (std::uint32_t i = 0; i < kBlightRefreshPasses; ++i) Pass(watching);
    EXPECT_EQ(grid.Word(VisionLayer::kC, 10, 10), 0x0);
    // Blight that comes after the player left stays unknown to it.
    Pass({});
    blighted = {{10, 10}};
    for (std::uint32_t i = 0; i < kBlightRefreshPasses; ++i) Pass({});
    EXPECT_EQ(grid.Word(VisionLayer::kC, 10, 10), 0x0);
}

TEST_F(SizedGrid, SavedCellsComeBackAndTheNextPassRebuildsTheCounts) {
    blighted = {{2, 2}};
    Pass({{{1, 1}, 0x1, 2, 2, 8}, {{2, 1}, 0x4, 12, 12, 8}});
    po::MemoryStream out;
    StateWriter writer(out);
    VisionGrid::TransferCells(writer, grid);

    VisionGrid loaded;
    po::MemoryStream in(out.Data(), out.Length());
    StateReader reader(in);
    VisionGrid::TransferCells(reader, loaded);
    ASSERT_FALSE(reader.Failed());
    ASSERT_FALSE(loaded.IsOpen());
    for (const VisionLayer layer : {VisionLayer::kA, VisionLayer::kB, VisionLayer::kC}) {
        for (std::uint32_t r = 0; r < 20; ++r) {
            for (std::uint32_t c = 0; c < 20; ++c)
                ASSERT_EQ(loaded.Word(layer, c, r), grid.Word(layer, c, r));
        }
    }
    // The same sources stamped again give the same grid, counts included.
    std::swap(grid, loaded);
    Pass({{{1, 1}, 0x1, 2, 2, 8}, {{2, 1}, 0x4, 12, 12, 8}});
    std::swap(grid, loaded);
    Pass({{{1, 1}, 0x1, 2, 2, 8}, {{2, 1}, 0x4, 12, 12, 8}});
    EXPECT_EQ(loaded.Hash(), grid.Hash());
    Pass({{{1, 1}, 0x1, 2, 3, 8}, {{2, 1}, 0x4, 12, 12, 8}});
    EXPECT_NE(loaded.Hash(), grid.Hash());
}

TEST(VisionGrid, ALoadRefusesSizesItCouldNotHaveSaved) {
    struct Case {
        const char* name;
        std::uint32_t columns;
        std::uint32_t rows;
        std::uint32_t cellBytes;
    };
    const Case cases[] = {
        {"too wide", kVisionMaxAxisCells + 1, 1, 6 * (kVisionMaxAxisCells + 1)},
        {"columns without rows", 4, 0, 0},
        {"cells beyond the bytes", 100, 100, 6 * 100 * 100 - 1},
    };
    for (const Case& c : cases) {
        po::MemoryStream out;
        out.WriteUInt32(c.columns);
        out.WriteUInt32(c.rows);
        out.WriteUInt32(0);
        out.WriteUInt32(0);
        for (std::uint32_t i = 0; i < c.cellBytes; ++i) out.WriteUInt8(0);
        VisionGrid grid;
        po::MemoryStream in(out.Data(), out.Length());
        StateReader reader(in);
        VisionGrid::TransferCells(reader, grid);
        EXPECT_TRUE(reader.Failed()) << c.name;
    }
}

}  // namespace
}  // namespace tessera
