// Particle emitters and the emitter manager that owns them.
#include <gtest/gtest.h>

#include "model/emitter_manager.h"
#include "model/particle_emitter.h"

namespace tessera {
namespace {

// Runs each test against a fresh manager, a seed source set to 7 and full density, so the waiting,
// running and dying counts start at zero and the random draws repeat from run to run.
class ParticleEmitters : public ::testing::Test {
  protected:
    void SetUp() override {
        DestroyEmitterManager();
        SeedEmitterSeedSource(7);
        SetParticleDensity(1.0f);
    }
    void TearDown() override { DestroyEmitterManager(); }

    // A running emitter: ten particles a second for a second each.
    static ParticleEmitterRef Emitter() {
        ParticleEmitterRef e = GetEmitterManager().CreateParticleEmitter();
        e->SetEmissionRate(10);
        e->SetLifetime(1);
        e->SetSpeed(5);
        ParticleSegment whole;
        whole.SetTimeRange(0, 1, 1);
        // Both segments are the same and end at 1 s, together with the lifetime, so neither cuts a
        // particle short unless a test replaces them.
        e->SetSegment(0, whole);
        e->SetSegment(1, whole);
        return e;
    }
    // Asks for emission again before every update, since one request does not carry over to later
    // full steps. Ten frames of 0.05 s at 10 a second give about five particles.
    static void Emit(ParticleEmitter& e, float seconds, int frames) {
        for (int i = 0; i < frames; ++i) {
            e.SetEmitting(true);
            e.UpdateAt(seconds, Matrix4::Identity());
        }
    }
};

TEST_F(ParticleEmitters, OneReleasedWhileRunningDrainsItsParticlesAndOneThatNeverRanGoesAtOnce) {
    EmitterManager& manager = GetEmitterManager();
    ParticleEmitterRef idle = Emitter();
    // Releasing clears the reference it is given, so this second one keeps the object alive for
    // its count to be read afterwards.
    const ParticleEmitterRef watchIdle = idle;
    EXPECT_EQ(manager.WaitingCount(), 1u);
    manager.ReleaseParticleEmitter(idle);
    EXPECT_FALSE(idle);
    EXPECT_EQ(manager.WaitingCount(), 0u);
    EXPECT_EQ(watchIdle->RefCount(), 1) << "only the test's reference is left";

    ParticleEmitterRef running = Emitter();
    Emit(*running, 0.05f, 10);
    EXPECT_EQ(manager.RunningCount(), 1u) << "the first update adopted it";
    const std::size_t live = running->LiveCount();
    ASSERT_GT(live, 0u);
    const ParticleEmitterRef watch = running;
    manager.ReleaseParticleEmitter(running);
    EXPECT_EQ(manager.DyingCount(), 1u);
    EXPECT_NE(watch->GetFlags() & kParticleReleased, 0u);
    // Released: no more emission even when asked, and the live ones fly on.
    watch->SetEmitting(true);
    // The emitting flag has just been set again, so a released emitter that still obeyed it could
    // push the count above the earlier one.
    manager.UpdateAll(0.05f, {}, {});
    EXPECT_LE(watch->LiveCount(), live);
    // Thirty ticks of 0.05 s make 1.5 s, longer than the 1 s lifetime, so every particle has time
    // to expire. The bound ends the loop even if the emitter never drains.
    for (int i = 0; i < 30 && manager.DyingCount() != 0; ++i) manager.UpdateAll(0.05f, {}, {});
    EXPECT_EQ(watch->LiveCount(), 0u);
    EXPECT_EQ(manager.DyingCount(), 0u);
    EXPECT_EQ(watch->RefCount(), 1);

    // After ClearAll a model's emitter lives on its own reference, unticked.
    ParticleEmitterRef held = Emitter();
    Emit(*held, 0.05f, 2);
    // The manager drops its own reference here, which leaves one. The release below then has to
    // cope with an emitter the manager no longer lists.
    manager.ClearAll();
    EXPECT_EQ(held->RefCount(), 1);
    manager.UpdateAll(0.05f, {}, {});
    manager.ReleaseParticleEmitter(held);
}

TEST_F(ParticleEmitters, TheManagerTicksOnlyEmittersNotUpdatedThisFrameAndATinyStepHoldsEmission) {
    ParticleEmitterRef e = Emitter();
    Emit(*e, 0.1f, 3);
    const std::size_t live = e->LiveCount();
    ASSERT_GT(live, 0u);
    const float age = e->LiveParticle(0).age;
    // Updated this frame: the tick skips it once.
    GetEmitterManager().UpdateAll(0.1f, {}, {});
    EXPECT_EQ(e->LiveParticle(0).age, age);
    // A tiny step emits nothing, but the tick still moves the particles.
    e->SetEmitting(true);
    // A step of zero must not count as this frame's update: the tick below still has to add its
    // full 0.1 s to the particle's age.
    e->UpdateAt(0.0f, Matrix4::Identity());
    GetEmitterManager().UpdateAll(0.1f, {}, {});
    EXPECT_FLOAT_EQ(e->LiveParticle(0).age, age + 0.1f);
    EXPECT_LE(e->LiveCount(), live);
    // Not told to emit again: no new particles, the old ones live on.
    e->UpdateAt(0.1f, Matrix4::Identity());
    // Counted after one full step, because the request made before the zero step may still be
    // waiting to be spent in it. The second step has no request left, so the count can only hold
    // or fall. The oldest particles are then at most about 0.6 s old, so some must remain.
    const std::size_t after = e->LiveCount();
    e->UpdateAt(0.1f, Matrix4::Identity());
    EXPECT_LE(e->LiveCount(), after);
    EXPECT_GT(e->LiveCount(), 0u);
    ParticleEmitterRef release = e;
    GetEmitterManager().ReleaseParticleEmitter(release);
}

TEST_F(ParticleEmitters, CellsSplitIntoColumnsAndRowsAndGridsBelowOneCellCountAsOne) {
    struct Case {
        std::int32_t rows, columns, cell;
        std::int32_t wantRows, wantColumns, column, row;
    };
    // The column is the cell masked by columns - 1 and the row is the cell shifted down. In the
    // last case 6 columns become 4, so cell 5 gives column 5 & 3 = 1 and row 5 >> 2 = 1, a row
    // past the single one set, because rows are not wrapped.
    const Case cases[] = {
        {2, 4, 5, 2, 4, 1, 1},
        {0, 0, 0, 1, 1, 0, 0},
        {3, 0, 2, 3, 1, 0, 2},
        {1, 6, 5, 1, 4, 1, 1},  // columns round down to a power of two
    };
    ParticleEmitterRef e = Emitter();
    for (const Case& c : cases) {
        e->SetCells(c.rows, c.columns);
        EXPECT_EQ(e->GetRows(), c.wantRows);
        EXPECT_EQ(e->GetColumns(), c.wantColumns);
        const auto at = e->CellPosition(c.cell);
        EXPECT_EQ(at[0], c.column) << c.rows << "x" << c.columns;
        EXPECT_EQ(at[1], c.row) << c.rows << "x" << c.columns;
    }
    ParticleEmitterRef release = e;
    GetEmitterManager().ReleaseParticleEmitter(release);
}

TEST_F(ParticleEmitters, ACellIntervalGivesEachCellAnEqualShareEitherWay) {
    ParticleSegment down;
    down.SetTimeRange(0, 1, 1);
    down.SetHeadCellRange(4, 1);
    ParticleSegment up;
    up.SetTimeRange(0, 1, 1);
    up.SetHeadCellRange(1, 4);
    // Four cells share one second, a quarter each. Age 0.3 is in the second quarter, giving 3
    // counting down from 4 and 2 counting up from 1. Age 1.0 would start a fifth share and must
    // stay on the last cell. The inner ages avoid the quarter marks, so rounding does not decide
    // the result.
    const float ages[] = {0.0f, 0.2f, 0.3f, 0.6f, 0.8f, 1.0f};
    const std::int32_t downCells[] = {4, 4, 3, 2, 1, 1};
    const std::int32_t upCells[] = {1, 1, 2, 3, 4, 4};
    for (std::size_t i = 0; i < std::size(ages); ++i) {
        EXPECT_EQ(down.Evaluate(ages[i]).headCell, downCells[i]) << ages[i];
        EXPECT_EQ(up.Evaluate(ages[i]).headCell, upCells[i]) << ages[i];
    }
    // Cell numbers a damaged file may give, and a segment of no length, stay within a byte.
    ParticleSegment wild;
    // The duration is so small that its inverse overflows a float to infinity, and the distance
    // between the cell numbers below does not fit 32 bits.
    wild.SetTimeRange(0, 1e-44f, 1);
    wild.SetHeadCellRange(-2147483647, 2147483647);
    const ParticleSegment::Look odd = wild.Evaluate(0.0f);
    EXPECT_GE(odd.headCell, 0);
    EXPECT_LE(odd.headCell, 255);

    ParticleSegment colour;
    colour.SetTimeRange(0, 2, 1);
    // Alpha falls from 255 to 0 while red rises from 0 to 255. Halfway both are 127.5 and must
    // come out as 0x7F, whichever way the channel moves.
    colour.SetColorRange(0xFF000000u, 0x00FF0000u);
    colour.SetSizeRange(1, 3);
    const ParticleSegment::Look half = colour.Evaluate(1.0f);
    EXPECT_EQ(half.colour >> 24, 0x7Fu);
    EXPECT_EQ((half.colour >> 16) & 0xFF, 0x7Fu);
    EXPECT_NEAR(half.size, 2.0f, 1e-3f);
}

TEST_F(ParticleEmitters, AParticleDiesAtTheEndOfItsLastSegmentAndTheStoreFitsSixteenBitIndices) {
    ParticleEmitterRef e = Emitter();
    ParticleSegment early;
    early.SetTimeRange(0, 0.15f, 1);
    e->SetSegment(0, early);
    e->SetSegment(1, early);
    e->Burst();
    e->UpdateAt(0.01f, Matrix4::Identity());
    ASSERT_EQ(e->LiveCount(), 10u) << "a burst spawns a second's worth at once";
    // Two steps of 0.1 s bring every particle to at least 0.2 s, past the segment end at 0.15 s
    // but well short of the 1 s lifetime.
    e->UpdateAt(0.1f, Matrix4::Identity());
    e->UpdateAt(0.1f, Matrix4::Identity());
    EXPECT_EQ(e->LiveCount(), 0u) << "past segment 1's end, though the lifetime has not run out";

    // Rate times lifetime times the capacity factor asks for 1.5 billion particles, so only the
    // cap can settle the store's size.
    e->SetEmissionRate(1e7f);
    e->SetLifetime(100);
    Emit(*e, 0.1f, 3);
    EXPECT_EQ(e->Capacity(), kMaxParticlesPerEmitter);
    EXPECT_LE(e->LiveCount() * 8, 65536u);
    ParticleEmitterRef release = e;
    GetEmitterManager().ReleaseParticleEmitter(release);
}

TEST_F(ParticleEmitters, SeedsComeFromTheInjectedViewStreamSoEffectsRepeat) {
    auto run = [] {
        // Reseeding inside the run makes its emitter take the same seed each time, although the
        // block between the two runs draws another seed from the same source. Comparing the
        // vectors also compares how many particles are alive.
        SeedEmitterSeedSource(99);
        ParticleEmitterRef e = Emitter();
        Emit(*e, 0.1f, 5);
        std::vector<float> xs;
        for (std::size_t i = 0; i < e->LiveCount(); ++i) xs.push_back(e->LiveParticle(i).velocity[0]);
        GetEmitterManager().ReleaseParticleEmitter(e);
        return xs;
    };
    const std::vector<float> first = run();
    {
        // Sorted by depth: the particle farthest along the view's third axis comes first.
        ParticleEmitterRef e = Emitter();
        Emit(*e, 0.1f, 5);
        e->SetSortByDepth(true);
        // Only heads are on by default, so each particle is one quad: 4 vertices of 9 floats, and
        // 6 indices.
        std::vector<float> vertices(e->LiveCount() * 4 * 9);
        std::vector<std::uint16_t> indices(e->LiveCount() * 6);
        e->FillBatch(Matrix4::Identity(), vertices.data(), indices.data());
        // One quad spans 36 floats, and offset 2 is the third coordinate of its first vertex.
        // Under an identity view that orders the particles by depth.
        for (std::size_t i = 1; i < e->LiveCount(); ++i) EXPECT_GE(vertices[(i - 1) * 36 + 2], vertices[i * 36 + 2]);
        EXPECT_EQ(indices[6], 4) << "the second quad starts at its fourth vertex";
        GetEmitterManager().ReleaseParticleEmitter(e);
    }
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(run(), first);
    EXPECT_EQ(Emitter()->Stream().Kind(), RandomStreamKind::View);
    EXPECT_FALSE(SetParticleDensity(1.5f));
    EXPECT_EQ(GetParticleDensity(), 1.0f);
}

}  // namespace
}  // namespace tessera
