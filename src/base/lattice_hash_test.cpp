/*
 * Checks the lattice hashes in three ways: against their formula written out, for spread and
 * asymmetry over a 64 by 64 grid, and batch against single-point calls. The batch checks take the
 * single-point functions as the reference, so a change to the mixing has to keep both in step.
 * Each batch entry is compared at its own position, which pins the index order too.
 */
#include "base/lattice_hash.h"

#include <gtest/gtest.h>

#include <bit>
#include <set>

#include "base/random_table.h"

namespace tessera {
namespace {

TEST(LatticeHashTest, OneDimensionMixesThroughTheTable) {
    // x = 0: every field indexes word 0.
    const uint32_t t0 = RandomTable[0];
    EXPECT_EQ(LatticeHash1(0), std::rotl(t0, 1) ^ std::rotl(t0, 2) ^ std::rotl(t0, 3) ^ t0);
    // Higher dimensions nest the lower ones.
    EXPECT_EQ(LatticeHash2(5, 9), LatticeHash1(5 ^ std::rotl(LatticeHash1(9), 4)));
    EXPECT_EQ(LatticeHash3(5, 9, 2), LatticeHash1(5 ^ std::rotl(LatticeHash2(9, 2), 4)));
    EXPECT_EQ(LatticeHash4(5, 9, 2, 8), LatticeHash1(5 ^ std::rotl(LatticeHash3(9, 2, 8), 4)));
}

TEST(LatticeHashTest, NeighboursGetDistinctValuesAndOrderMatters) {
    std::set<uint32_t> values;
    int symmetric = 0;
    for (uint32_t y = 0; y < 64; ++y) {
        for (uint32_t x = 0; x < 64; ++x) {
            values.insert(LatticeHash2(x - 32, y - 32));
            // Ordered pairs are counted, so one coinciding pair adds 2, and the limit below 8 lets
            // at most three through. The diagonal is skipped because swapping equal coordinates
            // changes nothing.
            if (x != y && LatticeHash2(x, y) == LatticeHash2(y, x)) ++symmetric;
        }
    }
    // 4096 points are hashed, so up to 95 may repeat an earlier value.
    EXPECT_GT(values.size(), 4000u);
    EXPECT_LT(symmetric, 8);
}

TEST(LatticeHashTest, BatchesHoldTheirNeighboursFirstCoordinateFastest) {
    // The third base makes x + 1 wrap to 0, y - 1 wrap to 0xFFFFFFFF and z + 1 cross from
    // 0x7FFFFFFF to 0x80000000.
    const uint32_t bases[][3] = {{0, 0, 0},
                                 {17, 4, 9},
                                 {0xFFFFFFFFu, 0, 0x7FFFFFFFu},
                                 {static_cast<uint32_t>(-40), static_cast<uint32_t>(-1), 3}};
    for (const auto& b : bases) {
        const uint32_t x = b[0], y = b[1], z = b[2];
        const auto pair = LatticeHashPair1(x);
        EXPECT_EQ(pair[0], LatticeHash1(x));
        EXPECT_EQ(pair[1], LatticeHash1(x + 1));
        const auto triple = LatticeHashTriple1(x);
        for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(triple[i], LatticeHash1(x + i - 1));

        const auto cell2 = LatticeHashCell2(x, y);
        EXPECT_EQ(cell2[3], LatticeHash2(x + 1, y + 1));
        const auto block2 = LatticeHashBlock2(x, y);
        const auto cell3 = LatticeHashCell3(x, y, z);
        const auto block3 = LatticeHashBlock3(x, y, z);
        EXPECT_EQ(block3[13], LatticeHash3(x, y, z));
        for (uint32_t j = 0; j < 3; ++j) {
            for (uint32_t i = 0; i < 3; ++i) {
                // The loops span the 3-wide blocks, but cells are 2 wide: i = 2, j = 0 would read
                // entry 2, which belongs to (0, 1), and j = 2 would index past the four entries.
                if (i < 2 && j < 2) {
                    EXPECT_EQ(cell2[2 * j + i], LatticeHash2(x + i, y + j));
                }
                EXPECT_EQ(block2[3 * j + i], LatticeHash2(x + i - 1, y + j - 1));
                for (uint32_t k = 0; k < 3; ++k) {
                    if (i < 2 && j < 2 && k < 2) {
                        EXPECT_EQ(cell3[4 * k + 2 * j + i], LatticeHash3(x + i, y + j, z + k));
                    }
                    EXPECT_EQ(block3[9 * k + 3 * j + i], LatticeHash3(x + i - 1, y + j - 1, z + k - 1));
                }
            }
        }
    }
}

}  // namespace
}  // namespace tessera
