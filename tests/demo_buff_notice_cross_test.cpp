// The buffs that land with a notice on the demo map with the game's hooks: the trap ward's buff
// and the rod's timed summons tell the unit's computer player through the computer players' port,
// once for each unit, and say nothing for a unit that no computer player controls.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "demo_game_fixture.h"
#include "demo_map_fixture.h"
#include "game/computer_players.h"
#include "game/player.h"
#include "object/type_registry.h"
#include "sim/abilities/base/ability_catalogue.h"
#include "sim/abilities/classes/summons/ability_aifg_summon_units.h"
#include "sim/abilities/classes/traps/ability_asta_trap_ward.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"

namespace tessera {
namespace {

constexpr std::int32_t kComputerSeat = 1;

// Stands in for the computer players: it takes over the units of its seat, as their adoption
// marks them, and records the notices.
struct RecordingComputerPlayers : ComputerPlayers {
    RecordingComputerPlayers() { SetComputerPlayers(this); }
    ~RecordingComputerPlayers() override { SetComputerPlayers(nullptr); }
    void AdoptUnit(Player& player, Agent& unit) override {
        auto* const adopted = dynamic_cast<Unit*>(&unit);
        if (adopted != nullptr && player.Index() == kComputerSeat)
            adopted->unitFlags |= Unit::kFlagComputerControlled;
    }
    void AIUnitBuffNotify(Agent& unit) override { notices.push_back(&unit); }
    std::vector<Agent*> notices;
};

class DemoBuffNotice : public testing::DemoMapGameTest {
  protected:
    DemoBuffNotice() : DemoMapGameTest(true) {}

    Unit* MakeUnit(const std::int32_t player, const char* type, const Real dx) {
        Real x = midX_ + dx;
        Real y = midY_;
        Real facing = 0;
        Unit* const unit = CreateUnit(player, CodeFromString(type), x, y, facing, 0, 0, 0);
        EXPECT_NE(unit, nullptr) << type;
        return unit;
    }
    static std::vector<Agent*> Expected(const std::int32_t owner, const std::vector<Agent*>& units) {
        return owner == kComputerSeat ? units : std::vector<Agent*>{};
    }
};

TEST_F(DemoBuffNotice, TheTrapWardsBuffTellsTheWardsComputerPlayerOnly) {
    for (const std::int32_t owner : {0, kComputerSeat}) {
        SCOPED_TRACE(owner);
        RecordingComputerPlayers players;
        Unit* const lord = MakeUnit(owner, "nbdl", -400);
        ASSERT_NE(lord, nullptr);
        auto* const spell = dynamic_cast<AbilityAsta*>(FindAbility(*lord, AbilityAsta::kTypeCode));
        ASSERT_NE(spell, nullptr);
        Unit* const ward = spell->SetWard(midX_, midY_);
        ASSERT_NE(ward, nullptr);
        auto* const trap = dynamic_cast<BuffBstt*>(FindAbility(*ward, BuffBstt::kTypeCode));
        ASSERT_NE(trap, nullptr);
        EXPECT_GT(trap->barValue.Value(), 0) << "the bar shows the ward's time";
        EXPECT_EQ(players.notices, Expected(owner, {ward}));
    }
}

TEST_F(DemoBuffNotice, TheRodsTimedSummonsTellTheirComputerPlayerOfEachUnit) {
    for (const std::int32_t owner : {0, kComputerSeat}) {
        SCOPED_TRACE(owner);
        RecordingComputerPlayers players;
        Unit* const hero = MakeUnit(owner, "Kpal", 0);
        ASSERT_NE(hero, nullptr);
        CreateAbilityById(*hero, CodeFromString("Airo"));
        auto* const call = dynamic_cast<AbilityAIfs*>(FindAbility(*hero, AbilityAIfs::kTypeCode));
        ASSERT_NE(call, nullptr);
        call->duration[call->level].SetValue(45);
        call->SpellEffect();
        std::vector<Agent*> timed;
        for (Unit* const unit : CollectAgentsOfType<Unit>(kUnitCode, true))
            if (FindAbility(*unit, BuffBFig::kTypeCode) != nullptr && unit->ownerIndex == owner)
                timed.push_back(unit);
        ASSERT_EQ(timed.size(), 2u) << "a skeleton and an archer";
        EXPECT_EQ(players.notices.size(), Expected(owner, timed).size());
        for (Agent* const unit : Expected(owner, timed))
            EXPECT_EQ(std::count(players.notices.begin(), players.notices.end(), unit), 1);
    }
}

}  // namespace
}  // namespace tessera
