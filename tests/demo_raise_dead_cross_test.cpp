// The raising of the dead on the demo map with the game's hooks: the demo's bell item raises the
// best corpses around its carrier for his player, each dies again when its time runs out and is
// never raised twice; the hero's form brings its own player's dead back first and to their own
// players; a game saved while raised units live goes on bit for bit after a load, and two games,
// and two processes, on the same commands stay together.

#include <gtest/gtest.h>

#include "demo_game_fixture.h"
#include "demo_map_fixture.h"
#include "saved_game_support.h"
#include "second_process.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "entry/layer_hooks.h"
#include "game/game.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "sim/abilities/base/item_support.h"
#include "sim/abilities/classes/abilities/ability_acad_raise_dead_variant.h"
#include "sim/abilities/classes/items/ability_aian_item_raise_dead.h"
#include "sim/abilities/classes/items/item_use.h"
#include "sim/abilities/classes/raise/ability_ahre_hero_raise_dead.h"
#include "sim/abilities/classes/raise/buff_buan_raised_timed_life.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/unit_inventory.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/widgets/widget.h"
#include "world/map/world_map_load.h"

namespace tessera {
namespace {

constexpr Real kSlice = 0.025f;
// Long enough for the dying to end and the corpses to lie.
constexpr int kDyingSteps = 100;
constexpr TypeCode kBell = CodeFromString("igrv");
constexpr std::uint32_t kOutOfPlay = Unit::kFlagRefusesOrders;
constexpr const char* kOutputVariable = "TESSERA_RAISE_DEAD_OUTPUT";

constexpr TypeCode Code(const char* text) {
    return CodeFromString(text);
}

Unit* UnitOf(const ObjectHandle handle) {
    return dynamic_cast<Unit*>(ResolveHandle(handle));
}

bool IsRaised(const ObjectHandle handle) {
    const Unit* const unit = UnitOf(handle);
    return unit != nullptr && (unit->unitFlags & kOutOfPlay) == 0 &&
           FindAbility(*unit, BuffBUan::kTypeCode) != nullptr;
}

void Steps(const int count) {
    for (int step = 0; step < count; ++step) StepSimulation(kSlice);
}

class DemoRaiseDead : public testing::DemoMapGameTest {
  protected:
    DemoRaiseDead() : DemoMapGameTest(true) {}

    Unit* MakeUnit(const std::int32_t player, const char* type, const Real dx, const Real dy) {
        Real x = midX_ + dx;
        Real y = midY_ + dy;
        Real facing = 0;
        return CreateUnit(player, Code(type), x, y, facing, 0, 0, 0);
    }
    // A unit killed where it was made; a corpse once kDyingSteps have run.
    ObjectHandle MakeCorpse(const std::int32_t player, const char* type, const Real dx) {
        Unit* const unit = MakeUnit(player, type, dx, 0);
        EXPECT_NE(unit, nullptr) << type;
        if (unit == nullptr) return {};
        KillUnit(*unit);
        return unit->Handle();
    }
    // A hero of player 0 with the bell in slot 0, raising at most `most` units for `life` seconds.
    AbilityAIan* MakeBellCarrier(const std::int32_t most, const Real life) {
        Unit* const hero = MakeUnit(0, "Kcmd", 0, -40);
        Item* const bell = CreateItemAtPoint(kBell, midX_, midY_);
        if (hero == nullptr || bell == nullptr || PutItemInSlot(*hero, *bell, 0, 0) == 0) return nullptr;
        auto* const spell = dynamic_cast<AbilityAIan*>(FindAbility(*hero, AbilityAIan::kTypeCode));
        if (spell == nullptr) return nullptr;
        spell->dataA[spell->level].SetValue(static_cast<Real>(most));
        spell->duration[spell->level].SetValue(life);
        hero_ = hero->Handle();
        bell_ = bell->Handle();
        return spell;
    }
    void UseBell() { QueueUnitOrder(*UnitOf(hero_), CreateOrder(kItemUseFirstOrder, 0), true, true); }
    OrderCheckStatus BellUseStatus() const {
        return CheckOrderWithAbilities(*UnitOf(hero_), kItemUseFirstOrder, 0);
    }

