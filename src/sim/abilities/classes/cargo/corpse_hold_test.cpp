// The hold that carries the fallen, on units of a small world: what a unit taken in goes on with,
// and that it alone takes the dead;
// and the spell that takes its target aboard: when its load order and its target are refused.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "object/handle_table.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/abilities/classes/cargo/ability_amel_take_aboard.h"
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

// Only the hold for the fallen takes a body; a plain hold refuses the dead, and both take the
// living.
TEST_F(CorpseHoldTest, OnlyTheHoldForTheFallenTakesTheDead) {
    struct Case {
        const char* what;
        bool forTheFallen;
        bool dead;
        std::int32_t status;
    };
    const Case cases[] = {
        {"a plain hold, a body", false, true, AbilityAcar::kStatusDead},
        {"a plain hold, a living unit", false, false, 0},
        {"the hold for the fallen, a body", true, true, 0},
        {"the hold for the fallen, a living unit", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const cart = Walker({1000, 1000}, "kwgn");
        AbilityAcar& hold = c.forTheFallen ? Give<AbilityAmtc>(*cart) : Give<AbilityAcar>(*cart);
        hold.LevelTriple(AbilityAcar::kCapacitySlot)[0].SetValue(4.0f);
        Unit* const target = Walker({1100, 1000}, "kfot");
        if (c.dead) target->unitFlags |= Unit::kFlagRefusesOrders;
        EXPECT_EQ(hold.CheckLoad(target), c.status);
    }
}

// The load order: a full hold refuses it first, whether or not a target is aimed at; a hold with
// room takes it only with a target. The target: none while the spell is at work, nor a unit
// flagged as never taken; else the hold's own check.
TEST_F(CorpseHoldTest, TheTakeAboardSpellRefusesAFullHoldBeforeLookingAtItsTarget) {
    struct Case {
        const char* what;
        bool full;
        bool aimed;
        std::uint32_t spellFlags;
        std::uint32_t targetFlags;
        std::int32_t order;
        std::int32_t target;
    };
    const std::uint32_t atWork = AbilityAmel::kFlagAtWork;
    const std::uint32_t notTaken = AbilityAmel::kUnitFlagNotTaken;
    const Case cases[] = {
        {"full, nothing aimed at", true, false, 0, 0, AbilityAmel::kStatusHoldFull,
         AbilityAcar::kStatusNoRoom},
        {"full, a unit aimed at", true, true, 0, 0, AbilityAmel::kStatusHoldFull, AbilityAcar::kStatusNoRoom},
        {"room, nothing aimed at", false, false, 0, 0, AbilityAmel::kStatusNoTarget, 0},
        {"room, a unit aimed at", false, true, 0, 0, 0, 0},
        {"at work", false, true, atWork, 0, 0, AbilityAmel::kStatusBusy},
        {"a unit never taken", false, true, 0, notTaken, 0, AbilityAmel::kStatusNoTarget},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const cart = Walker({1000, 1000}, "kwgn");
        AbilityAcar& hold = Give<AbilityAcar>(*cart);
        hold.LevelTriple(AbilityAcar::kCapacitySlot)[0].SetValue(1.0f);
        AbilityAmel& spell = Give<AbilityAmel>(*cart);
        if (c.full) {
            ASSERT_TRUE(hold.LoadUnit(*Walker({1050, 1000}, "kfot")));
        }
        Unit* const target = Walker({1100, 1000}, "kfot");
        target->unitFlags |= c.targetFlags;
        if (c.aimed) spell.targetHandle.Set(GetAgentLink(target), 0);
        EXPECT_EQ(spell.CheckOrderForm(AbilityAmel::kLoadOrderId), c.order);
        spell.flags |= c.spellFlags;
        EXPECT_EQ(spell.CheckUnitTarget(*target), c.target);
    }
}

}  // namespace
}  // namespace tessera
