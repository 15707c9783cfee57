// Blight growing around a source in a running game: its disc grows by one step each growth
// interval (never more than 8 seconds apart) until it reaches its radius, blighting the ground
// under it, and the growth is part of a saved game: a loaded game has the ground as it was saved,
// not as the source would paint it.
#include <gtest/gtest.h>

#include "demo_game_fixture.h"
#include "saved_game_support.h"

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

#include "object/handle_table.h"
#include "object/object_creation.h"
#include "sim/abilities/classes/blight/blight_geometry.h"
#include "sim/abilities/classes/blight/blight_painting.h"
#include "sim/abilities/classes/effects/effect_xbli_blight_spreader.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/widgets/destructable.h"
#include "sim/units/widgets/widget.h"
#include "world/terrain/terrain.h"
#include "world/world_facade.h"
#include "world/world_overlay_facade.h"

namespace tessera {
namespace {

constexpr Real kSlice = 0.025f;

class BlightGrowthTest : public testing::DemoMapGameTest {
  protected:
    BlightGrowthTest() : DemoMapGameTest(true) {}
    // A source of blight growing by 128 each interval, its centre kept as the test's.
    BlightSpreader* MakeSpreader(const Real x, const Real y, const Real radius, const Real interval) {
        auto* const blight = dynamic_cast<BlightSpreader*>(CreateAgent(kBlightSpreaderCode));
        if (blight == nullptr) return nullptr;
        blight->Setup(x, y, radius, interval, 128, 1, true);
        const Vector3 centre = blight->center.GetPosition();
        centreX_ = centre.x;
        centreY_ = centre.y;
        return blight;
    }
    bool Blighted(const Real dx, const Real dy) const {
        return WorldIsBlightNearPoint(Vector3{centreX_ + dx, centreY_ + dy, 0}) != 0;
    }
    // The middle of the map on the blight lattice.
    Real centreX_ = 0;
    Real centreY_ = 0;
};

TEST_F(BlightGrowthTest, AGrowthIntervalOf12TicksEvery8SecondsAndStopsAtTheRadius) {
    BlightSpreader* const blight = MakeSpreader(midX_ + 10, midY_ - 10, 512, 12);
    ASSERT_NE(blight, nullptr);
    EXPECT_EQ(std::fmod(centreX_, 128.0f), 0.0f) << "on the lattice";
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
    BlightSpreader* const blight = MakeSpreader(midX_, midY_, 384, 2);
    ASSERT_NE(blight, nullptr);
    blight->StartGrowth();
    EXPECT_TRUE(Blighted(0, 0));
    EXPECT_FALSE(Blighted(300, 0)) << "one cell around the centre at first";
    for (int slice = 0; slice < static_cast<int>(5.0f / kSlice); ++slice) StepSimulation(kSlice);
    EXPECT_EQ(blight->ReachedRadius(), 384.0f);
    EXPECT_TRUE(Blighted(300, 0));
    EXPECT_TRUE(Blighted(-300, 0));
    EXPECT_FALSE(Blighted(900, 0)) << "beyond the disc";
}

// Where a game's blight stands: the terrain's blighted points, the objects' saved bytes (the path
// cells' blight flag among them) and the state hash (the blight's random stream among its parts).
struct BlightState {
    std::vector<bool> points;
    std::vector<std::uint8_t> objects;
    std::uint32_t hash = 0;
    bool operator==(const BlightState&) const = default;
};

BlightState CurrentBlightState() {
    BlightState state;
    for (const TerrainCell& cell : GetWorld()->Grid().Cells()) state.points.push_back(cell.Has(kCellBlight));
    state.objects = testing::SaveRunningGame().objects;
    state.hash = GetGame()->StateHash();
    return state;
}

std::size_t BlightedPoints(const BlightState& state) {
    return static_cast<std::size_t>(std::count(state.points.begin(), state.points.end(), true));
}

struct ClearedDiscCase {
    const char* name;
    // How long the disc grew (by 128 every 2 seconds up to 512) before a part of it was cleared.
    Real grownFor;
};

void PrintTo(const ClearedDiscCase& c, std::ostream* out) {
    *out << c.name;
}

class BlightClearedInsideTheDiscTest : public BlightGrowthTest,
                                       public ::testing::WithParamInterface<ClearedDiscCase> {};

TEST_P(BlightClearedInsideTheDiscTest, ALoadedGameKeepsTheClearedGroundAndGrowsOnAsTheSavedOne) {
    BlightSpreader* const blight = MakeSpreader(midX_, midY_, 512, 2);
    ASSERT_NE(blight, nullptr);
    blight->StartGrowth();
    const auto run = [](const Real seconds) {
        for (int slice = 0; slice < static_cast<int>(seconds / kSlice); ++slice) StepSimulation(kSlice);
    };
    run(GetParam().grownFor);
    // As a dispel clears the ground: inside the disc, beside its centre.
    BlightDisc(centreX_ + 128, centreY_, 128, false, kAllBlightPlayers);
    ASSERT_FALSE(Blighted(128, 0));
    ASSERT_TRUE(Blighted(-128, 0));

    const testing::SavedGame saved = testing::SaveRunningGameWithWorld();
    const BlightState atSave = CurrentBlightState();
    run(8);
    const BlightState unbroken = CurrentBlightState();

    testing::LoadIntoFreshGame(saved, map_);
    if (HasFatalFailure()) return;
    const BlightState loaded = CurrentBlightState();
    EXPECT_FALSE(Blighted(128, 0)) << "the cleared ground stays clear";
    EXPECT_EQ(BlightedPoints(loaded), BlightedPoints(atSave));
    EXPECT_TRUE(loaded.points == atSave.points) << "the terrain's blight as it was saved";
    EXPECT_TRUE(loaded.objects == atSave.objects) << "the path cells and the source as they were saved";
    EXPECT_EQ(loaded.hash, atSave.hash);

    run(8);
    const BlightState playedOn = CurrentBlightState();
    EXPECT_EQ(BlightedPoints(playedOn), BlightedPoints(unbroken));
    EXPECT_TRUE(playedOn.points == unbroken.points) << "the growth goes on as in the unbroken game";
    EXPECT_TRUE(playedOn.objects == unbroken.objects);
    EXPECT_EQ(playedOn.hash, unbroken.hash);
}

// A Blight Spire grown to its reach of 512, and ground blighted by hand 1,024 east of it. A clear
// of 768 between the two takes the blight off the ground the spire does not blight, and leaves
// the spire's own: it paints its disc again at once.
TEST_F(BlightGrowthTest, ClearedBlightComesBackAtOnceWhereAStandingSourceBlightsIt) {
    Real x = SnapBlightCoordinate(midX_ - 512);
    Real y = SnapBlightCoordinate(midY_);
    Real facing = 0;
    centreX_ = x;
    centreY_ = y;
    ASSERT_NE(CreateUnit(0, CodeFromString("hbls"), x, y, facing, kCreateCountFinished, 0, 0), nullptr);
    for (int slice = 0; slice < static_cast<int>(10 / kSlice); ++slice) StepSimulation(kSlice);
    ASSERT_TRUE(Blighted(384, 0)) << "the spire's disc reaches 512";
    BlightDisc(centreX_ + 1024, centreY_, 256, true, 0);
    ASSERT_TRUE(Blighted(1024, 0));

    BlightDisc(centreX_ + 512, centreY_, 768, false, kAllBlightPlayers);
    for (const Real dx : {-384.0f, 0.0f, 256.0f, 384.0f})
        EXPECT_TRUE(Blighted(dx, 0)) << "the spire's at " << dx;
    for (const Real dx : {768.0f, 1024.0f, 1152.0f}) EXPECT_FALSE(Blighted(dx, 0)) << "cleared at " << dx;
}

// A spot of blight covers the four cells around the lattice point it snaps to, a rectangle the
// cells between the lattice lines nearest its sides; clearing either takes off only what no
// standing source blights.
TEST_F(BlightGrowthTest, ASpotAndARectangleBlightTheirCellsAndAClearSparesTheSources) {
    centreX_ = SnapBlightCoordinate(midX_);
    centreY_ = SnapBlightCoordinate(midY_);
    BlightSpread(centreX_ + 10, centreY_ - 10, true, 0);
    for (const Real d : {-100.0f, 100.0f}) {
        EXPECT_TRUE(Blighted(d, d)) << d;
        EXPECT_TRUE(Blighted(d, -d)) << d;
    }
    EXPECT_FALSE(Blighted(300, 0)) << "beyond the four cells";
    BlightSpread(centreX_ - 20, centreY_ + 20, false, kAllBlightPlayers);
    EXPECT_FALSE(Blighted(100, 100));

    // (-130, -70) to (250, 70) around the centre snaps to (-128, -128) to (256, 128).
    BlightRect(centreX_ - 130, centreY_ - 70, centreX_ + 250, centreY_ + 70, true, 0);
    for (const Real dx : {-100.0f, 0.0f, 200.0f}) EXPECT_TRUE(Blighted(dx, 0)) << dx;
    EXPECT_FALSE(Blighted(400, 0));
    EXPECT_FALSE(Blighted(0, 300));

    Real x = centreX_ + 1024;
    Real y = centreY_;
    Real facing = 0;
    ASSERT_NE(CreateUnit(0, CodeFromString("hbls"), x, y, facing, kCreateCountFinished, 0, 0), nullptr);
    for (int slice = 0; slice < static_cast<int>(10 / kSlice); ++slice) StepSimulation(kSlice);
    ASSERT_TRUE(Blighted(1024 - 384, 0)) << "the spire's disc reaches 512";
    BlightRect(centreX_ - 256, centreY_ - 256, centreX_ + 1024, centreY_ + 256, false, kAllBlightPlayers);
    for (const Real dx : {-100.0f, 0.0f, 200.0f}) EXPECT_FALSE(Blighted(dx, 0)) << "cleared at " << dx;
    EXPECT_TRUE(Blighted(1024 - 384, 0)) << "the spire's own";
}

// Each paint names the players whose sources blight its cells: two overlapping discs leave both
// players' bits where they meet, a clear takes off the bits it names, and a saved game keeps them.
TEST_F(BlightGrowthTest, ThePlayersWhoseSourcesBlightTheGroundAreKeptWithItThroughASave) {
    centreX_ = SnapBlightCoordinate(midX_);
    centreY_ = SnapBlightCoordinate(midY_);
    const auto bits = [&](const Real dx) {
        return WorldBlightPlayerBitsNear(Vector3{centreX_ + dx, centreY_, 0});
    };
    BlightDisc(centreX_, centreY_, 256, true, 0x1);
    BlightDisc(centreX_ + 512, centreY_, 256, true, 0x4);
    EXPECT_EQ(bits(-256), 0x1);
    EXPECT_EQ(bits(256), 0x5) << "where the two discs meet";
    EXPECT_EQ(bits(768), 0x4);
    EXPECT_EQ(bits(2048), 0) << "beyond both";

    BlightSpread(centreX_ + 256, centreY_, false, 0x4);
    EXPECT_EQ(bits(256), 0x1) << "the clear took the second player's bit off";
    const testing::SavedGame saved = testing::SaveRunningGameWithWorld();
    BlightDisc(centreX_, centreY_, 1024, false, kAllBlightPlayers);
    EXPECT_EQ(bits(-256), 0);
    testing::LoadIntoFreshGame(saved, map_);
    if (HasFatalFailure()) return;
    EXPECT_EQ(bits(-256), 0x1);
    EXPECT_EQ(bits(256), 0x1);
    EXPECT_EQ(bits(768), 0x4);
}

// A growing source paints its owner's bit with its disc.
TEST_F(BlightGrowthTest, AGrowingSourcePaintsItsOwnersBit) {
    BlightSpreader* const blight = MakeSpreader(midX_, midY_, 256, 2);
    ASSERT_NE(blight, nullptr);
    blight->StartGrowth();
    EXPECT_EQ(WorldBlightPlayerBitsNear(Vector3{centreX_, centreY_, 0}), 0x1);
}

// New blight gives a destructable on it its blighted look once; a clear leaves the look, and
// ground beyond the blight keeps the plain one.
TEST_F(BlightGrowthTest, ADestructableThatNewBlightReachesTakesItsBlightedLook) {
    centreX_ = SnapBlightCoordinate(midX_);
    centreY_ = SnapBlightCoordinate(midY_);
    const TypeCode gate = CodeFromString("BGgt");
    Destructable* const inside =
        CreateDestructableOnGround(gate, Real(centreX_ + 64), Real(centreY_), 0, 1.0f, 0);
    Destructable* const beyond =
        CreateDestructableOnGround(gate, Real(centreX_ + 1500), Real(centreY_), 0, 1.0f, 0);
    ASSERT_NE(inside, nullptr);
    ASSERT_NE(beyond, nullptr);
    ASSERT_EQ(inside->Flags() & kDestructableAltTexture, 0u);
    BlightDisc(centreX_, centreY_, 256, true, 0x1);
    EXPECT_NE(inside->Flags() & kDestructableAltTexture, 0u);
    EXPECT_EQ(beyond->Flags() & kDestructableAltTexture, 0u);
    BlightDisc(centreX_, centreY_, 256, false, kAllBlightPlayers);
    EXPECT_NE(inside->Flags() & kDestructableAltTexture, 0u) << "a clear leaves the look";
    BlightRect(centreX_ + 1280, centreY_ - 256, centreX_ + 1792, centreY_ + 256, true, 0);
    EXPECT_NE(beyond->Flags() & kDestructableAltTexture, 0u) << "a rectangle reaches it";
}

// Still growing, the next step paints the cleared ground again in either game; grown, it stays clear.
INSTANTIATE_TEST_SUITE_P(Growth, BlightClearedInsideTheDiscTest,
                         ::testing::Values(ClearedDiscCase{"StillGrowing", 3}, ClearedDiscCase{"Grown", 10}),
                         [](const ::testing::TestParamInfo<ClearedDiscCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace tessera
