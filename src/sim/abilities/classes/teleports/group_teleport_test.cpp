// The spells that move a group at once, on a small world with the demo tables: the recall brings
// the units around a point to the caster at once, each keeping its place, and the move to a hall
// takes the caster and the units around him to the hall aimed at, or to the nearest one to a
// point, workers staying behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "object/object_creation.h"
#include "objectdata/object_data_test_support.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/abilities/classes/teleports/ability_airt_group_recall.h"
#include "sim/abilities/classes/teleports/ability_aitp_group_to_nearest_hall.h"
#include "sim/abilities/classes/transports/ability_ahmt_group_move_to_unit.h"
#include "sim/abilities/classes/transports/transport_choice.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/orders/order_test_support.h"
#include "sim/units/types/unit_type_services.h"

namespace tessera {
namespace {

// Drives the group spells through a fixture that puts a caster at (1400, 1400), gives him a spell
// with a chosen area and count, and calls its checks and effect directly instead of through an
// order. Places are compared with a slack of 16 where a unit was set down on a free spot, and of 1
// where it must not have moved. The march test steps the world's clock instead and counts log
// entries.
constexpr TypeCode kFootman = CodeFromString("kfot");
constexpr std::uint32_t kWorkerClass = 0x10;
// Ground units and structures of the caster's player.
constexpr std::uint32_t kTargets = 0x2 | 0x8 | 0x2000;

struct GroupTeleportTest : testing::AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        demo.emplace();
        caster = Walker({1400, 1400}, 0);
    }
    void TearDown() override {
        // The unit type data is released while the demo tables still exist, and the world is torn
        // down last.
        ReleaseUnitTypeData();
        demo.reset();
        AbilityWorldTest::TearDown();
    }
    // Makes a unit with a working move ability. The ability is put in the unit's list and also
    // linked from moveAbility, so both ways of reaching it lead to the same object.
    Unit* Walker(Vector2 at, std::int32_t owner) {
        Unit* const unit = PlacedUnit(at, owner);
        unit->typeRecord = kFootman;
        auto* const move = Make<AbilityAmov>(AbilityAmov::kTypeCode);
        move->SetUpMoveAbility(*unit, 200);
        AddAbility(*unit, *move);
        SetToLiveAgent(unit->moveAbility, move);
        return unit;
    }
    // Sets the class word that CheckUnitTarget looks for; the extra flags let a test make a hall
    // that is still being built. The owner is player 0, the same as the caster's.
    Unit* Hall(Vector2 at, std::uint32_t unitFlags = 0) {
        Unit* const hall = PlacedUnit(at, 0);
        hall->typeRecord = CodeFromString("khal");
        hall->interfaceBits |= AbilityAIte::kHallClass;
        hall->unitFlags |= kUnitFlagStructure | unitFlags;
        return hall;
    }
    // Gives the caster a spell and writes the first level's area and count straight into it, so
    // the numbers in a test do not depend on the tables. A failed creation is recorded and returns
    // null, which is why the tests assert on the result before using it.
    template <typename Spell>
    Spell* Give(const Real area, const Real count) {
        auto* const spell = dynamic_cast<Spell*>(CreateAgent(Spell::kTypeCode));
        EXPECT_NE(spell, nullptr);
        if (spell == nullptr) return nullptr;
        spell->AttachAbilityToOwner(*caster);
        AddAbility(*caster, *spell);
        spell->area[0].SetValue(area);
        spell->dataA[0].SetValue(count);
        spell->targetFlags = kTargets;
        return spell;
    }
    // Sets a point and no target unit, which makes the recall act and the hall spell look for the
    // nearest hall. No order check runs here; the tests ask for it themselves.
    template <typename Spell>
    static void CastAt(Spell& spell, Vector2 at) {
        spell.targetX.SetValue(at.x);
        spell.targetY.SetValue(at.y);
        spell.SpellEffect();
    }
    static Vector2 At(const Unit& unit) {
        const Vector3 p = unit.GetPositionRef()->GetPosition();
        return {p.x, p.y};
    }
    std::optional<testing::DemoDataScope> demo;
    Unit* caster = nullptr;
};

// While the march is under way the caster's abilities hear each second that its cast goes on; its
// end stops the notices.
TEST_F(GroupTeleportTest, TheMarchTellsTheCastersAbilitiesEachSecondUntilItEnds) {
    auto* const march = Give<AbilityAHmt>(300, 1);
    ASSERT_NE(march, nullptr);
    ASSERT_NE(testing::GiveTestAbility(*caster, "listener"), nullptr);
    Unit* const far = Walker({2400, 1400}, 0);
    SetToLiveAgent(march->targetHandle, far);
    // Drops whatever the set-up logged, so that the count starts with the march.
    testing::AbilityLog().clear();
    const auto notices = [] {
        // The log names the order by its distance from kFirstOrderId, not by the full id.
        const std::string notice =
            "cast began listener " + std::to_string(AbilityAHmt::kOrderId - kFirstOrderId);
        return std::count(testing::AbilityLog().begin(), testing::AbilityLog().end(), notice);
    };
    march->SpellEffect();
    // Just past the second notice, clear of the exact second.
    Seconds(2.1f);
    EXPECT_EQ(notices(), 2);
    march->EndTransport();
    // Runs to 3.6 seconds in all, past the moment when a third notice would have come.
    Seconds(1.5f);
    EXPECT_EQ(notices(), 2) << "none after the move ended";
}

