/*
 * Runs DetonateUnit on one unit in a 32 by 32 grid and checks both what it asked of its services
 * and what it left behind. SetUp registers a recording object, so the requested effects and damage
 * are stored in two vectors. The tests read those vectors by index, which makes the order of the
 * requests part of what is checked. The unit's flag, its life and the ground ripple are read from
 * the unit and the world themselves.
 */
#include "sim/units/unit_detonation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "object/classes/agent_class_table.h"
#include "object/classes/class_test_fixture.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "objectdata/data_table_singletons.h"
#include "platform/objects/event_dispatch.h"
#include "sim/units/unit.h"
#include "sim/units/unit_names.h"
#include "world/deformation_kinds.h"
#include "world/terrain.h"
#include "world/terrain_deformations.h"
#include "world/world_facade.h"
#include "world/world_names.h"

namespace tessera {
namespace {

class RecordingDetonation final : public DetonationServices {
  public:
    // Null is the interface's answer for "none was made", so DetonateUnit has to finish without an
    // effect to hold on to.
    Agent* CreatePointEffect(const Vector3& point, const char* const art, const bool held) override {
        effects.push_back({point, art, held});
        return nullptr;
    }
    void DamageArea(const Real x, const Real y, const DamageBand* const bands, const std::int32_t count,
                    Unit& source) override {
        // The bands are copied because the pointer is the caller's and the test reads them only
        // after DetonateUnit has returned.
        damage.push_back({x, y, std::vector<DamageBand>(bands, bands + count), &source});
    }
    // A fixed height lets the test recognise a z that came through this service.
    float UnitHeightAt(const Unit&, const Vector3&) override { return 40.0f; }

    struct Effect {
        Vector3 point;
        std::string art;
        bool held;
    };
    struct Damage {
        Real x;
        Real y;
        std::vector<DamageBand> bands;
        Unit* source;
    };
    std::vector<Effect> effects;
    std::vector<Damage> damage;
};

struct DetonationTest : ::testing::Test {
    void SetUp() override {
        CreateTypeRegistry();
        ASSERT_TRUE(testing::BindTestClasses());
        RegisterAgentClasses();
        SetDetonationServices(&services);
        // A world or tables left by another test would hold what that test released.
        ReleaseWorldFacade();
        ReleaseObjectDataTables();
        Terrain::GridParams grid;
        grid.width = 32;
        grid.height = 32;
        grid.tileset = 'A';
        GetWorld()->SetUpGrid(grid);
        RegisterDeformationKinds();
        unit = dynamic_cast<Unit*>(CreateAgent(kUnitCode));
        ASSERT_NE(unit, nullptr);
        ASSERT_TRUE(unit->life.Create(unit, 80.0f, 0.0f, 0.0f, 100.0f));
    }
    void TearDown() override {
        RemoveAgent(unit);
        // The setter does not take ownership and `services` dies with the fixture, so the
        // registration has to be withdrawn here.
        SetDetonationServices(nullptr);
        ReleaseWorldFacade();
        DestroyTypeRegistry();
        platform::objects::DestroySubscriptionTable();
    }
    RecordingDetonation services;
    Unit* unit = nullptr;
};

TEST_F(DetonationTest, TheUnitBlowsUpWithItsArtARippleAndNoDamageUnlessAsked) {
    DetonateUnit(*unit, false);
    ASSERT_EQ(services.effects.size(), 4u);
    EXPECT_EQ(services.effects[0].point.z, 40.0f) << "the unit's height over its point";
    // Effects 1 and 2 share a ground height and lie apart in y by the offset, the later one at the
    // smaller y.
    EXPECT_EQ(services.effects[2].point.y, services.effects[1].point.y - unit_names::kDetonationGroundOffset);
    EXPECT_EQ(services.effects[1].point.z, services.effects[2].point.z) << "both on the ground";
    EXPECT_FALSE(services.effects[2].held);
    EXPECT_TRUE(services.effects[3].held);
    EXPECT_TRUE(services.damage.empty());
    EXPECT_NE(unit->unitFlags & unit_names::kDetonatedFlag, 0u);
    EXPECT_EQ(unit->GetLife(), 0.0f);
    const TerrainDeformations* const deformations = GetWorld()->Deformations();
    ASSERT_NE(deformations, nullptr);
    // SetUp releases the old world, so the single entry can only come from this detonation.
    ASSERT_EQ(deformations->Entries().size(), 1u);
    const TerrainDeformation& ripple = deformations->Entries()[0];
    EXPECT_EQ(ripple.kindCode, world_names::kRippleKind);
    EXPECT_EQ(ripple.cycleLimit, unit_names::kDetonationRippleCycles);
    EXPECT_EQ(ripple.duration, static_cast<std::uint32_t>(unit_names::kDetonationRippleDuration));
}

TEST_F(DetonationTest, WithDamageTwoBandsHurtWhatStandsAroundTheUnit) {
    DetonateUnit(*unit, true);
    ASSERT_EQ(services.damage.size(), 1u);
    const RecordingDetonation::Damage& d = services.damage[0];
    EXPECT_EQ(d.source, unit);
    ASSERT_EQ(d.bands.size(), 2u);
    // The bands are checked by index: the narrow, stronger one must come before the wide, weaker
    // one.
    EXPECT_EQ(d.bands[0].radius, 100.0f);
    EXPECT_EQ(d.bands[0].amount, 500.0f);
    EXPECT_EQ(d.bands[1].radius, 200.0f);
    EXPECT_EQ(d.bands[1].amount, 100.0f);
    // Asking for damage adds one damage request and leaves the number of effects as it was.
    EXPECT_EQ(services.effects.size(), 4u);
}

}  // namespace
}  // namespace tessera
