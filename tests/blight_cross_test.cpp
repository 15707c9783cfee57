// Blight growing around a source in a running game: its disc grows by one step each growth
// interval (never more than 8 seconds apart) until it reaches its radius, blighting the ground
// under it, and the growth is part of a saved game.
#include <gtest/gtest.h>

#include "demo_game_fixture.h"
#include "saved_game_support.h"

#include <vector>

#include "object/handle_table.h"
#include "object/object_creation.h"
#include "sim/abilities/classes/effects/effect_xbli_blight_spreader.h"
#include "sim/units/core/simulation_step.h"
#include "world/world_overlay_facade.h"

namespace tessera {
namespace {

constexpr Real kSlice = 0.025f;

class BlightGrowthTest : public testing::DemoMapGameTest {
  protected:
    BlightGrowthTest() : DemoMapGameTest(true) {}
    bool Blighted(const Real dx, const Real dy) const {
        return WorldIsBlightNearPoint(Vector3{centreX_ + dx, centreY_ + dy, 0}) != 0;
    }
    // The middle of the map on the blight lattice.
    Real centreX_ = 0;
    Real centreY_ = 0;
};

TEST_F(BlightGrowthTest, AGrowthIntervalOf12TicksEvery8SecondsAndStopsAtTheRadius) {
    auto* const blight = dynamic_cast<BlightSpreader*>(CreateAgent(kBlightSpreaderCode));
    ASSERT_NE(blight, nullptr);
    blight->Setup(midX_ + 10, midY_ - 10, 512, 12, 128, 1, true);
    const Vector3 centre = blight->center.GetPosition();
    centreX_ = centre.x;
    centreY_ = centre.y;
    EXPECT_EQ(std::fmod(centre.x, 128.0f), 0.0f) << "on the lattice";
    EXPECT_FALSE(Blighted(0, 0));
    blight->StartGrowth();

    std::vector<Real> radii{blight->ReachedRadius()};
    std::vector<int> stepsAt{0};
    const ObjectHandle handle = blight->Handle();
    for (int slice = 1; slice <= static_cast<int>(40.0f / kSlice); ++slice) {
        StepSimulation(kSlice);
        if (slice == static_cast<int>(10.0f / kSlice)) {
            // Saved between the second and the third step: the loaded one grows on alike.
            const testing::SavedGame saved = testing::SaveRunningGame();
            testing::LoadIntoFreshGame(saved, map_);
            if (HasFatalFailure()) return;
            EXPECT_EQ(testing::SaveRunningGame().objects, saved.objects);
            EXPECT_TRUE(Blighted(200, 0)) << "the loaded game's ground is blighted as it was";
        }
        auto* const now = dynamic_cast<BlightSpreader*>(ResolveHandle(handle));
        ASSERT_NE(now, nullptr);
        if (now->ReachedRadius() != radii.back()) {
            radii.push_back(now->ReachedRadius());
            stepsAt.push_back(slice);
        }
    }
    EXPECT_EQ(radii, (std::vector<Real>{128, 256, 384, 512})) << "four steps, then it stops";
    for (std::size_t i = 1; i < stepsAt.size(); ++i)
        EXPECT_NEAR((stepsAt[i] - stepsAt[i - 1]) * kSlice, 8.0f, 0.05f) << "step " << i;
    auto* const grown = dynamic_cast<BlightSpreader*>(ResolveHandle(handle));
    ASSERT_NE(grown, nullptr);
    EXPECT_TRUE(grown->Grown());
    EXPECT_FALSE(grown->stepTimer.IsScheduled());
}

TEST_F(BlightGrowthTest, TheGroundUnderTheDiscIsBlightedAsItGrows) {
    auto* const blight = dynamic_cast<BlightSpreader*>(CreateAgent(kBlightSpreaderCode));
    ASSERT_NE(blight, nullptr);
    blight->Setup(midX_, midY_, 384, 2, 128, 1, true);
    const Vector3 centre = blight->center.GetPosition();
    centreX_ = centre.x;
    centreY_ = centre.y;
    blight->StartGrowth();
    EXPECT_TRUE(Blighted(0, 0));
    EXPECT_FALSE(Blighted(300, 0)) << "one cell around the centre at first";
    for (int slice = 0; slice < static_cast<int>(5.0f / kSlice); ++slice) StepSimulation(kSlice);
    EXPECT_EQ(blight->ReachedRadius(), 384.0f);
    EXPECT_TRUE(Blighted(300, 0));
    EXPECT_TRUE(Blighted(-300, 0));
    EXPECT_FALSE(Blighted(900, 0)) << "beyond the disc";
}

}  // namespace
}  // namespace tessera
