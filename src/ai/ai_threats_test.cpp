// Judging the battle: what a unit weighs, when the player is strong enough to pick a weak enemy's
// hall, and the defence's one reaction per update to a sighted enemy, a hero before other units.

#include "ai/ai_threats.h"

#include <gtest/gtest.h>

#include "ai/ai_captain.h"
#include "ai/ai_handles.h"
#include "ai/ai_player.h"
#include "ai/ai_test_fixture.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/abilities/ability_agmb_mine_resource.h"
#include "sim/abilities/classes/heroes/ability_aher_hero.h"
#include "sim/abilities/classes/heroes/hero_access.h"
#include "sim/abilities/classes/unit_stat_operations.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/hero_ability_access.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/lifecycle/unit_creation.h"

namespace tessera {
namespace {

using testing::ComputerPlayerTest;

constexpr std::int32_t kComputer = 1;
constexpr std::int32_t kEnemy = 2;
constexpr TypeCode kHeroType = CodeFromString("Kpal");
constexpr std::uint32_t kHallBit = 0x40;

struct ThreatTest : ComputerPlayerTest {
    void SetUp() override {
        ComputerPlayerTest::SetUp();
        OpenScripts({});
        HeroAbilityAccessPort::Install(GetHeroAbilityClassAccess());
        player = CreateAIPlayer(kComputer);
        ASSERT_NE(player, nullptr);
    }
    void TearDown() override {
        HeroAbilityAccessPort::TakeBack();
        ComputerPlayerTest::TearDown();
    }
    // A hero of the demo data at the level.
    Unit* HeroOfLevel(const std::int32_t owner, const std::int32_t level, const Real x = 0,
                      const Real y = 0) {
        Real at[2] = {x, y};
        Real facing = 0;
        Unit* const hero = CreateUnit(owner, kHeroType, at[0], at[1], facing, 0, 0, 0);
        EXPECT_NE(hero, nullptr);
        if (hero == nullptr) return nullptr;
        auto* const ability = dynamic_cast<AbilityAHer*>(ResolveHandle(hero->heroAbility.Handle()));
        EXPECT_NE(ability, nullptr);
        if (ability != nullptr) ability->heroLevel = level - 1;
        return hero;
    }
    AIPlayer* player = nullptr;
};

TEST_F(ThreatTest, AHeroWeighsHalfItsLevelAndFour) {
    struct Case {
        std::int32_t level;
        std::int32_t strength;
    };
    for (const Case c : {Case{1, 4}, Case{3, 5}, Case{4, 6}, Case{10, 9}}) {
        const Unit* const hero = HeroOfLevel(kComputer, c.level);
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(StrengthOfUnit(*hero), c.strength) << "level " << c.level;
    }
}

// An enemy hall with nothing to defend it: the player attacks it only from a strength of 20.
TEST_F(ThreatTest, AWeakEnemysHallIsChosenOnlyFromAStrengthOfTwenty) {
    struct Case {
        std::int32_t lastHeroLevel;
        std::int32_t strength;
        bool chosen;
    };
    Unit* const hall = UnitAt(kEnemy, 3000, 3000, "khal");
    hall->unitFlags |= kUnitFlagStructure;
    hall->interfaceBits |= kHallBit;
    player->aiFlags |= AIPlayer::kFlagAttackWeakHall;
    for (const Case c : {Case{1, 19, false}, Case{3, 20, true}}) {
        SCOPED_TRACE(c.strength);
        // 9 and 6, then 4 or 5.
        Unit* const heroes[] = {HeroOfLevel(kComputer, 10), HeroOfLevel(kComputer, 4),
                                HeroOfLevel(kComputer, c.lastHeroLevel)};
        player->CountStrength();
        EXPECT_EQ(ResolveAs<Unit>(player->weakEnemyHall) == hall, c.chosen);
        for (Unit* const hero : heroes) RemoveAgent(hero);
    }
    // Without the player's flag nothing is chosen, however strong.
    player->aiFlags &= ~AIPlayer::kFlagAttackWeakHall;
    for (int i = 0; i < 4; ++i) HeroOfLevel(kComputer, 10);
    player->CountStrength();
    EXPECT_TRUE(player->weakEnemyHall.IsEmpty());
}

TEST_F(ThreatTest, TheDefenceReactsOncePerUpdateAndAHeroComesFirst) {
    AICaptain* const captain = CreateAICaptain(kComputer, AICaptain::kModeHome, 0, 0);
    ASSERT_NE(captain, nullptr);
    SetToLiveAgent(player->defenseCaptain, captain);
    Unit* const footman = UnitAt(kEnemy, 400, 0, "kfot");
    Unit* const hero = HeroOfLevel(kEnemy, 2, 500, 0);
    Unit* const archer = UnitAt(kEnemy, 200, 0, "karc");
    const auto target = [&] { return ResolveAs<Unit>(player->defenseTarget); };
    // The captain goes after the defence's target: the periodic update keeps a target the captain
    // has.
    const auto sighted = [&](Unit& enemy) {
        player->OnEnemySighted(enemy, 0, nullptr);
        SetToLiveAgent(captain->attackTarget, target());
    };

    sighted(*footman);
    EXPECT_EQ(target(), nullptr) << "no update has allowed a reaction yet";
    AdvanceFirstClock(2.01f);
    sighted(*footman);
    EXPECT_EQ(target(), footman);
    sighted(*hero);
    EXPECT_EQ(target(), footman) << "a second sighting in the same update is not handled";
    AdvanceFirstClock(2.0f);
    sighted(*hero);
    EXPECT_EQ(target(), hero) << "a hero replaces another unit";
    AdvanceFirstClock(2.0f);
    sighted(*archer);
    EXPECT_EQ(target(), hero) << "nearer, but no hero";
    // Once the captain has let it go, the next update forgets it.
    captain->attackTarget.Clear();
    AdvanceFirstClock(2.0f);
    EXPECT_EQ(target(), nullptr);
}

// Heroes come first, then units with a weapon of attack kind 4; between equals the one nearer the
// defence's captain.
TEST_F(ThreatTest, ABetterTargetIsAHeroThenAKindFourWeaponThenTheNearer) {
    AICaptain* const captain = CreateAICaptain(kComputer, AICaptain::kModeHome, 0, 0);
    ASSERT_NE(captain, nullptr);
    const auto armed = [&](const Real x, const std::int32_t kind) {
        Unit* const unit = UnitAt(kEnemy, x, 0, "kfot");
        auto* const attack = Make<AttackAbility>(AttackAbility::kTypeCode);
        attack->AttachAbilityToOwner(*unit);
        AddAbility(*unit, *attack);
        attack->weaponType[1] = kind;
        SetToLiveAgent(unit->attackAbility, attack);
        return unit;
    };
    Unit* const hero = HeroOfLevel(kEnemy, 2, 2000, 0);
    Unit* const siege = armed(1500, 4);
    Unit* const nearFoot = armed(300, 1);
    Unit* const farFoot = armed(900, 1);
    struct Case {
        const char* what;
        Unit* current;
        Unit* candidate;
        bool captain;
        bool better;
    };
    const Case cases[] = {
        {"no current target", nullptr, farFoot, true, true},
        {"the same unit", farFoot, farFoot, true, false},
        {"a hero before a kind 4 weapon", siege, hero, true, true},
        {"a kind 4 weapon after a hero", hero, siege, true, false},
        {"a kind 4 weapon before a plain one, nearer or not", nearFoot, siege, true, true},
        {"a plain one after a kind 4 weapon", siege, nearFoot, true, false},
        {"the nearer of two plain ones", farFoot, nearFoot, true, true},
        {"the farther of two plain ones", nearFoot, farFoot, true, false},
        {"no defence to measure from", nearFoot, farFoot, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.captain) {
            SetToLiveAgent(player->defenseCaptain, captain);
        } else {
            player->defenseCaptain.Clear();
        }
        EXPECT_EQ(player->IsBetterTarget(c.current, *c.candidate), c.better);
    }
}

// The scan lists the enemy units, looks at one a step and keeps the nearest hall and the nearest
// other unit by way from the player's halls; the list emptied, it stops.
TEST_F(ThreatTest, TheEnemyScanKeepsTheNearestEnemyHallAndUnitAndStopsWhenItsListIsEmpty) {
    Unit* const home = UnitAt(kComputer, 0, 0, "khal");
    home->unitFlags |= kUnitFlagStructure;
    home->interfaceBits |= kHallBit;
    player->AdoptUnit(*home);
    const auto hall = [&](const Real x) {
        Unit* const unit = UnitAt(kEnemy, x, 0, "khal");
        unit->unitFlags |= kUnitFlagStructure;
        unit->interfaceBits |= kHallBit;
        return unit;
    };
    hall(3000);
    Unit* const nearHall = hall(1500);
    Unit* const footman = UnitAt(kEnemy, 800, 0, "kfot");
    UnitAt(kEnemy, 2500, 0, "kfot");
    Unit* const dead = UnitAt(kEnemy, 100, 0, "kfot");
    UnitAt(kComputer, 200, 0, "kfot");

    player->StartEnemyScan();
    EXPECT_EQ(player->enemyScanRunning, 1);
    EXPECT_TRUE(player->enemyScanTimer.IsScheduled());
    ASSERT_EQ(player->enemyCandidates.entries.size(), 5u) << "the enemy's five units, not the player's own";
    dead->unitFlags |= Unit::kFlagRefusesOrders;
    for (int step = 0; step < 5 && player->enemyScanRunning != 0; ++step) player->EnemyScanStep();
    EXPECT_EQ(player->enemyScanRunning, 0) << "four live units, and a dead one passed over in a step";
    EXPECT_FALSE(player->enemyScanTimer.IsScheduled());
    EXPECT_EQ(ResolveAs<Unit>(player->nearestEnemyBase), nearHall);
    EXPECT_EQ(ResolveAs<Unit>(player->nearestEnemyUnit), footman);

    // A new scan forgets the old results.
    player->StartEnemyScan();
    EXPECT_TRUE(player->nearestEnemyBase.IsEmpty());
    EXPECT_EQ(player->nearestEnemyUnitDistance, 999999);
}

// An enemy that has spread out: of the enemies with structures near more than one gold mine, the
// one nearest the attack group, and its hall by the richer mine (before a farm by it).
TEST_F(ThreatTest, TheEnemyExpansionIsTheNearestEnemyByTwoMinesAndItsHallByTheRicherOne) {
    constexpr std::int32_t kSecondEnemy = 3;
    constexpr std::int32_t kThirdEnemy = 4;
    constexpr std::int32_t kPassive = 15;
    const auto structure = [&](const std::int32_t owner, const Real x, const Real y, const bool hall) {
        Unit* const unit = UnitAt(owner, x, y, hall ? "khal" : "kcot");
        unit->unitFlags |= kUnitFlagStructure;
        if (hall) unit->interfaceBits |= kHallBit;
        return unit;
    };
    const auto mine = [&](const Real x, const Real y, const std::int32_t gold) {
        Unit* const unit = structure(kPassive, x, y, false);
        unit->typeRecord = static_cast<std::uint32_t>(CodeFromString("ugol"));
        AddAbility(*unit, *static_cast<UnitOwnedAgent*>(CreateAgent(kMineAbilityCode)));
        SetUnitMineAmount(*unit, gold);
    };
    EXPECT_EQ(player->FindEnemyExpansion(), nullptr) << "no attack group";
    AICaptain* const captain = CreateAICaptain(kComputer, AICaptain::kModeHome, 0, 0);
    ASSERT_NE(captain, nullptr);
    SetToLiveAgent(player->attackCaptain, captain);
    EXPECT_EQ(player->FindEnemyExpansion(), nullptr) << "no mines";

    // The first enemy by two mines, far off; a farm and its hall by the richer.
    mine(4000, 0, 5000);
    mine(4000, 2000, 3000);
    structure(kEnemy, 4000, 600, false);
    Unit* const farHall = structure(kEnemy, 4000, -600, true);
    structure(kEnemy, 4000, 2600, true);
    // The second by one mine only, nearer.
    mine(1500, 0, 5000);
    structure(kSecondEnemy, 1500, 500, true);
    // The player's own structure by two mines counts for nothing.
    player->AdoptUnit(*structure(kComputer, 1800, 200, true));
    EXPECT_EQ(player->FindEnemyExpansion(), farHall);

    // The third by two mines, nearer than the first: a structure that is no hall by its richer one.
    mine(2500, -1500, 4000);
    mine(2500, -3000, 2000);
    Unit* const nearFarm = structure(kThirdEnemy, 2500, -1100, false);
    structure(kThirdEnemy, 2500, -2600, true);
    EXPECT_EQ(player->FindEnemyExpansion(), nearFarm);
}

}  // namespace
}  // namespace tessera
