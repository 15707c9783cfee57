/*
 * Checks ground decals and the timed splats built on them, against a flat 32 by 32 terrain and two
 * tiny textures. The decal tests add records, run the visibility pass or a build directly, and
 * compare grids, flags, indices and draw counts. The splat tests reuse that fixture: they step
 * time by hand, then read the phase, the elapsed time and the colour that reaches the splat's
 * decal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/editor_mode.h"
#include "gfx/tga_fixture.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_deformations.h"
#include "world/terrain/terrain_splats.h"
#include "world/terrain/terrain_test_support.h"

namespace tessera {
namespace {

using testing::TerrainTest;

// Gives each test a fresh terrain and helpers to add decals, read their records and run a frame's
// visibility work.
class DecalTest : public TerrainTest {
  protected:
    void SetUp() override {
        TerrainTest::SetUp();
        terrain_ = &NewTerrain();
        // Four white pixels are enough, since the tests look at whether a texture loads and is
        // shared, not at its image.
        const std::string image = testing::MakeTga(2, 2, std::vector<std::uint32_t>(4, 0xFFFFFFFFu));
        WriteFile("decals/ring.tga", image);
        WriteFile(std::string(world_names::kDecalShadowFolder) + "blob.tga", image);
        SetUpFlat(*terrain_, 32, 32);
    }
    // Half the size as offset centres the decal on the world origin.
    std::int32_t AddRing(const float size, const int kind) {
        return terrain_->Decals().AddDecal("decals\\ring", size, size, size / 2.0f, size / 2.0f,
                                           {0.0f, 0.0f, 0.0f}, kind);
    }
    // The reference points into the decal array, so adding another decal may leave it dangling;
    // fetch it again after an add.
    const GroundDecal& DecalAt(const std::int32_t index) const {
        return terrain_->Decals().Decals()[static_cast<std::size_t>(index)];
    }
    // The box spans the whole terrain and 5000 units up and down, so nothing is culled by place.
    // Update goes first because the decal pass reads the chunks' visible bits.
    void ViewAll() {
        const WorldRect& b = terrain_->Grid().Bounds();
        const ViewVolume view = testing::BoxView({b.minX, b.minY, -5000}, {b.maxX, b.maxY, 5000});
        terrain_->Update(view);
        terrain_->Decals().UpdateDecalVisibility(view);
    }

    Terrain* terrain_ = nullptr;
};

// Ignores the sample, so the deformation lifts by the same amount wherever it applies.
float RaisedBy50(const DeformationSample&) {
    return 50.0f;
}

// Whatever raises the ground under a decal (a height brush, a cliff brush, a deformation) lays the
// decal on the new ground at the next visibility pass.
TEST_F(DecalTest, ADecalFollowsTheGroundRaisedUnderIt) {
    // The lambdas capture nothing, which lets them convert to the plain function pointer in the
    // table.
    const struct Case {
        const char* name;
        void (*raise)(Terrain& terrain, const Vector3& at);
    } cases[] = {
        {"height brush",
         [](Terrain& t, const Vector3& at) { t.ApplyHeightBrush(0, 3, false, false, at, false, nullptr); }},
        {"cliff brush",
         [](Terrain& t, const Vector3& at) {
             t.Cliffs().ApplyBrush(t, 3, testing::kAshCliff, 2, false, true, at, nullptr);
         }},
        {"deformation",
         [](Terrain& t, const Vector3& at) {
             TerrainDeformations& deformations = t.GetDeformations();
             deformations.RegisterKind(CodeFromString("Tlft"), RaisedBy50);
             DeformationRequest request;
             request.kind = CodeFromString("Tlft");
             request.duration = 1000;
             request.cycles = 1;
             // The rectangle reaches 200 units to each side of the decal's position, so the grid
             // point being checked lies well inside it. Its values go y before x.
             deformations.Add({at.y - 200.0f, at.x - 200.0f, at.y + 200.0f, at.x + 200.0f}, false, request);
             deformations.Update(0.1f);
         }},
    };
    for (const Case& c : cases) {
        // The ground is levelled again for each case, so one brush's change does not help the next
        // one pass.
        SetUpFlat(*terrain_, 32, 32);
        const TerrainCell& centre = *terrain_->Grid().GetCellAt(16, 16);
        const Vector3 at{centre.WorldX(), centre.WorldY(), 0.0f};
        const std::int32_t index =
            terrain_->Decals().AddDecal("decals\\ring", 256.0f, 256.0f, 128.0f, 128.0f, at, 2);
        ViewAll();
        // A width of 256 gives 2 + 2 = 4 columns, so a line has 5 vertices and vertex (1, 1) is
        // number 6. It stands on grid point (16, 16), one cell in from the corner.
        const std::size_t onCentre = 1 + 1 * static_cast<std::size_t>(DecalAt(index).columns + 1);
        const float before = DecalAt(index).positions[onCentre].z;
        // The decal has to be clean before the change, or the dirty bit found afterwards would
        // prove nothing.
        ASSERT_FALSE(DecalAt(index).Has(kDecalDirty)) << c.name;
        c.raise(*terrain_, at);
        const float ground = terrain_->GetCellHeightParts(*terrain_->Grid().GetCellAt(16, 16), kHeightFull);
        // Makes sure the case really moved the ground; otherwise the final comparison would hold
        // without a rebuild.
        ASSERT_GT(ground, before) << c.name;
        EXPECT_TRUE(DecalAt(index).Has(kDecalDirty)) << c.name;
        ViewAll();
        EXPECT_EQ(DecalAt(index).positions[onCentre].z, ground) << c.name;
        // Empties the array and the texture cache before the next case.
        terrain_->Decals().DestroyDecals();
    }
}

// Size 0 divides to no cells and the two extra ones remain, hence 3 by 3 vertices. The strip has 2
// rows of 2 * (2 + 2) indices, 16 together.
TEST_F(DecalTest, ADecalOfNoSizeStillHasAThreeByThreeGrid) {
    const std::int32_t index = AddRing(0.0f, 1);
    ASSERT_GE(index, 0);
    const GroundDecal& decal = DecalAt(index);
    EXPECT_EQ(decal.columns, 2);
    EXPECT_EQ(decal.rows, 2);
    EXPECT_EQ(decal.positions.size(), 9u);
    // Two rows of a strip: each the first index, the pairs, and the last again.
    EXPECT_EQ(decal.indices, (std::vector<std::uint16_t>{0, 0, 3, 1, 4, 2, 5, 5, 3, 3, 6, 4, 7, 5, 8, 8}));
    EXPECT_EQ(decal.flags, kDecalInUse | kDecalShown | kDecalDirty) << "built at the next visibility pass";
}

TEST_F(DecalTest, TheGridFollowsTheGroundAndTheTextureCoversTheSize) {
    EditPoint(*terrain_, 16, 16, [](TerrainCell& c) { c.SetRawHeight(c.RawHeight() + 400); });
    const TerrainCell& centre = *terrain_->Grid().GetCellAt(16, 16);
    const std::int32_t index = terrain_->Decals().AddDecal("decals\\ring", 256.0f, 256.0f, 128.0f, 128.0f,
                                                           {centre.WorldX(), centre.WorldY(), 0.0f}, 2);
    // The accessor gives a const record, while BuildDecalGeometry writes into it. Calling it
    // directly keeps chunks and the view out of this test.
    GroundDecal& decal = const_cast<GroundDecal&>(DecalAt(index));
    terrain_->Decals().BuildDecalGeometry(decal);
    // The grid starts at grid point (15, 15): vertex (1, 1) stands on the raised point.
    const std::size_t onCentre = 1 + 1 * static_cast<std::size_t>(decal.columns + 1);
    EXPECT_EQ(decal.positions[onCentre].z, terrain_->GetCellHeightParts(centre, kHeightFull))
        << "kind 2 lifts nothing";
    EXPECT_EQ(decal.texCoords[0].u, 0.0f);
    EXPECT_EQ(decal.texCoords[0].v, 1.0f);
    // The vertex is 128 units into a rectangle 256 wide.
    EXPECT_EQ(decal.texCoords[onCentre].u, 0.5f);
    EXPECT_EQ(decal.boxMax.z, decal.positions[onCentre].z);
    // A flat decal ignores the ground.
    terrain_->Decals().SetDecalFlatHeight(index, true, 30.0f);
    // The position's z is 0 and kind 2 adds no lift, so the flat height comes out unchanged.
    terrain_->Decals().BuildDecalGeometry(decal);
    EXPECT_EQ(decal.positions[onCentre].z, 30.0f);
}

// The rings take indices 0 and 1, and the third ring gets 0 again. The failed add leaves record 2
// in the array but free, so the shadow decal lands there.
TEST_F(DecalTest, ARemovedIndexIsReusedAndTexturesAreLoadedOnce) {
    const std::int32_t a = AddRing(100.0f, 1);
    const std::int32_t b = AddRing(100.0f, 1);
    EXPECT_EQ(DecalAt(a).texture.Get(), DecalAt(b).texture.Get());
    terrain_->Decals().RemoveDecal(a);
    EXPECT_EQ(AddRing(50.0f, 3), a);
    EXPECT_EQ(terrain_->Decals().AddDecal("decals\\none", 1.0f, 1.0f, 0.0f, 0.0f, {}, 1), -1);
    EXPECT_EQ(terrain_->Decals().AddDecal("blob", 1.0f, 1.0f, 0.0f, 0.0f, {}, 0), 2)
        << "kind 0 looks in the shadow folder";
}

// The second pass reuses the first one's record. AddDecal resets its flags, so the
// drawn-this-frame bit does not leak from the game pass into the editor pass.
TEST_F(DecalTest, InTheGameOnlyWantedDecalsAreDrawn) {
    for (const int editor : {0, 1}) {
        SetEditorModeFlag(editor);
        const std::int32_t index = AddRing(300.0f, 1);
        ViewAll();
        ASSERT_TRUE(DecalAt(index).Has(kDecalVisible));
        terrain_->Decals().DrawDecalsOfKind(1);
        EXPECT_EQ(terrain_->Decals().LastDecalDraws(), editor != 0 ? 1u : 0u) << "editor " << editor;
        terrain_->Decals().SetDecalFlag(index, kDecalDrawnThisFrame, true);
        terrain_->Decals().DrawDecalsOfKind(1);
        EXPECT_EQ(terrain_->Decals().LastDecalDraws(), 1u);
        terrain_->Decals().RemoveDecal(index);
    }
    // The editor flag is global and would otherwise stay on for later tests.
    SetEditorModeFlag(0);
}

// The shadow's own colour is white, so multiplying gives exactly the tint; the ring is of another
// kind and stays white.
TEST_F(DecalTest, ShadowDecalsTakeTheTerrainTint) {
    const std::int32_t shadow = terrain_->Decals().AddDecal("blob", 10.0f, 10.0f, 0.0f, 0.0f, {}, 0);
    const std::int32_t ring = AddRing(10.0f, 1);
    terrain_->Decals().SetTerrainTint(0x80FF4000u);
    EXPECT_EQ(terrain_->Decals().DecalDrawColour(DecalAt(shadow)), 0x80FF4000u);
    EXPECT_EQ(terrain_->Decals().DecalDrawColour(DecalAt(ring)), 0xFFFFFFFFu);
}

// A side of a million units far exceeds the cell cap, so this checks the largest grid that can
// arise.
TEST_F(DecalTest, AHugeDecalKeepsItsIndicesInSixteenBits) {
    const std::int32_t index = AddRing(1.0e6f, 4);
    const GroundDecal& decal = DecalAt(index);
    EXPECT_LE(decal.positions.size(), 65536u);
    for (const std::uint16_t i : decal.indices) ASSERT_LT(i, decal.positions.size());
}

// --- Timed splats ------------------------------------------------------------------------------------

class SplatTest : public DecalTest {
  protected:
    // The three times are in seconds, while the splat counts its elapsed time in milliseconds.
    std::int32_t Add(const float fadeIn, const float hold, const float fadeOut) {
        return splats().Add({0.0f, 0.0f, 0.0f}, 64.0f, kStart, kMiddle, kEnd, fadeIn, hold, fadeOut,
                            "decals\\ring");
    }
    TimedSplatSet& splats() { return terrain_->GetTimedSplats(); }
    const TimedSplat& At(const std::int32_t slot) {
        return *splats().Slots()[static_cast<std::size_t>(slot)];
    }
    // Advancing time does not recolour the decal by itself, so ApplyColors has to run before the
    // colour is read.
    std::uint32_t ColourOf(const std::int32_t slot) {
        splats().ApplyColors();
        return DecalAt(At(slot).decal).colour;
    }
    static constexpr std::uint32_t kStart = 0x00000000u;
    static constexpr std::uint32_t kMiddle = 0xFF804020u;
    static constexpr std::uint32_t kEnd = 0x00FFFFFFu;
};

TEST_F(SplatTest, NoFadeInStartsInTheHold) {
    const std::int32_t slot = Add(0.0f, 1.0f, 1.0f);
    EXPECT_EQ(At(slot).phase, 1);
    EXPECT_EQ(ColourOf(slot), kMiddle);
}

// Three large steps are needed, one to end each phase, since time left over from a step does not
// run into the next phase.
TEST_F(SplatTest, PhasesChangeOncePerStepAndTheSplatEnds) {
    const std::int32_t slot = Add(0.5f, 0.5f, 0.5f);
    EXPECT_EQ(DecalAt(At(slot).decal).kind, 4);
    splats().Advance(0.25f);
    // Half of each channel of the middle colour, rounded down, as the start is zero: FF gives 7F,
    // 80 gives 40, 40 gives 20 and 20 gives 10.
    EXPECT_EQ(ColourOf(slot), 0x7F402010u) << "halfway in";
    splats().Advance(5.0f);
    EXPECT_EQ(At(slot).phase, 1) << "a large step only ends the fade-in";
    splats().Advance(5.0f);
    EXPECT_EQ(At(slot).phase, 2);
    // Kept before the last step, because the slot's decal becomes -1 when the splat ends.
    const std::int32_t decal = At(slot).decal;
    splats().Advance(5.0f);
    EXPECT_EQ(At(slot).decal, -1);
    EXPECT_FALSE(DecalAt(decal).Has(kDecalInUse));
    EXPECT_EQ(splats().FreeSlots(), std::vector<std::int32_t>{slot});
    EXPECT_EQ(Add(1.0f, 1.0f, 1.0f), slot) << "the slot is used again";
}

TEST_F(SplatTest, NoHoldIsEndlessAndTinyStepsNeverCount) {
    const std::int32_t slot = Add(0.5f, 0.0f, 0.5f);
    // The steps add up to half a second, but each is under one millisecond and counts as 0, with
    // no remainder kept.
    for (int i = 0; i < 1000; ++i) splats().Advance(0.0005f);
    EXPECT_EQ(At(slot).elapsed, 0u);
    splats().Advance(3.0f);
    EXPECT_EQ(At(slot).elapsed, 500u) << "an endless hold stops at the fade-in";
    for (int i = 0; i < 10; ++i) splats().Advance(3.0f);
    EXPECT_EQ(At(slot).phase, 1);
    EXPECT_EQ(At(slot).elapsed, 500u);
}

// Fading out halfway through the fade-in must not jump to the middle colour first. The returned
// 1000 is the full fade-out in milliseconds.
TEST_F(SplatTest, FadingOutEarlyStartsFromTheColourReached) {
    const std::int32_t slot = Add(1.0f, 0.0f, 1.0f);
    splats().Advance(0.5f);
    const std::uint32_t reached = ColourOf(slot);
    EXPECT_EQ(splats().FadeOutNow(slot), 1000u);
    EXPECT_EQ(At(slot).phase, 2);
    EXPECT_EQ(ColourOf(slot), reached) << "not the middle colour";
    splats().Advance(0.5f);
    EXPECT_NE(ColourOf(slot), reached);
    // Together with the half second before, this makes 1.1 seconds, past the 1 second fade-out.
    splats().Advance(0.6f);
    EXPECT_EQ(At(slot).decal, -1);
}

TEST_F(SplatTest, WithoutTheDisplayBitSplatsStillExpireButAreNotDrawn) {
    const std::int32_t slot = Add(0.0f, 0.1f, 0.0f);
    terrain_->SetOption(kOptionSplats, false);
    terrain_->DrawTimedSplats();
    // White is the colour AddDecal gives, so the splat's middle colour has not been written.
    EXPECT_EQ(DecalAt(At(slot).decal).colour, 0xFFFFFFFFu) << "no colours applied";
    // Two steps again: the first ends the 0.1 second hold, and the second ends the fade-out of
    // zero length.
    terrain_->AdvanceTimedSplats(0.2f);
    terrain_->AdvanceTimedSplats(0.2f);
    EXPECT_EQ(At(slot).decal, -1);
}

}  // namespace
}  // namespace tessera