TEST_F(GroupTeleportTest, TheRecallBringsTheChosenAroundThePointToTheCasterAtOnce) {
    auto* const recall = Give<AbilityAIrt>(200.0f, 2.0f);
    ASSERT_NE(recall, nullptr);
    EXPECT_EQ(recall->CheckPointOrderForm(AbilityAIrt::kOrderId, 500, 500), kTransportOtherPlayer)
        << "nobody there: the first refusal";
    // Another player's unit well inside the radius must not turn the refusal into a yes.
    Walker({500, 520}, 1);
    EXPECT_EQ(recall->CheckPointOrderForm(AbilityAIrt::kOrderId, 500, 500), kTransportOtherPlayer);

    // They stand 40, 40 and 90 from the point, all inside the radius of 200, so only the count of
    // 2 can leave the third behind.
    Unit* const west = Walker({460, 500}, 0);
    Unit* const east = Walker({540, 500}, 0);
    Unit* const third = Walker({500, 590}, 0);
    EXPECT_EQ(recall->CheckPointOrderForm(AbilityAIrt::kOrderId, 500, 500), 0);
    CastAt(*recall, {500, 500});
    // The shift is (900, 900), so 460 becomes 1360 and 540 becomes 1440; the third unit would have
    // gone to y 1490.
    EXPECT_NEAR(At(*west).x, 1360, 16);
    EXPECT_NEAR(At(*west).y, 1400, 16);
    EXPECT_NEAR(At(*east).x, 1440, 16);
    EXPECT_NEAR(At(*third).y, 590, 1) << "dataA keeps the nearer two";
    EXPECT_NEAR(At(*caster).x, 1400, 1) << "the caster stays";
}

TEST_F(GroupTeleportTest, OnlyAFinishedHallIsATarget) {
    auto* const move = Give<AbilityAIte>(300.0f, 3.0f);
    ASSERT_NE(move, nullptr);
    const struct {
        const char* what;
        Unit* target;
        std::int32_t status;
    } cases[] = {
        {"a hall", Hall({800, 800}), 0},
        {"a hall still being built", Hall({900, 800}, AbilityAIte::kUnitFlagUnderConstruction),
         AbilityAIte::kStatusHallUnfinished},
        {"a footman", Walker({1000, 800}, 0), AbilityAIte::kStatusNotAHall},
    };
    // Calls the hall's own check alone, so no other target rule can decide the result.
    for (const auto& c : cases) EXPECT_EQ(move->CheckUnitTarget(*c.target), c.status) << c.what;
}

TEST_F(GroupTeleportTest, AtAPointTheCasterAndHisUnitsGoToTheNearestHallWorkersStayingBehind) {
    auto* const move = Give<AbilityAItp>(300.0f, 3.0f);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->GetOrderId(), AbilityAIte::kOrderId) << "the order of its base";
    // From (200, 1800) these halls are about 1334 and 1476 away, both beyond the search radius.
    Hall({500, 500});
    Hall({900, 500});
    EXPECT_EQ(move->CheckPointOrderForm(AbilityAIte::kOrderId, 200, 1800), AbilityAIte::kStatusNoTarget)
        << "no hall within 1000 of the point";

    Unit* const companion = Walker({1460, 1400}, 0);
    // The worker stands as near as the companion, and a count of 3 leaves two places beside the
    // caster, so only his class word can keep him back.
    Unit* const worker = Walker({1340, 1400}, 0);
    worker->interfaceBits |= kWorkerClass;
    // The point is 60 from one hall and 340 from the other. Both are in reach, so the distance
    // decides.
    EXPECT_EQ(move->CheckPointOrderForm(AbilityAIte::kOrderId, 560, 500), 0);
    CastAt(*move, {560, 500});
    const Vector2 arrived = At(*caster);
    // The halls are 400 apart, so an arrival less than 200 from this one cannot be at the other.
    EXPECT_LT((arrived.x - 500) * (arrived.x - 500) + (arrived.y - 500) * (arrived.y - 500), 200 * 200)
        << "by the nearer hall";
    // Measured from where the caster really arrived, because he is set down near the hall and not
    // exactly on its centre.
    EXPECT_NEAR(At(*companion).x - arrived.x, 60, 16) << "keeping his place beside the caster";
    EXPECT_NEAR(At(*worker).x, 1340, 1) << "the worker stays";
}

}  // namespace
}  // namespace tessera
