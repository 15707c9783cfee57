/*
 * Pins the generator's sequence and the limits of the range helpers. The helpers draw from
 * process-wide state, so the fixture resets it around each test and the results do not depend on
 * test order.
 */
#include "base/c_random.h"

#include <gtest/gtest.h>

#include <set>

namespace tessera {
namespace {

class CRandomTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetCRandomGenerator(); }
    void TearDown() override { ResetCRandomGenerator(); }
};

TEST_F(CRandomTest, TheGeneratorIsTheCLibraryKindWithFifteenBitResults) {
    // The first results of seed 1 of the classic linear congruential generator.
    CRandomGenerator generator(1);
    EXPECT_EQ(generator.Next(), 16838);
    EXPECT_EQ(generator.Next(), 5758);
    EXPECT_EQ(generator.Next(), 10113);
    // A reset gives the fresh process's sequence again.
    GetCRandomGenerator().Next();
    // The draw above moved the state on, so the reset has something to undo.
    ResetCRandomGenerator();
    EXPECT_EQ(GetCRandomGenerator().Next(), 16838);
}

TEST_F(CRandomTest, AnEmptyRangeAnswersItsStartWithoutDrawing) {
    struct Case {
        int start;
        int end;
    };
    for (const Case c : {Case{5, 5}, Case{5, 4}, Case{-3, -10}}) {
        // Copying the generator saves its state; if the next draws of copy and original agree, the
        // call in between drew nothing.
        const CRandomGenerator before = GetCRandomGenerator();
        EXPECT_EQ(CRandomIntInRange(c.start, c.end), c.start);
        CRandomGenerator untouched = before;
        EXPECT_EQ(GetCRandomGenerator().Next(), untouched.Next()) << c.start << ".." << c.end;
    }
}

TEST_F(CRandomTest, RangesExcludeTheirEnd) {
    std::set<int> bytes;
    std::set<int> small;
    for (int i = 0; i < 20000; ++i) {
        const int byte = CRandomByte();
        ASSERT_GE(byte, 0);
        ASSERT_LE(byte, 254);
        bytes.insert(byte);
        small.insert(CRandomIntInRange(-2, 1));
    }
    // All 255 values from 0 to 254 turned up, so the upper limit is reached and not just
    // respected.
    EXPECT_EQ(bytes.size(), 255u);
    EXPECT_EQ(small, (std::set<int>{-2, -1, 0}));
    // The widest range does not overflow.
    const int wide = CRandomIntInRange(INT32_MIN, INT32_MAX);
    // The span is 2^32 - 1, larger than any draw, so the result is INT32_MIN plus the draw itself,
    // at most INT32_MIN + 32767.
    EXPECT_LT(wide, INT32_MIN + CRandomGenerator::kMax + 1);
}

TEST_F(CRandomTest, FloatsStayWithinBothEnds) {
    // Both start on the wrong side of the range, so the first draw replaces them.
    float lowest = 2.0f;
    float highest = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float f = CRandomFloatInRange(0.5f, 1.5f);
        lowest = std::min(lowest, f);
        highest = std::max(highest, f);
    }
    EXPECT_GE(lowest, 0.5f);
    EXPECT_LE(highest, 1.5f);
    // With a range of width 1, draws from 0 to about 327 land below 0.51, so 20000 draws are ample
    // to come this near to each end.
    EXPECT_LT(lowest, 0.51f);
    EXPECT_GT(highest, 1.49f);
}

}  // namespace
}  // namespace tessera
