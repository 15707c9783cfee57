// The script's requests for units in a captain's group, and a unit put back into its place after
// it served elsewhere.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ai/ai_captain.h"
#include "ai/ai_guard_post.h"
#include "ai/ai_handles.h"
#include "ai/ai_player.h"
#include "ai/ai_test_fixture.h"
#include "ai/ai_unit_record.h"
#include "sim/abilities/classes/economy/ability_ahar_gold_harvest.h"
#include "sim/abilities/classes/economy/ability_ahrr_resource_return.h"
#include "sim/abilities/classes/rooting/ability_aroo_rooting.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/widgets/destructable.h"

namespace tessera {
namespace {

using testing::ComputerPlayerTest;

// Builds small groups of footmen for a computer player and checks how the player moves them
// between its two captains. Each test makes its units through the fixture, calls AssignToCaptain
// or RegroupUnit once per case, and then reads the member lists, the captain flags, the unit
// records or the log of started orders. The tests that loop over a table of cases share one player
// and its captains, so each pass removes its unit at the end, before the next pass makes its own.
constexpr std::int32_t kComputer = 1;
constexpr std::uint32_t kWorkerBit = 0x10;
constexpr TypeCode kFootman = CodeFromString("hfoo");
// The demo data's chopping tree.
constexpr TypeCode kTreeType = CodeFromString("BTwl");

// The captains are linked into the player as its attack and defence captains, and the tests keep
// plain pointers to the same two objects for their checks. A failed ASSERT in SetUp ends the test
// before its body can use a null pointer.
struct AssignmentTest : ComputerPlayerTest {
    void SetUp() override {
        ComputerPlayerTest::SetUp();
        OpenScripts({});
        player = CreateAIPlayer(kComputer);
        ASSERT_NE(player, nullptr);
        attack = CreateAICaptain(kComputer, AICaptain::kModeAttack, 0, 0);
        defense = CreateAICaptain(kComputer, AICaptain::kModeHome, 0, 0);
        ASSERT_NE(attack, nullptr);
        ASSERT_NE(defense, nullptr);
        SetToLiveAgent(player->attackCaptain, attack);
        SetToLiveAgent(player->defenseCaptain, defense);
    }
    // A footman of the computer's with the life given (of 400), adopted, in the group when one is
    // named.
    Unit* Footman(const Real life, AICaptain* const group = nullptr) {
        Unit* const unit = UnitAt(kComputer, 0, 0, "hfoo");
        EXPECT_TRUE(unit->life.Create(unit, life, kRealZero, kRealZero, 400.0f));
        // Adoption comes before joining a group, because AddUnit writes the captain into the
        // unit's AI record only when it finds one.
        player->AdoptUnit(*unit);
        if (group != nullptr) group->AddUnit(*unit);
        return unit;
    }
    // An idle footman that chops, on its way back from the tree it knows.
    Unit* Chopper(AICaptain* const group = nullptr) {
        Unit* const unit = Footman(400.0f, group);
        // The bit is set on this one unit, so its type stays kFootman and a request for footmen
        // still comes across it.
        unit->interfaceBits |= kWorkerBit;
        auto* const harvest = Make<AbilityAhar>(AbilityAhar::kTypeCode);
        harvest->AttachAbilityToOwner(*unit);
        AddAbility(*unit, *harvest);
        harvest->ApplyLevelValues(*unit);
        Destructable* const tree = CreateDestructable(kTreeType, 50.0f, 300, 0, 0.0f, 0.0f, 1.0f, 0);
        EXPECT_NE(tree, nullptr);
        // Tree and load are set directly on the ability, so no chopping has to be simulated before
        // the request is made.
        harvest->SetHarvestSite(tree, true);
        harvest->flags |= AbilityAhrb::kFlagCarriesLumber;
        return unit;
    }
    AIPlayer* player = nullptr;
    AICaptain* attack = nullptr;
    AICaptain* defense = nullptr;
};

// The request is for 4, the size the group already has. The member at 150 of 400 life goes to the
// defence, which leaves 3, and the free footman at full life brings the group back to 4. The free
// one at 100 of 400 is passed over.
TEST_F(AssignmentTest, AWoundedMemberOfTheAttackGoesHomeAndAFreeUnitTakesItsPlace) {
    std::vector<Unit*> healthy;
    for (int i = 0; i < 3; ++i) healthy.push_back(Footman(400.0f, attack));
    Unit* const wounded = Footman(150.0f, attack);
    Unit* const woundedFree = Footman(100.0f);
    Unit* const free = Footman(400.0f);
    // Set beforehand so that the last check means something: a request that is met must leave the
    // flag standing, while the next test shows that a short count clears it.
    attack->captainFlags |= AICaptain::kFlagReady;
    EXPECT_TRUE(player->AssignToCaptain(*attack, 4, kFootman));
    EXPECT_TRUE(defense->HasMember(*wounded));
    EXPECT_FALSE(attack->HasMember(*wounded));
    for (Unit* const unit : healthy) EXPECT_TRUE(attack->HasMember(*unit));
    EXPECT_TRUE(attack->HasMember(*free)) << "recruited in the wounded one's place";
    EXPECT_FALSE(attack->HasMember(*woundedFree)) << "the healthy are taken first";
    EXPECT_EQ(attack->memberCount, 4);
    EXPECT_NE(attack->captainFlags & AICaptain::kFlagReady, 0u) << "the count was reached";
}

TEST_F(AssignmentTest, AGroupTakesNoUnitFromAGroupOfItsRankOrHigher) {
    struct Case {
        const char* what;
        bool fromAttack;
        // A pointer to a fixture field, so the table names which captain asks and the loop body
        // looks it up in this fixture.
        AICaptain* AssignmentTest::*asking;
        bool taken;
    };
    for (const Case c : {Case{"the defence asks for an attacker", true, &AssignmentTest::defense, false},
                         Case{"the attack asks for a defender", false, &AssignmentTest::attack, true}}) {
        SCOPED_TRACE(c.what);
        AICaptain& asking = *(this->*c.asking);
        AICaptain& holding = c.fromAttack ? *attack : *defense;
        // This is the one footman of the pass, so the request for 1 can be met only by taking it
        // from the holding group.
        Unit* const unit = Footman(400.0f, &holding);
        asking.captainFlags |= AICaptain::kFlagReady;
        EXPECT_EQ(player->AssignToCaptain(asking, 1, kFootman), c.taken);
        EXPECT_EQ(asking.HasMember(*unit), c.taken);
        EXPECT_EQ(holding.HasMember(*unit), !c.taken);
        EXPECT_EQ((asking.captainFlags & AICaptain::kFlagReady) != 0, c.taken) << "a short count clears it";
        // Without this the attacker of the first case would still be in the attack group in the
        // second, and could fill the request for 1 without the defender being moved.
        player->RemoveUnit(*unit);
    }
}

// A chopper on its way back with lumber is counted by no group: a member hands its load in first,
// and a free one is sent to hand it in only by the attack group's request.
TEST_F(AssignmentTest, AChopperWithLumberHandsItInAndIsNotCounted) {
    struct Case {
        const char* what;
        AICaptain* AssignmentTest::*asking;
        bool member;
        bool handsIn;
    };
    for (const Case c : {Case{"a member of the attack", &AssignmentTest::attack, true, true},
                         Case{"a member of the defence", &AssignmentTest::defense, true, true},
                         Case{"free, for the attack", &AssignmentTest::attack, false, true},
                         Case{"free, for the defence", &AssignmentTest::defense, false, false}}) {
        SCOPED_TRACE(c.what);
        AICaptain& asking = *(this->*c.asking);
        Unit* const chopper = Chopper(c.member ? &asking : nullptr);
        // Declared after the chopper is ready and just before the request, so that the log is
        // about the request and not about the preparations.
        testing::StartedOrders started;
        // The answer is false in all four cases, even where the chopper is a member: the group
        // then has one unit, but the count reached is 0 of the 1 asked for.
        EXPECT_FALSE(player->AssignToCaptain(asking, 1, kFootman)) << "not counted";
        EXPECT_EQ(asking.HasMember(*chopper), c.member) << "a free chopper is not taken";
        bool handedIn = false;
        // One matching order anywhere in the log is enough, so other orders given to the chopper
        // do not disturb the check.
        for (const testing::StartedOrders::Started& order : started.log)
            handedIn = handedIn || (order.unit == chopper && order.orderId == AbilityAhrr::kOrderReturnOnly);
        EXPECT_EQ(handedIn, c.handsIn);
        player->RemoveUnit(*chopper);
    }
}

// Both footmen are free and of the same type, and the request for 2 needs both. They differ only
// in the rooting ability, so a difference in their orders comes from that.
TEST_F(AssignmentTest, ARecruitThatCanPullUpItsRootsIsOrderedToAndAnyOtherQueuesItsJob) {
    Unit* const walker = Footman(400.0f);
    Unit* const rooted = Footman(400.0f);
    auto* const roots = Make<AbilityAroo>(AbilityAroo::kTypeCode);
    roots->AttachAbilityToOwner(*rooted);
    AddAbility(*rooted, *roots);
    testing::StartedOrders started;
    EXPECT_TRUE(player->AssignToCaptain(*attack, 2, kFootman));
    // These are ASSERTs because the order checks below would say nothing about a unit that was
    // never recruited.
    ASSERT_TRUE(attack->HasMember(*walker));
    ASSERT_TRUE(attack->HasMember(*rooted));
    // Gathers the order ids of one unit in the order they were logged; a unit that got none gives
    // an empty list.
    const auto orders = [&](const Unit& unit) {
        std::vector<OrderId> ids;
        for (const testing::StartedOrders::Started& order : started.log)
            if (order.unit == &unit) ids.push_back(order.orderId);
        return ids;
    };
    const auto gave = [&](const Unit& unit, const OrderId id) {
        const std::vector<OrderId> ids = orders(unit);
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    // Whether the rooted unit also received the job order is left open here; only the uproot order
    // is required of it.
    EXPECT_TRUE(gave(*rooted, AbilityAroo::kOrderUproot));
    EXPECT_FALSE(gave(*walker, AbilityAroo::kOrderUproot));
    EXPECT_TRUE(gave(*walker, AICaptain::kOrderJob));
}

// Back from serving elsewhere: a guard leaves its post; the unit joins the attack group while the
// player regroups to attack, and otherwise leaves its group.
TEST_F(AssignmentTest, ARegroupedUnitLeavesItsPostAndJoinsTheAttackOrLeavesItsGroup) {
    struct Case {
        const char* what;
        bool toAttack;
        bool guard;
    };
    for (const Case c : {Case{"a guard, regrouping to attack", true, true},
                         Case{"a defender, regrouping to attack", true, false},
                         Case{"a guard, without", false, true}, Case{"a defender, without", false, false}}) {
        SCOPED_TRACE(c.what);
        // The whole flag word is replaced, so nothing set for one case is carried into the next.
        player->aiFlags = c.toAttack ? AIPlayer::kFlagRegroupToAttack : 0u;
        // A waiting post takes the new footman as its guard.
        AIGuardPost* const made = c.guard ? player->AddGuardPost(kFootman, 500, 500) : nullptr;
        // The post is expected to be gone after the regrouping, so it is followed by a handle,
        // which then resolves to null, and the plain pointer is not used again. In the cases
        // without a guard the handle stays empty.
        AgentHandleField post;
        if (made != nullptr) SetToLiveAgent(post, made);
        // The guard is given no group, since being given a captain takes a unit off its post, and
        // the case would then no longer begin with a guard.
        Unit* const unit = Footman(400.0f, c.guard ? nullptr : defense);
        if (made != nullptr) {
            ASSERT_EQ(made->Guard(), unit);
        }
        player->RegroupUnit(*unit);
        // An ASSERT, because the lines below read through the record.
        ASSERT_NE(AIRecordOf(*unit), nullptr) << "still the computer's";
        EXPECT_TRUE(ResolveAs<AIGuardPost>(AIRecordOf(*unit)->guardPost) == nullptr);
        EXPECT_TRUE(ResolveAs<AIGuardPost>(post) == nullptr) << "a released guard's post is gone";
        EXPECT_TRUE(ResolveAs<AIGuardPost>(player->guardPostListHead) == nullptr);
        EXPECT_EQ(attack->HasMember(*unit), c.toAttack);
        EXPECT_FALSE(defense->HasMember(*unit));
        // Membership is kept twice, in the captain's list and as a handle in the unit's record.
        // Both are checked, so that a change which updates one and forgets the other is noticed.
        EXPECT_EQ(ResolveAs<AICaptain>(AIRecordOf(*unit)->captain) == attack, c.toAttack);
        player->RemoveUnit(*unit);
    }
}

}  // namespace
}  // namespace tessera