    ObjectHandle hero_{};
    ObjectHandle bell_{};
};

std::vector<ObjectHandle> CandidateUnits(AbilityAUan& spell) {
    std::vector<ObjectHandle> units;
    for (const RaiseCandidate& candidate : spell.FindRaiseCandidates(true)) units.push_back(candidate.unit);
    return units;
}

// Of corpses of levels 1, 3 and 3, a dead hero and one beyond the area, the two of level 3 are
// raised, the nearer one first; they fight for the bell's carrier until their time is over and
// then die for good.
TEST_F(DemoRaiseDead, TheBellRaisesTheBestCorpsesInItsAreaForItsCarrierUntilTheirTimeIsOver) {
    const ObjectHandle worker = MakeCorpse(1, "kwkr", 100);
    const ObjectHandle farWarrior = MakeCorpse(1, "kwar", 300);
    const ObjectHandle wolf = MakeCorpse(1, "nwlf", 150);
    const ObjectHandle deadHero = MakeCorpse(1, "Kpal", 120);
    const ObjectHandle beyond = MakeCorpse(1, "kwar", 900);
    AbilityAIan* const bell = MakeBellCarrier(2, 2.0f);
    ASSERT_NE(bell, nullptr);
    Steps(kDyingSteps);
    ASSERT_NE(UnitOf(worker), nullptr) << "the corpses still lie";

    EXPECT_EQ(CandidateUnits(*bell), (std::vector<ObjectHandle>{wolf, farWarrior, worker}))
        << "level first, then distance; heroes and corpses beyond the area are left out";
    EXPECT_EQ(bell->RaiseStatus(*UnitOf(deadHero)), AbilityAUan::kStatusHero);
    ASSERT_EQ(BellUseStatus(), order_status::kAccepted);

    UseBell();
    Steps(10);
    for (const ObjectHandle raised : {wolf, farWarrior}) {
        ASSERT_TRUE(IsRaised(raised));
        const Unit* const unit = UnitOf(raised);
        EXPECT_EQ(unit->OwnerPlayerIndex(), 0) << "raised for the carrier's player";
        EXPECT_NE(unit->unitFlags & AbilityAUan::kUnitFlagRaisedForCaster, 0u);
        EXPECT_EQ(unit->GetLife(), unit->GetLifeMaximum());
        EXPECT_FALSE(WidgetStateTest(*unit));
    }
    for (const ObjectHandle left : {worker, deadHero, beyond}) EXPECT_FALSE(IsRaised(left));
    EXPECT_EQ(static_cast<Item*>(ResolveHandle(bell_))->charges, 1) << "the use spent a charge";

    // Their two seconds end: both die again, marked, and only the worker is left to raise.
    Steps(100);
    for (const ObjectHandle ended : {wolf, farWarrior}) {
        const Unit* const unit = UnitOf(ended);
        ASSERT_NE(unit, nullptr);
        EXPECT_NE(unit->unitFlags & kOutOfPlay, 0u);
        EXPECT_EQ(bell->RaiseStatus(*unit), AbilityAUan::kStatusRaisedBefore);
        EXPECT_EQ(FindAbility(*unit, BuffBUan::kTypeCode), nullptr);
    }
    EXPECT_EQ(CandidateUnits(*bell), std::vector<ObjectHandle>{worker});
    UseBell();
    Steps(10);
    EXPECT_TRUE(IsRaised(worker));
}

// Without a corpse to raise the use is refused with the status of the bell's dead targets, and
// a bell that raises none finds its corpses but raises nobody.
TEST_F(DemoRaiseDead, AUseWithNothingToRaiseIsRefusedAndARaiseOfNoneRaisesNobody) {
    AbilityAIan* const bell = MakeBellCarrier(0, 2.0f);
    ASSERT_NE(bell, nullptr);
    Steps(kDyingSteps);
    EXPECT_EQ(BellUseStatus(), 104);

    const ObjectHandle worker = MakeCorpse(1, "kwkr", 100);
    Steps(kDyingSteps);
    ASSERT_EQ(BellUseStatus(), order_status::kAccepted);
    UseBell();
    Steps(10);
    EXPECT_FALSE(IsRaised(worker));
    EXPECT_EQ(CandidateUnits(*bell), std::vector<ObjectHandle>{worker});
}

// The hero's form ranks its own player's dead first and brings each back to its own player; the
// creatures' form ranks by level and takes the raised for its caster. Either way a raised unit
// keeps its attack and loses the use of its other abilities.
TEST_F(DemoRaiseDead, TheHerosFormPrefersItsOwnDeadAndReturnsThemToTheirPlayers) {
    struct Case {
        TypeCode spellClass;
        bool ownFirst;
        bool joinsCaster;
    };
    const Case cases[] = {{AbilityAHre::kTypeCode, true, false}, {AbilityACad::kTypeCode, false, true}};
    for (const Case& c : cases) {
        char name[5] = {};
        CodeToString(c.spellClass, name);
        SCOPED_TRACE(name);
        Unit* const caster = MakeUnit(0, "Kcmd", 0, -40);
        ASSERT_NE(caster, nullptr);
        auto* const spell = dynamic_cast<AbilityAUan*>(CreateAgent(c.spellClass));
        ASSERT_NE(spell, nullptr);
        spell->targetFlags = target_bits::kDead | 0x2;
        spell->area[0].SetValue(600.0f);
        spell->duration[0].SetValue(30.0f);
        spell->AttachAbilityToOwner(*caster);
        AddAbility(*caster, *spell);
        const ObjectHandle own = MakeCorpse(0, "kwkr", 200);
        const ObjectHandle enemy = MakeCorpse(1, "kfot", 100);
        Steps(kDyingSteps);

        const std::vector<ObjectHandle> expected =
            c.ownFirst ? std::vector<ObjectHandle>{own, enemy} : std::vector<ObjectHandle>{enemy, own};
        EXPECT_EQ(CandidateUnits(*spell), expected);
        Unit* const raised = UnitOf(enemy);
        ASSERT_NE(raised, nullptr);
        spell->RaiseOneUnit(*raised);
        EXPECT_TRUE(IsRaised(enemy));
        EXPECT_EQ(raised->OwnerPlayerIndex(), c.joinsCaster ? 0 : 1);
        EXPECT_EQ((raised->unitFlags & AbilityAUan::kUnitFlagRaisedForCaster) != 0, c.joinsCaster);
        // Its attack stays usable, its own defend does not.
        for (const auto& [code, usable] : {std::pair{"Aatk", true}, std::pair{"Adef", false}}) {
            UnitOwnedAgent* const ability = FindAbility(*raised, Code(code));
            ASSERT_NE(ability, nullptr) << code;
            EXPECT_EQ(ability->AsAbility()->AbilityDisableCount() <= 0, usable) << code;
        }
        // Clear the field for the next case.
        for (const ObjectHandle handle : {own, enemy, caster->Handle()}) {
            if (Unit* const unit = UnitOf(handle)) RemoveAgent(unit);
        }
        Steps(2);
    }
}

// The digests of a game in which the bell raised two corpses, from `from` to `to`, every 20 steps.
std::vector<std::uint32_t> Digests(const int from, const int to) {
    std::vector<std::uint32_t> digests;
    for (int step = from; step < to; ++step) {
        StepSimulation(kSlice);
        if (step % 20 == 0) digests.push_back(testing::GameAndObjectsDigest());
    }
    return digests;
}

class DemoRaiseDeadGames : public DemoRaiseDead {
  protected:
    // The bell raises two of three corpses for 3 seconds.
    void BeginRaise() {
        MakeCorpse(1, "kwkr", 100);
        MakeCorpse(1, "kwar", 200);
        MakeCorpse(1, "nwlf", -150);
        ASSERT_NE(MakeBellCarrier(2, 3.0f), nullptr);
        Steps(kDyingSteps);
        UseBell();
        Steps(20);
        raised_ = 0;
        ForEachAgentOfType(
            kUnitCode,
            [](Agent* agent, void* context) {
                if (FindAbility(*static_cast<Unit*>(agent), BuffBUan::kTypeCode) != nullptr)
                    ++*static_cast<int*>(context);
                return 1;
            },
            &raised_, true);
    }
    // A new game on the map, as the next game of the program starts.
    void FreshGame() {
        RemoveGameHooks();
        testing::StartFreshGame(map_);
        InstallGameHooks();
    }

