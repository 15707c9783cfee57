// The ability framework in a single-player game on the demo data: a unit made from its type
// carries the abilities the type lists, loaded from their rows, the order road reaches them, and
// a hit unit calls its allies for help once per delay.

#include <gtest/gtest.h>

#include "single_player_game_fixture.h"

#include <string>
#include <vector>

#include "base/port.h"
#include "game/computer_players.h"
#include "game/game.h"
#include "game/game_random.h"
#include "game/player.h"
#include "object/object_creation.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/damage_info_helpers.h"
#include "sim/abilities/base/unit_ability_walks.h"
#include "sim/abilities/classes/abilities/ability_adef_defend.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/unit_ability_port.h"
#include "sim/units/abilities/unit_ability_setup.h"
#include "sim/units/combat/area_damage.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/orders/order_test_support.h"
#include "sim/units/placement/terrain_levels.h"

namespace tessera {
namespace {

constexpr OrderId kMoveOrder = 0xD0012;

class DemoUnitAbilitiesCrossTest : public testing::SinglePlayerGameTest {
  protected:
    static Unit* Make(std::int32_t player, const char* type, Real x, Real y) {
        Real facing = 0;
        Unit* const unit = CreateUnit(player, CodeFromString(type), x, y, facing, 0, 0, 0);
        // The bit is added to the flags already there. A failed creation comes back as null, so
        // the calling test's own assertion reports it.
        if (unit != nullptr) unit->SetFlags(unit->Flags() | 0x2);
        return unit;
    }
    // Gives the codes in the order the ability walk visits them. An ability's data code is
    // preferred; its class's type code stands in when the data code is 0.
    static std::vector<std::string> ListedCodes(const Unit& unit) {
        std::vector<std::string> codes;
        ForEachAbility(unit, [&](UnitOwnedAgent& agent, AbilityOperations& ops) {
            const TypeCode code = ops.AbilityDataCode() != 0 ? ops.AbilityDataCode() : agent.GetTypeCode();
            // The highest byte is the first letter: 0x41646566 becomes 41 64 65 66, "Adef". The
            // closing 0 ends the text for the string built from it.
            char text[5] = {static_cast<char>(code >> 24), static_cast<char>(code >> 16),
                            static_cast<char>(code >> 8), static_cast<char>(code), 0};
            codes.emplace_back(text);
            // True keeps the walk going, so the list is complete.
            return true;
        });
        return codes;
    }
};

TEST_F(DemoUnitAbilitiesCrossTest, ADemoUnitCarriesItsListedAbilitiesAndTheOrderRoadReachesThem) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    EXPECT_FALSE(Port<UnitAbilitySetup>::IsDefault()) << "the game installs the framework's set-up";
    EXPECT_FALSE(UnitAbilityPort::IsDefault()) << "and the cargo holds' carried-unit hooks";
    Unit* const footman = Make(0, "kfot", 0, 0);
    ASSERT_NE(footman, nullptr);
    // The newest first: the type's list after the move and attack abilities every walker gets.
    EXPECT_EQ(ListedCodes(*footman), (std::vector<std::string>{"Adef", "Aatk", "Amov"}));

    auto* const defend =
        dynamic_cast<AbilityAdef*>(FindAbility(*footman, CodeFromString("Adef"), false, true, true, false));
    ASSERT_NE(defend, nullptr);
    EXPECT_EQ(defend->defendDamageFactor.Value(), 0.5f) << "loaded from its data row";
    EXPECT_EQ(defend->flags & kAbilityFlagActive, 0u) << "a player's unit does not run its abilities";

    // An order none of the footman's abilities answers ends as kNobody, in contrast to the move
    // order below, which is accepted.
    EXPECT_EQ(CheckOrderWithAbilities(*footman, kFirstOrderId + 0x200, 0), order_status::kNobody);
    EXPECT_EQ(CheckPointOrder(*footman, kMoveOrder, 0, 400, 0), order_status::kAccepted);

