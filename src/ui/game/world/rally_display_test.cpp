#include "ui/game/world/rally_display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace tessera {
namespace {

// Units by handle index; a unit not in the table has gone.
class TablePlaces final : public RallyPlaces {
  public:
    bool UnitPoint(const ObjectHandle& unit, Vector3& point) const override {
        const auto found = units.find(unit.index);
        if (found == units.end()) return false;
        point = found->second;
        return true;
    }
    float GroundHeight(float, float) const override { return 7.0f; }
    std::map<std::int32_t, Vector3> units;
};

constexpr ObjectHandle kOwner{1, 1};
constexpr ObjectHandle kTarget{2, 1};
constexpr std::int32_t kBoth = RallyDisplay::kFlagShown | RallyDisplay::kLineShown;

TEST(RallyDisplayTest, ThePointShowsOnTheGroundWithTheLineTurnedTowardsIt) {
    TablePlaces places;
    places.units[kOwner.index] = {100.0f, 100.0f, 0.0f};
    RallyDisplay display(&places);
    display.ShowAtPoint(kOwner, {100.0f, 300.0f, 0.0f});
    ASSERT_EQ(display.flags(), kBoth);
    EXPECT_FLOAT_EQ(display.flagPoint().z, 7.0f) << "the ground's height at the point";
    // Straight up the y axis, and rising the 7 units to the flag's foot.
    const Matrix4& turn = display.lineRotation();
    EXPECT_NEAR(turn.m[1], 200.0f / std::sqrt(200.0f * 200.0f + 49.0f), 1e-5f);
    EXPECT_NEAR(turn.m[4], -1.0f, 1e-6f) << "the horizontal perpendicular";
    EXPECT_FLOAT_EQ(turn.m[10], 1.0f);

    // The owner moves: the line starts where it stands now.
    places.units[kOwner.index] = {150.0f, 100.0f, 0.0f};
    display.Update();
    EXPECT_FLOAT_EQ(display.linePoint().x, 150.0f);
    display.Hide();
    EXPECT_EQ(display.flags(), 0);
}

TEST(RallyDisplayTest, APointAtTheOwnerGivesTheLineNoTurn) {
    TablePlaces places;
    places.units[kOwner.index] = {100.0f, 100.0f, 7.0f};
    RallyDisplay display(&places);
    display.ShowAtPoint(kOwner, {100.5f, 100.0f, 0.0f});
    EXPECT_EQ(display.flags(), kBoth);
    EXPECT_TRUE(Matrix4::Equals(display.lineRotation(), Matrix4::Identity()));
}

TEST(RallyDisplayTest, TheDisplayEndsWhenOwnerOrFollowedUnitHasGone) {
    struct Case {
        const char* what;
        ObjectHandle removed;
    };
    for (const Case& c : {Case{"the owner", kOwner}, Case{"the followed unit", kTarget}}) {
        TablePlaces places;
        places.units[kOwner.index] = {0.0f, 0.0f, 0.0f};
        places.units[kTarget.index] = {300.0f, 0.0f, 0.0f};
        RallyDisplay display(&places);
        display.ShowOnUnit(kOwner, kTarget);
        ASSERT_EQ(display.flags(), kBoth) << c.what;
        places.units[kTarget.index] = {300.0f, 50.0f, 0.0f};
        display.Update();
        EXPECT_FLOAT_EQ(display.flagPoint().y, 50.0f) << "the flag follows the unit";
        places.units.erase(c.removed.index);
        display.Update();
        EXPECT_EQ(display.flags(), 0) << c.what;
        // It stays off until the next point is shown.
        places.units[c.removed.index] = {0.0f, 0.0f, 0.0f};
        display.Update();
        EXPECT_EQ(display.flags(), 0) << c.what;
    }
}

}  // namespace
}  // namespace tessera