    int raised_ = 0;
};

// Saved while the raised live, a fresh game loads it and plays on as the game that went on: the
// raised die at the same step and everything after agrees.
TEST_F(DemoRaiseDeadGames, AGameSavedWhileTheRaisedLiveGoesOnBitForBitAfterALoad) {
    BeginRaise();
    ASSERT_EQ(raised_, 2);
    const testing::SavedGame saved = testing::SaveRunningGame();
    const std::vector<std::uint32_t> expected = Digests(0, 200);

    RemoveGameHooks();
    testing::LoadIntoFreshGame(saved, map_);
    InstallGameHooks();
    EXPECT_EQ(Digests(0, 200), expected);
}

std::string Joined(const std::vector<std::uint32_t>& digests) {
    std::string text;
    for (const std::uint32_t digest : digests) text += std::to_string(digest) + " ";
    return text;
}

// The second process: plays the raise and writes its digests, when asked to.
TEST_F(DemoRaiseDeadGames, SecondProcess) {
    const char* const output = std::getenv(kOutputVariable);
    if (output == nullptr) GTEST_SKIP() << "run by the two-games test";
    BeginRaise();
    std::ofstream(output) << Joined(Digests(0, 200));
}

// A second game in this process, and a second process, on the same commands end alike.
TEST_F(DemoRaiseDeadGames, TwoGamesAndTwoProcessesOnTheSameCommandsStayTogether) {
    testing::SecondProcess second("DemoRaiseDeadGames.SecondProcess", kOutputVariable,
                                  ::testing::TempDir() + "raise_dead_" + std::to_string(getpid()));
    ASSERT_TRUE(second.Started());
    BeginRaise();
    ASSERT_EQ(raised_, 2);
    const std::vector<std::uint32_t> first = Digests(0, 200);
    FreshGame();
    BeginRaise();
    ASSERT_EQ(raised_, 2);
    EXPECT_EQ(Digests(0, 200), first);
    ASSERT_TRUE(second.Passed()) << "the second process failed";
    EXPECT_EQ(second.Output(), Joined(first));
}

}  // namespace
}  // namespace tessera
