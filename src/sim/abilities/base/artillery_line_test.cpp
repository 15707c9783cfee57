// The line of a line-artillery shell: which widgets its head strikes, in what order and with how
// much, and which way it runs.

#include "sim/abilities/base/artillery_line.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "object/handle_table.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/types/flag_words.h"

namespace tessera {
namespace {

std::vector<std::pair<const Widget*, Real>>& Struck() {
    static std::vector<std::pair<const Widget*, Real>> struck;
    return struck;
}

void Record(Widget& widget, const DamageInfo& hit) {
    Struck().emplace_back(&widget, hit.amount);
}

struct ArtilleryLineTest : testing::AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        UseDemoConstants();
    }
    // A footman of the player, alive, at the point.
    Unit* Footman(const Vector2 at, const std::int32_t owner) {
        Unit* const unit = PlacedUnit(at, owner);
        unit->typeRecord = CodeFromString("kfot");
        EXPECT_TRUE(unit->life.Create(unit, 500, 0, 0, 500));
        return unit;
    }
};

// A shooter of player 0; the line runs east from (500, 500) for 400, striking within 40. Enemies
// stand on it at 100, 200 and 300 (made farthest first, so that the search meets them in another
// order than the head), one of player 0's own at 150, and an enemy 100 beside the way.
TEST_F(ArtilleryLineTest, TheHeadStrikesTheWidgetsOnItsWayNearestFirstEachWithWhatTheLineStillCarries) {
    Unit* const shooter = Footman({100, 500}, 0);
    Unit* const third = Footman({800, 500}, 1);
    Unit* const second = Footman({700, 500}, 1);
    Unit* const first = Footman({600, 500}, 1);
    Footman({700, 600}, 1);
    Footman({650, 500}, 0);
    const std::uint32_t enemies = ParseFlagWords("ground,enemies");
    struct Case {
        const char* what;
        ArtilleryLine line;
        const Widget* excluded;
        std::vector<std::pair<const Widget*, Real>> struck;
    };
    const Case cases[] = {
        {"halved at each widget passed, the own unit too (unstruck)",
         {0.5f, 400, 40, 0},
         nullptr,
         {{first, 50.0f}, {second, 12.5f}, {third, 6.25f}}},
        {"no falloff: the whole hit each time",
         {0, 400, 40, 0},
         nullptr,
         {{first, 100}, {second, 100}, {third, 100}}},
        {"a falloff of 1 spends the line before its first widget", {1, 400, 40, 0}, nullptr, {}},
        {"the shell's own target is passed over, and wears the hit down",
         {0.5f, 400, 40, 0},
         first,
         {{second, 12.5f}, {third, 6.25f}}},
        {"a shorter line ends before the third",
         {0.5f, 250, 40, 0},
         nullptr,
         {{first, 50.0f}, {second, 12.5f}}},
        {"a radius of 0 strikes nothing", {0.5f, 400, 0, 0}, nullptr, {}},
        {"the other way only the shooter stands, who is no enemy", {0.5f, 400, 40, 3.14159265f}, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Struck().clear();
        const DamageInfo hit = InitDamageInfo(100, 16, shooter, 0, 0);
        StrikeArtilleryLine(500, 500, c.line, hit, enemies, shooter, 0, c.excluded, &Record);
        EXPECT_EQ(Struck(), c.struck);
    }
}

TEST(ArtilleryLineAngleTest, TheLineFollowsTheShotOrTheSourcesFacingForAShotAimedAtItsFeet) {
    constexpr Real kFacing = 1.0f;
    EXPECT_NEAR(ArtilleryLineAngle({0, 0}, {0, 300}, kFacing), 1.5707963f, 1e-5f);
    EXPECT_NEAR(ArtilleryLineAngle({0, 0}, {-300, 0}, kFacing), 3.1415927f, 1e-5f);
    EXPECT_EQ(ArtilleryLineAngle({0, 0}, {12, 15}, kFacing), kFacing) << "within 20 of the source";
    EXPECT_NEAR(ArtilleryLineAngle({0, 0}, {20, 0}, kFacing), 0.0f, 1e-6f) << "20 away runs along the shot";
}

}  // namespace
}  // namespace tessera
