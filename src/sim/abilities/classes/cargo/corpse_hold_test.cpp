// The hold that carries the fallen, on units of a small world: what a unit taken in goes on with.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "object/handle_table.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/abilities/classes/cargo/ability_amtc_corpse_hold.h"
#include "sim/abilities/classes/cargo/carrier_world_fixture.h"
#include "sim/units/lifecycle/unit_carrier_link.h"
#include "sim/units/orders/task_stack.h"

namespace tessera {
namespace {

struct CorpseHoldTest : testing::CarrierWorldTest {
    Unit* Walker(const Vector2 at, const char* type) {
        Unit* const unit = PlacedUnit(at, 0);
        unit->typeRecord = CodeFromString(type);
        EXPECT_TRUE(unit->life.Create(unit, 100.0f, 0.0f, 0.0f, 100.0f));
        // A hold takes only units that can walk in.
        auto* const move = Make<AbilityAmov>(AbilityAmov::kTypeCode);
        move->SetUpMoveAbility(*unit, 200);
        AddAbility(*unit, *move);
        unit->moveAbility.Set(GetAgentLink(move), unit->moveAbility.extra);
        return unit;
    }
    static std::vector<std::uint32_t> Tasks(const Unit& unit) {
        std::vector<std::uint32_t> codes;
        for (Task* task = ResolveTask(unit.taskTop); task != nullptr && codes.size() < 32;
             task = ResolveTask(task->nextInOwnerList))
            codes.push_back(task->eventCode);
        return codes;
    }
};

// A unit taken in goes through the last steps of its decay at once (this world runs no timers
// between them) and is gone, its place in the hold free again; a hero stays aboard as it was.
TEST_F(CorpseHoldTest, AUnitTakenInDecaysAwayAndAHeroDoesNot) {
    struct Case {
        const char* what;
        const char* type;
        bool decays;
    };
    const Case cases[] = {
        {"a footman", "kfot", true},
        {"a hero", "Kpal", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const cart = Walker({1000, 1000}, "kwgn");
        AbilityAmtc& hold = Give<AbilityAmtc>(*cart);
        hold.LevelTriple(AbilityAcar::kCapacitySlot)[0].SetValue(4.0f);
        Unit* const fallen = Walker({1100, 1000}, c.type);
        const ObjectHandle handle = fallen->Handle();
        ASSERT_TRUE(hold.LoadUnit(*fallen));
        EXPECT_EQ(ResolveHandle(handle) == nullptr, c.decays);
        EXPECT_EQ(hold.PassengerCount(), c.decays ? 0 : 1);
        if (!c.decays) {
            EXPECT_TRUE(Tasks(*fallen).empty());
        }
    }
}

}  // namespace
}  // namespace tessera
