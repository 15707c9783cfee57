/*
 * Exercises the building placement test through FindSpawnPosition on a small world of walkers,
 * mines and ghosts. The fixture writes the data tables, registers two fake ability classes and
 * gives three building types a footprint. Each test then fills a SpawnPositionTest and compares
 * the status that comes back. Side effects are observed in the shared ability log, which records
 * delivered orders, and in the placement random stream, which is peeked at without drawing from
 * it.
 */
#include "sim/units/placement/spawn_position.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/game.h"
#include "game/game_random.h"
#include "object/agent_link.h"
#include "object/map_rect.h"
#include "object/object_save.h"
#include "objectdata/object_data_names.h"
#include "objectdata/type_ui_records.h"
#include "platform/objects/memory_stream.h"
#include "platform/objects/memory_stream_test_support.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_test_support.h"
#include "sim/units/placement/unit_footprint.h"
#include "sim/units/search/search_test_fixture.h"
#include "sim/units/types/unit_type_services.h"
#include "sim/units/widgets/widget_ghost.h"
#include "sim/units/widgets/widget_placement.h"

namespace tessera {
namespace {

namespace status = placement_status;
using testing::AbilityLog;
using testing::TestAbility;

// The order id that both the walkers' move ability and the hand-made order of the already moving
// blocker use. Its low part, 0x12, is the 18 in the expected log line.
constexpr OrderId kMove = 0xD0012;

// A move ability that lets its unit move and accepts move orders to any point.
class MovableAbility : public TestAbility {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Tmov");
    TypeCode GetTypeCode() const override { return kTypeCode; }
    bool CanMoveNow(bool, bool) const override { return true; }
};

// The next value of the game's stream of placement jitters, without drawing it.
std::uint32_t PeekRandom() {
    // The stream is copied, so Next advances only the copy. Drawing from the game's own stream
    // would itself change the value that the tests compare before and after.
    RandomStream copy = GetGameRandom()->Stream(kPlacementStream);
    return copy.Next();
}

// An ability of a class below the mine ability.
class MineAbility : public TestAbility {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Tmin");
    TypeCode GetTypeCode() const override { return kTypeCode; }
};

using testing::StreamBytes;

class BuildingPlacementTest : public testing::SearchTest {
  protected:
    void SetUp() override {
        SearchTest::SetUp();
        namespace names = object_data_names;
        // "htow" and "unpl" return resources (an "Artn" ability with a value), "ngol" is a mine.
        WriteTable(names::kFieldIndexFiles[2],
                   {{"unitId", "abilities"}, {"ulst", "Aone,Atwo,Athr"}, {"htow", "Ahrt"}, {"unpl", "Ahrt"}});
        WriteTable(names::kAbilityFile, {{"abilityId", "baseAbility", "dataA1"},
                                         {"Aone", "ATrn"},
                                         {"Atwo", "_"},
                                         {"Athr", "Xzzz"},
                                         {"Ahrt", "Artn", "1"}});
        // The "htow" and "unpl" rows have the same ability, hit points and speed and differ in
        // race, so the different answers near a mine do not come from the resource return ability.
        WriteTable(names::kFieldIndexFiles[0], {{"unitId", "race", "moveKind", "hitPoints", "moveSpeed"},
                                                {"hpea", "kindred", "foot", "220", "190"},
                                                {"hbar", "kindred", "", "1500", "0"},
                                                {"nwlf", "beasts", "foot", "300", "0"},
                                                {"htow", "kindred", "", "1500", "0"},
                                                {"unpl", "forgeborn", "", "1500", "0"}});
        // CreateAgent can only make these classes once they are registered. The second argument is
        // the parent class: placing MineAbility below "Agmb" is what lets a search for that class
        // or its descendants find it.
        RegisterPooledClass<MovableAbility, 16>(CodeFromString("abil"));
        RegisterPooledClass<MineAbility, 16>(CodeFromString("Agmb"));
        // The log is shared between tests, and entries left by an earlier one would break the
        // checks that it is empty.
        AbilityLog().clear();
        // Pathing cells are 32 units wide, so a building centred on the origin covers -32 to 32 on
        // both axes, with cell centres at -16 and 16. The positions in the tests below rely on
        // this.
        for (const char* code : {"hbar", "htow", "unpl"}) {
            // Two by two pathing cells, every one unwalkable.
            GetTypeUIRecord(CodeFromString(code))->pathingFootprint =
                platform::objects::RefPtr<UnitFootprint>(new UnitFootprint(2, 2, {2, 2, 2, 2}));
        }
    }

    // A unit of player 0 that can be ordered to move.
    Unit* Walker(const char* name, Real x, Real y) {
        Unit* const unit = Spawn(name, "hpea", 0, x, y, 8);
        auto* const move = dynamic_cast<MovableAbility*>(CreateAgent(MovableAbility::kTypeCode));
        move->name = name;
        move->orderId = kMove;
        // The answer the ability gives to a move order at a point. The refusal case below replaces
        // it on one unit.
        move->pointAnswer = order_status::kAccepted;
        move->SetOwnerUnit(unit, nullptr);
        AddAbility(*unit, *move);
        // Being in the ability list is not enough: UnitMoveAbility reads this separate link, so
        // the unit needs both.
        unit->moveAbility.Set(GetAgentLink(move), 0);
        return unit;
    }