    // The point order names no unit, so the selection has to be sent first to decide who walks.
    std::vector<Unit*> selection{footman};
    ASSERT_TRUE(SendSelectionChange(selection, selection_mode::kReplace));
    ASSERT_TRUE(SendPointOrder(kMoveOrder, 400, 0, command_flags::kWholeSelection));
    // The order is carried out over the frames that follow. The check below asks only for more
    // than 100 of the 400 units, so it does not depend on the exact walking speed.
    Frames(250);
    EXPECT_GT(footman->position.GetPosition().x, 100) << "the move order walked";
    EndSinglePlayerGame();
    EXPECT_TRUE(Port<UnitAbilitySetup>::IsDefault());
}

TEST_F(DemoUnitAbilitiesCrossTest, AHitUnitCallsItsAlliesOncePerDelay) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    testing::RegisterTestAbilityClass();
    // The log is reached through a free function and not held by the fixture, so it is emptied
    // before anything is counted.
    testing::AbilityLog().clear();
    Unit* const hit = Make(0, "kfot", 0, 0);
    Unit* const ally = Make(0, "kfot", 100, 0);
    Unit* const far = Make(0, "kfot", 3000, 0);
    Unit* const enemy = Make(1, "kfot", 200, 0);
    // Made later but nearer: the allies hear in handle order, not by distance.
    Unit* const nearer = Make(0, "kfot", 30, 0);
    ASSERT_TRUE(hit != nullptr && ally != nullptr && far != nullptr && enemy != nullptr && nearer != nullptr);
    // The expected list rests on this: ally, 100 away, must have the lower handle than nearer, 30
    // away, or the two orders could not be told apart.
    ASSERT_TRUE(ally->Handle() < nearer->Handle());
    testing::GiveTestAbility(*ally, "ally");
    testing::GiveTestAbility(*nearer, "nearer");
    testing::GiveTestAbility(*far, "far");
    testing::GiveTestAbility(*enemy, "enemy");
    // The footmen would fight meanwhile: only the test's own hits land.
    for (Unit* const unit : {hit, ally, far, enemy, nearer}) {
        // This must come before the frames below. A fight among the footmen would land hits of its
        // own, and each could start a call for help and upset the delay being measured.
        if (auto* const attack = dynamic_cast<AttackAbility*>(UnitAttackAbility(*unit))) attack->AttackSuspendAcquire();
    }
    const auto hitOnce = [&] {
        DamageInfo info = InitDamageInfo(1.0f, 0, enemy, 0, 0);
        ApplyDamageToUnit(*hit, info);
    };
    // No frame passes between the two hits, so the second falls inside the delay and the log holds
    // two notices, not four.
    hitOnce();
    hitOnce();
    EXPECT_EQ(testing::AbilityLog(), (std::vector<std::string>{"notice ally", "notice nearer"}))
        << "the attacker and units out of range are not told, and a second hit waits for the delay";
    // The frames let the delay run out. Clearing the log afterwards leaves only what the third hit
    // causes.
    Frames(250);
    testing::AbilityLog().clear();
    hitOnce();
    EXPECT_EQ(testing::AbilityLog(), (std::vector<std::string>{"notice ally", "notice nearer"}))
        << "after the delay it calls again";
    for (Unit* const unit : {hit, ally, far, enemy, nearer}) RemoveAllAbilities(*unit);
    EndSinglePlayerGame();
}

// The attackers the computer players hear of, by unit.
class AttackerLog final : public ComputerPlayers {
  public:
    // Keeps handles, the caller's first and the attacker's second, in the order of the calls, so
    // the test can compare both who was told and when.
    void HearAttacker(Agent& unit, Agent& attacker) override {
        heard.emplace_back(unit.Handle(), attacker.Handle());
    }
    std::vector<std::pair<ObjectHandle, ObjectHandle>> heard;
};

TEST_F(DemoUnitAbilitiesCrossTest, ACallForHelpTellsTheComputerPlayersOfTheAttackerForTheirUnitsOnly) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    // The controllers are set before the calls for help, as they are what separates the two:
    // player 1 is the computer's, player 0 a user's.
    GetGame()->GetPlayer(1)->SetController(Controller::kComputer);
    GetGame()->GetPlayer(0)->SetController(Controller::kUser);
    AttackerLog log;
    SetComputerPlayers(&log);
    Unit* const hit = Make(1, "kfot", 0, 0);
    Unit* const ally = Make(1, "kfot", 100, 0);
    Unit* const attacker = Make(0, "kfot", 200, 0);
    Unit* const user = Make(0, "kfot", 50, 0);
    ASSERT_TRUE(hit != nullptr && ally != nullptr && attacker != nullptr && user != nullptr);
    // The first call should add two entries, for hit and for ally 100 away; user stands nearer, at
    // 50, but belongs to the other player. The second call comes from a user's unit and should add
    // none.
    UnitAlertAllies(*hit, *attacker);
    UnitAlertAllies(*user, *hit);
    // The log is a local of this test, so it is taken out of use before it goes out of scope.
    SetComputerPlayers(nullptr);
    using Heard = std::vector<std::pair<ObjectHandle, ObjectHandle>>;
    EXPECT_EQ(log.heard, (Heard{{hit->Handle(), attacker->Handle()}, {ally->Handle(), attacker->Handle()}}))
        << "in handle order, the caller too; a user's units tell nobody";
    EndSinglePlayerGame();
}

