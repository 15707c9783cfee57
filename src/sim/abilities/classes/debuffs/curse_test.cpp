// The curse's miss test against its chance: a draw within 0.001 of the chance hits.

#include <gtest/gtest.h>

#include "sim/abilities/classes/debuffs/ability_aeev_evasion_and_curse.h"

namespace tessera {
namespace {

TEST(CurseMissTest, ADrawMissesBelowTheChanceUnlessWithinATolerance) {
    const struct {
        Real chance;
        Real draw;
        bool misses;
    } cases[] = {
        {0.5f, 0.0f, true},     {0.5f, 0.4985f, true}, {0.5f, 0.499f, false},
        {0.5f, 0.5f, false},    {0.5f, 0.9f, false},   {0.0f, 0.0f, false},
        {0.0f, 0.0005f, false}, {1.0f, 0.998f, true},  {1.0f, 0.9995f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "chance " << c.chance << ", draw " << c.draw);
        EXPECT_EQ(BuffBcrs::Misses(c.draw, c.chance), c.misses);
    }
}

}  // namespace
}  // namespace tessera