    // A unit that holds a mine ability, standing at (x, 0).
    Unit* Mine(Real x) {
        Unit* const mine = Spawn("mine", "nwlf", 12, x, 0, 16);
        auto* const ability = dynamic_cast<MineAbility*>(CreateAgent(MineAbility::kTypeCode));
        EXPECT_NE(ability, nullptr);
        ability->SetOwnerUnit(mine, nullptr);
        AddAbility(*mine, *ability);
        // The flag is set by hand because the ability is attached directly here, not through the
        // type's data.
        mine->unitFlags |= Unit::kFlagMine;
        return mine;
    }

    // Takes the point by value because FindSpawnPosition writes the snapped point back through its
    // references. Callers can therefore pass literals and never see the snapping.
    OrderCheckStatus Find(const char* type, Real x, Real y, const SpawnPositionTest& test) {
        return FindSpawnPosition(CodeFromString(type), x, y, test);
    }
};

// The limit is 750. A building at 0 is 700 from the mine and refused, while one at -100 is 800
// away and accepted. The last two rows stand at 0 as well, so their acceptance comes from the type
// and not from the distance.
TEST_F(BuildingPlacementTest, ADropOffTypeKeepsItsDistanceFromGoldMines) {
    Mine(700);
    SpawnPositionTest world;
    world.player = 0;
    const struct {
        const char* what;
        const char* type;
        Real x;
        OrderCheckStatus answer;
    } cases[] = {
        {"a drop-off 700 from a mine", "htow", 0, status::kNearGoldMine},
        {"a drop-off 800 from it", "htow", -100, status::kAccepted},
        {"an exempt drop-off type", "unpl", 0, status::kAccepted},
        {"a building that takes no resources", "hbar", 0, status::kAccepted},
    };
    for (const auto& c : cases) EXPECT_EQ(Find(c.type, c.x, 0, world), c.answer) << c.what;
}

TEST_F(BuildingPlacementTest, APreviewRemembersTheGhostOfAMine) {
    Unit* const mine = Mine(700);
    auto* const ghost = dynamic_cast<WidgetGhost*>(CreateAgent(kWidgetGhostCode));
    ASSERT_NE(ghost, nullptr);
    made.push_back(ghost);
    // The ghost is made from the living mine, so this has to come before the mine is removed.
    InitWidgetGhost(*ghost, *mine, {700, 0, 0}, 0x1);
    RemoveAgent(mine);
    // The mine is gone already, so it must also leave the fixture's list of made objects. The
    // erase needs the mine to be in that list, as erasing the end iterator is undefined.
    made.erase(std::find(made.begin(), made.end(), mine));

    SpawnPositionTest preview;
    preview.authoritative = false;
    preview.collectBlockers = true;
    preview.player = 0;
    EXPECT_EQ(Find("htow", 0, 0, preview), status::kNearGoldMine);
    SpawnPositionTest world;
    world.player = 0;
    EXPECT_EQ(Find("htow", 0, 0, world), status::kAccepted) << "the world holds no mine there";
}

// The steps build on one another in a single world: the builder and the bystander stay throughout,
// and the same blocker is first idle, then moving, then unwilling.
TEST_F(BuildingPlacementTest, BlockersOnTheFootprintAreOrderedAway) {
    Unit* const builder = Walker("builder", 0, 0);
    SpawnPositionTest build;
    build.unit = builder;
    build.player = 0;
    build.collectBlockers = true;
    build.orderBlockersAway = true;

    // Only the builder on the footprint, and a unit only near it: nobody is ordered, the answer
    // is 0.
    Walker("bystander", 200, 0);
    // The builder stands at the centre but is named in build.unit and so is no obstacle. The
    // bystander at 200 is well outside the 32 units the footprint reaches.
    EXPECT_EQ(Find("hbar", 0, 0, build), status::kAccepted);
    EXPECT_TRUE(AbilityLog().empty());

    // A unit standing on it walks off.
    Unit* const blocker = Walker("blocker", 8, 8);
    const std::uint32_t before = PeekRandom();
    EXPECT_EQ(Find("hbar", 0, 0, build), status::kBlockersOrderedAway);
    EXPECT_EQ(AbilityLog(), (std::vector<std::string>{"deliver blocker 18"}));
    EXPECT_NE(PeekRandom(), before) << "its two jitters were drawn";

    // One already moving is not ordered again but counts as moved.
    AbilityLog().clear();
    OrderTargetArgs args;
    args.x = 500;
    TargetOrder* const order = CreateTargetOrder(kMove, 0, args);
    // The order is put straight into the unit's current order slot, without passing through the
    // ability, so nothing is logged by the setup itself.
    blocker->currentOrder.Set(GetAgentLink(order), 0);
    EXPECT_EQ(Find("hbar", 0, 0, build), status::kBlockersOrderedAway);
    EXPECT_TRUE(AbilityLog().empty());
    // The link is cleared before the order is removed, so the blocker does not keep pointing at a
    // removed order and is idle again for the next step.
    blocker->currentOrder.Clear();
    RemoveAgent(order);

    // One that refuses the move leaves the spot blocked.
    dynamic_cast<MovableAbility*>(UnitMoveAbility(*blocker))->pointAnswer = order_status::kNobody;
    EXPECT_EQ(Find("hbar", 0, 0, build), status::kBlocked);
}

// The scene holds something for each part of the test to meet: an own unit and another player's
// unit on the footprint, a mine, and its ghost. Mine and ghost stand at 900, beyond the 750 limit,
// so distance to them does not refuse the drop-off type.
TEST_F(BuildingPlacementTest, TheLocalPreviewLeavesNoTraceInTheGame) {
    Unit* const builder = Walker("builder", 0, 0);
    Walker("blocker", 8, 8);
    Spawn("stranger", "hpea", 3, -8, 8, 8);
    Unit* const mine = Mine(900);
    auto* const ghost = dynamic_cast<WidgetGhost*>(CreateAgent(kWidgetGhostCode));
    made.push_back(ghost);
    InitWidgetGhost(*ghost, *mine, {900, 0, 0}, 0x1);

    // The state hash, the next random value and the whole saved object model are all taken after
    // the scene is complete, so any later difference comes from the previews.
    const std::uint32_t hash = GetGame()->StateHash();
    const std::uint32_t random = PeekRandom();
    platform::objects::MemoryStream before;
    SaveObjectModel(before);

    SpawnPositionTest preview;
    preview.authoritative = false;
    preview.fogAware = true;
    preview.unit = builder;
    preview.hideUnseen = true;
    preview.collectBlockers = true;
    // The answers are ignored on purpose, since only side effects matter here. The player stays at
    // -1, which means the local player.
    for (const char* type : {"hbar", "htow"}) Find(type, 0, 0, preview);

    EXPECT_EQ(GetGame()->StateHash(), hash);
    EXPECT_EQ(PeekRandom(), random);
    platform::objects::MemoryStream after;
    SaveObjectModel(after);
    EXPECT_EQ(StreamBytes(after), StreamBytes(before));
    EXPECT_TRUE(AbilityLog().empty());
}

TEST_F(BuildingPlacementTest, PathFlagsOfTheFootprintCells) {
    GetUnitDataFieldIndex();  // which fills the masks from the (here empty) data
    // Assigned only after the index has been built, because building it fills these masks and
    // would overwrite the values.
    GetTypeUIRecord(CodeFromString("hbar"))->forbiddenPathMask = 0x8;
    GetTypeUIRecord(CodeFromString("hbar"))->requiredPathMask = 0x40;
    // Only one of the four cells gets the required flag. The first row therefore fails on the
    // other three, and the later rows clear 0x40 from the required mask to get past that check.
    SetCellFlagsAtPoint(16, 16, 0x40, true);
    SpawnPositionTest world;
    world.player = 0;
    const struct {
        const char* what;
        std::uint8_t forbidClear, forbidAdd, requireClear, requireAdd;
        std::uint8_t cellFlags;
        OrderCheckStatus answer;
    } cases[] = {
        {"required flag under one cell only", 0, 0, 0, 0, 0, status::kRequiredMissing},
        {"required flag cleared", 0, 0, 0x40, 0, 0, status::kAccepted},
        {"a forbidden flag on a cell", 0, 0, 0x40, 0, 0x8, status::kBlocked},
        {"the type's forbidden flags ignored", 0xFF, 0, 0x40, 0, 0x8, status::kAccepted},
        {"a forbidden flag added", 0, 0x10, 0x40, 0, 0x10, status::kBlocked},
    };
    // Each row works out its masks afresh. In the last one the forbidden mask is (0x8 without 0)
    // plus 0x10, so 0x18, and a cell with 0x10 blocks. In the row before, clearing 0xFF leaves 0,
    // and the cell's 0x8 no longer matters.
    for (const auto& c : cases) {
        // Removes every flag but 0x40 from the cell, so that the flag set by the previous row does
        // not carry over.
        SetCellFlagsAtPoint(-16, -16, 0xFF & ~0x40, false);
        if (c.cellFlags != 0) SetCellFlagsAtPoint(-16, -16, c.cellFlags, true);
        world.forbidClear = c.forbidClear;
        world.forbidAdd = c.forbidAdd;
        world.requireClear = c.requireClear;
        world.requireAdd = c.requireAdd;
        EXPECT_EQ(Find("hbar", 0, 0, world), c.answer) << c.what;
    }
}

}  // namespace
}  // namespace tessera
