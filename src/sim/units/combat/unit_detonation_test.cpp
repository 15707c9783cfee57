/*
 * Detonates one unit with area damage switched off and checks what that leaves in the world. The
 * fixture rebuilds the type registry, the world grid and the deformation kinds for each test and
 * puts a unit with life in it. The test then reads the results back from three places: the point
 * effects found by walking the agents, the unit's own flags and life, and the terrain's list of
 * deformations.
 */
#include "sim/units/combat/unit_detonation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "object/classes/agent_class_table.h"
#include "object/classes/class_test_fixture.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "objectdata/data_table_singletons.h"
#include "platform/objects/event_dispatch.h"
#include "sim/units/core/unit.h"
#include "sim/units/types/unit_names.h"
#include "sim/units/visuals/effect_objects.h"
#include "world/terrain/deformation_kinds.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_deformations.h"
#include "world/world_facade.h"
#include "world/world_names.h"

namespace tessera {
namespace {

// The points of the world's point effects.
struct MadeEffect {
    Vector3 point;
};
// Walks the live agents of the point effect class and copies out their points. The callback
// captures nothing, so the vector travels through the context pointer; its answer of 1 lets the
// walk go on to the next effect.
std::vector<MadeEffect> PointEffects() {
    std::vector<MadeEffect> made;
    ForEachAgentOfType(
        kPointEffectCode,
        [](Agent* agent, void* context) {
            static_cast<std::vector<MadeEffect>*>(context)->push_back({static_cast<PointEffect*>(agent)->point});
            return 1;
        },
        &made, false);
    return made;
}

struct DetonationTest : ::testing::Test {
    void SetUp() override {
        CreateTypeRegistry();
        ASSERT_TRUE(testing::BindTestClasses());
        RegisterAgentClasses();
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
        // Life starts at 80, so the zero checked after the detonation can only come from the
        // detonation itself.
        ASSERT_TRUE(unit->life.Create(unit, 80.0f, 0.0f, 0.0f, 100.0f));
    }
    void TearDown() override {
        // The unit goes first, while the world and the registry it was made through still exist.
        RemoveAgent(unit);
        ReleaseWorldFacade();
        DestroyTypeRegistry();
        platform::objects::DestroySubscriptionTable();
    }
    Unit* unit = nullptr;
};

TEST_F(DetonationTest, TheUnitBlowsUpWithItsArtAndARipple) {
    // Taken before the detonation, so the expected points do not depend on what it does to the
    // unit.
    const Vector3 at = unit->GetPositionRef()->GetPosition();
    DetonateUnit(*unit, false);
    const std::vector<MadeEffect> effects = PointEffects();
    ASSERT_EQ(effects.size(), 4u) << "two at the unit, two on the ground beside it";
    std::vector<Real> ys;
    for (const MadeEffect& effect : effects) {
        EXPECT_EQ(effect.point.x, at.x);
        ys.push_back(effect.point.y);
    }
    // Sorted so that the order of the walk does not matter. One effect stands
    // kDetonationGroundOffset lower in y, and the other three share the unit's y.
    std::sort(ys.begin(), ys.end());
    EXPECT_EQ(ys, (std::vector<Real>{at.y - unit_names::kDetonationGroundOffset, at.y, at.y, at.y}));
    EXPECT_NE(unit->unitFlags & unit_names::kDetonatedFlag, 0u);
    EXPECT_EQ(unit->GetLife(), 0.0f);
    const TerrainDeformations* const deformations = GetWorld()->Deformations();
    ASSERT_NE(deformations, nullptr);
    // Exactly one ripple is wanted, and the check has to stop the test on an empty list because
    // entry 0 is read next.
    ASSERT_EQ(deformations->Entries().size(), 1u);
    const TerrainDeformation& ripple = deformations->Entries()[0];
    EXPECT_EQ(ripple.kindCode, world_names::kRippleKind);
    EXPECT_EQ(ripple.cycleLimit, unit_names::kDetonationRippleCycles);
    EXPECT_EQ(ripple.duration, static_cast<std::uint32_t>(unit_names::kDetonationRippleDuration));
}

// Its damage is area_damage_test's (ADetonationDealsItsTwoBandsAroundTheUnit).

}  // namespace
}  // namespace tessera