TEST_F(DemoUnitAbilitiesCrossTest, AnAttackerOnTheSameCellLevelNeverMissesByHeight) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    Unit* const attacker = Make(0, "kfot", 0, 0);
    Unit* const target = Make(1, "kfot", 64, 0);
    ASSERT_TRUE(attacker != nullptr && target != nullptr);
    // A digest of the stream taken before the rolls; a different one afterwards shows that numbers
    // were drawn even though nothing missed.
    const std::uint32_t before = HashStreamState(GetGameRandom()->Stream(kHighGroundMissStream));
    int misses = 0;
    for (int roll = 0; roll < 64; ++roll) misses += IsHighGroundMiss(*attacker, *target, true) ? 1 : 0;
    EXPECT_EQ(misses, 0);
    EXPECT_NE(HashStreamState(GetGameRandom()->Stream(kHighGroundMissStream)), before)
        << "every roll draws from its stream, whatever the levels";
    EXPECT_FALSE(IsHighGroundMiss(*attacker, *target, false));
    EndSinglePlayerGame();
}

// Either evasion test of the target's abilities makes the attack miss without a roll; a target
// whose abilities evade nothing is hit.
TEST_F(DemoUnitAbilitiesCrossTest, AnEvadingTargetMissesAnAttackWhateverTheRoll) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    testing::RegisterTestAbilityClass();
    Unit* const attacker = Make(0, "kfot", 0, 0);
    Unit* const target = Make(1, "kfot", 64, 0);
    ASSERT_TRUE(attacker != nullptr && target != nullptr);
    // The plain ability stays without evasion in every case, so a miss can come only from the
    // other one, and one evading ability among several is enough.
    testing::TestAbility* const plain = testing::GiveTestAbility(*target, "plain");
    testing::TestAbility* const evasive = testing::GiveTestAbility(*target, "evasive");
    ASSERT_TRUE(plain != nullptr && evasive != nullptr);
    struct Case {
        const char* what;
        bool evades;
        bool evadesSecond;
        bool missed;
    };
    const Case cases[] = {
        {"nothing evades", false, false, false},
        {"the evasion test", true, false, true},
        {"the second test", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        evasive->evades = c.evades;
        evasive->evadesSecond = c.evadesSecond;
        EXPECT_EQ(IsHighGroundMiss(*attacker, *target, false), c.missed);
        EXPECT_EQ(IsHighGroundMiss(*attacker, *target, true), c.missed)
            << "same cell level: only evasion misses";
    }
    // The last case leaves evadesSecond set, so the evading unit is now the attacker. The shot
    // still hits, which shows that only the target's abilities are asked.
    EXPECT_FALSE(IsHighGroundMiss(*target, *attacker, false)) << "the attacker's own abilities evade nothing";
    RemoveAllAbilities(*target);
    EndSinglePlayerGame();
}

