#include "sim/abilities/autouse/costly_attacker_rule.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

TEST(CostlyAttackerRuleTest, GoldAndTwiceTheLumberReachTheThreshold) {
    const struct {
        std::int32_t gold;
        std::int32_t lumber;
        bool costly;
    } cases[] = {
        {350, 0, true},
        {150, 100, true},
        {349, 0, false},
        {0, 175, true},
        {1, 174, false},
        {0, 0, false},
        // A damaged table's huge costs must not wrap round to cheap.
        {0x7fffffff, 0x7fffffff, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsCostlyAttackerType(c.gold, c.lumber), c.costly)
            << c.gold << " gold, " << c.lumber << " lumber";
    }
}

}  // namespace
}  // namespace tessera
