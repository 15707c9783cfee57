/*
 * Checks that a walkable destructable is in the platform list just while it stands. The fixture
 * writes a table of one walkable and one plain type, gives both the same small footprint and
 * starts the destructable module. The test then drives pathing, death and restoring, and reads the
 * list and its cell levels after each step.
 */
#include "sim/units/widgets/destructable_platforms.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/object_data_tables.h"
#include "model/model_instance_stand_in.h"
#include "objectdata/object_data_services.h"
#include "sim/units/placement/unit_footprint.h"
#include "sim/units/search/search_test_fixture.h"
#include "sim/units/types/unit_type_services.h"
#include "sim/units/widgets/destructable.h"
#include "sim/units/widgets/destructable_names.h"
#include "sim/units/widgets/destructable_types.h"
#include "sim/units/widgets/widget.h"
#include "world/placed/walkable_platforms.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

using platform::objects::RefObject;
using platform::objects::RefPtr;

constexpr TypeCode kBridge = CodeFromString("BBrg");  // walkable
constexpr TypeCode kGate = CodeFromString("BGgt");    // not walkable
constexpr std::uint8_t kUnwalkable = 0x02;

class DestructablePlatformTest : public testing::SearchTest {
  protected:
    void SetUp() override {
        SearchTest::SetUp();
        // Drops a type table left from before, so that the fetch further down builds one from the
        // rows written here.
        ReleaseDestructableTypeTable();
        objectData_ = ObjectDataServiceParts{};
        FillUnitTypeServices(objectData_);
        objectData_.mapBaseName = "map";
        // Four cells: the two of the lower row are the walkable top, the upper two its rails.
        objectData_.makePathingFootprint = [](const char*, TypeCode) -> RefPtr<RefObject> {
            // The bytes run row by row with the upper row first: the two 0x02 cells are the rails,
            // the two zeros the walkable top.
            return RefPtr<UnitFootprint>(new UnitFootprint(2, 2, {kUnwalkable, kUnwalkable, 0, 0}));
        };
        ObjectDataPort::Install(objectData_);
        WriteTable(destructable_names::kTableFile,
                   {{"destructableId", "typeClass", "modelDir", "modelFile", "variations", "hitPoints",
                     "pathTexture", "deadPathTexture", "levelOffset", "walkable"},
                    {"BBrg", "bridge", "bridges", "stone", "1", "500", "bridgePath", "_", "2", "1"},
                    {"BGgt", "gate", "gates", "irongate", "1", "500", "gatePath", "gatePath", "0", "0"}});
        InstallStandInModelServices();
        GetDestructableTypeTable();
        StartDestructables();
    }
    void TearDown() override {
        // The module goes first, while the tables and services it was started over are still
        // there.
        DestructableModuleRelease();
        ReleaseDestructableTypeTable();
        ReleaseObjectDataTables();
        SearchTest::TearDown();
        ObjectDataPort::TakeBack();
        RemoveStandInModelServices();
    }
    // At a cell line, where a two-cell footprint covers whole cells.
    Destructable* Make(const TypeCode code) {
        Destructable* const d = CreateDestructable(code, 500.0f, 384.0f, 384.0f, 0.0f, 0.0f, 1.0f, 0);
        if (d != nullptr) made.push_back(d);
        return d;
    }
    static const std::vector<PlatformEntry>& Platforms() { return GetPlatformHelper()->Entries(); }
    ObjectDataServiceParts objectData_;
};

// A walkable destructable is a platform while its footprint stands: the cells of its top take its
// level offset, the others the ground's level; it goes from the list when it dies.
TEST_F(DestructablePlatformTest, AWalkableDestructableIsAPlatformWhileItStands) {
    Destructable* const gate = Make(kGate);
    Destructable* const bridge = Make(kBridge);
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(bridge, nullptr);
    UpdateDestructablePathing(*gate, true);
    UpdateDestructablePathing(*bridge, true);
    // The gate was made first and got the same call, so a single entry shows that the type
    // decides.
    ASSERT_EQ(Platforms().size(), 1u) << "only the walkable type";
    const PlatformEntry& entry = Platforms()[0];
    EXPECT_EQ(entry.widget.Get(), bridge);
    // Last column and row are inclusive: a difference of 1 means two cells, the footprint's width.
    EXPECT_EQ(entry.lastColumn - entry.firstColumn, 1);
    EXPECT_EQ(entry.lastRow - entry.firstRow, 1);
    EXPECT_EQ(entry.topBonus, GetDestructableHeightLevel(*bridge));
    // Both start at the same value, so the final inequality cannot pass on levels that were not
    // written.
    std::int32_t top = -1;
    std::int32_t rail = -1;
    ASSERT_TRUE(GetPlatformHelper()->GetPlatformCellLevel(entry.firstColumn, entry.firstRow, top));
    ASSERT_TRUE(GetPlatformHelper()->GetPlatformCellLevel(entry.firstColumn, entry.lastRow, rail));
    // firstRow is the lower row, the walkable top, and lastRow holds the rails.
    EXPECT_EQ(top, entry.baseLevel + entry.topBonus);
    EXPECT_EQ(rail, entry.baseLevel);
    // A bonus of 0 would satisfy both checks above, so this one makes sure the bridge's level
    // offset really counts.
    EXPECT_NE(top, rail);

    KillDestructable(*bridge);
    EXPECT_TRUE(Platforms().empty());
    // A life of 0 asks for the type's maximum, here 500.
    RestoreDestructable(*bridge, 0.0f, false);
    EXPECT_EQ(Platforms().size(), 1u) << "restored, it stands again";
    // Killed again, so the bridge's platform is off the list before tear-down.
    KillDestructable(*bridge);
    KillDestructable(*gate);
}

}  // namespace
}  // namespace tessera