TEST_F(DemoUnitAbilitiesCrossTest, ABlastCallsTheHitPlayersUnitsAroundInHandleOrder) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    testing::RegisterTestAbilityClass();
    testing::AbilityLog().clear();
    Unit* const source = Make(1, "kfot", -500, 0);
    Unit* const hit = Make(0, "kfot", 0, 0);
    // Beyond the hit unit's own call for help (600), within the blast's reach (100 + 600 from x = -90).
    Unit* const ally = Make(0, "kfot", 605, 0);
    Unit* const bystander = Make(1, "kfot", 250, 0);
    Unit* const far = Make(0, "kfot", 3000, 0);
    ASSERT_TRUE(source != nullptr && hit != nullptr && ally != nullptr && bystander != nullptr && far != nullptr);
    testing::GiveTestAbility(*hit, "hit");
    testing::GiveTestAbility(*ally, "ally");
    testing::GiveTestAbility(*bystander, "bystander");
    testing::GiveTestAbility(*far, "far");
    testing::GiveTestAbility(*source, "source");
    // Traced from x = -90: hit is 90 away, inside the band of 100. The ally at 605 is 695 away,
    // inside 700, though 605 from hit and so beyond its 600. The bystander at 250 is 340 away, in
    // reach of the call but not of the damage, and far is 3090 away.
    const DamageBand band{100, 1};
    DamageArea(-90, 0, &band, 1, 0, 0, 0, 0, source, 1);
    EXPECT_EQ(testing::AbilityLog(), (std::vector<std::string>{"notice hit", "notice ally"}))
        << "the hit player's units within the blast's reach hear of the source, the ally beyond the hit "
           "unit's own call too; the source's player had no unit hit, and units out of reach hear nothing";
    for (Unit* const unit : {source, hit, ally, bystander, far}) RemoveAllAbilities(*unit);
    EndSinglePlayerGame();
}

TEST_F(DemoUnitAbilitiesCrossTest, AListedAbilityIsAvailableToItsOwnerWhileItLives) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    Unit* const unit = Make(0, "kfot", 0, 0);
    ASSERT_NE(unit, nullptr);
    Ability* listed = nullptr;
    ForEachAbility(*unit, [&](UnitOwnedAgent& agent, AbilityOperations&) {
        listed = dynamic_cast<Ability*>(&agent);
        // Stops at the first agent that is an Ability. Without the stop, a later agent of another
        // kind would set the pointer back to null.
        return listed == nullptr;
    });
    ASSERT_NE(listed, nullptr);
    // Starts as true so that the false expected below can only have been written by the call.
    bool waivable = true;
    EXPECT_TRUE(listed->AbilityIsAvailable(&waivable));
    EXPECT_FALSE(waivable) << "nothing is missing, so nothing is waived";
    Ability loose;
    EXPECT_FALSE(loose.AbilityIsAvailable(nullptr)) << "an ability without a link or owner is not";
    // Comes last because the ability does not count as available afterwards. The object can still
    // be asked, as only its state is changed here.
    MarkAgentDead(listed);
    EXPECT_FALSE(listed->AbilityIsAvailable(nullptr)) << "nor is one whose link is dead";
    EndSinglePlayerGame();
}

TEST_F(DemoUnitAbilitiesCrossTest, AnAttackerFromLowerGroundMissesByChanceUnlessItFliesFree) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    Unit* const attacker = Make(0, "kfot", 0, 0);
    Unit* const target = Make(1, "kfot", 64, 0);
    ASSERT_TRUE(attacker != nullptr && target != nullptr);
    // Off the grid the attacker's level is -1, below any cell's.
    attacker->position.SetPosition({-1.0e6f, -1.0e6f});
    // Checks the ground the test stands on: the attacker's level, read at the position it really
    // has, must be below the target's, or no miss by height could be expected.
    const Vector3 at = attacker->position.ComputePosition();
    ASSERT_LT(GetTerrainLevelAtPoint(at.x, at.y), GetTerrainLevelAtPoint(64, 0));
    // Counts misses over 64 rolls. At one in four about 16 are expected, and the chance of none at
    // all is roughly one in a hundred million, so asking for more than 0 is dependable.
    const auto misses = [&] {
        int count = 0;
        for (int roll = 0; roll < 64; ++roll) count += IsHighGroundMiss(*attacker, *target, true) ? 1 : 0;
        return count;
    };
    EXPECT_GT(misses(), 0) << "a quarter of the shots from below miss on the demo constants";
    // The flag and the flying move type are set together, with heightLockCount still at 0. The
    // count alone is then raised to 1, which brings the misses back while both stay set.
    attacker->unitFlags |= kAttackerFlagSureHit;
    attacker->movementType |= kFlyingMoveType;
    EXPECT_EQ(misses(), 0) << "a flier shoots from above";
    attacker->heightLockCount = 1;
    EXPECT_GT(misses(), 0) << "a flier held to the ground misses like a walker";
    attacker->heightLockCount = 0;
    EndSinglePlayerGame();
}

}  // namespace
}  // namespace tessera
