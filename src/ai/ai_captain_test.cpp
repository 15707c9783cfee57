#include "ai/ai_captain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "ai/ai_captain_members.h"
#include "ai/ai_test_fixture.h"
#include "ai/ai_unit_record.h"
#include "object/agent_event.h"
#include "object/moving_point_ref.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/orders/move_group_ref.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

using testing::ComputerPlayerTest;

constexpr std::int32_t kComputer = 1;
constexpr std::int32_t kEnemy = 0;

struct CaptainTest : ComputerPlayerTest {
    void SetUp() override {
        ComputerPlayerTest::SetUp();
        player = CreateAIPlayer(kComputer);
        ASSERT_NE(player, nullptr);
        captain = CreateAICaptain(kComputer, AICaptain::kModeAttack, 0, 0);
        defense = CreateAICaptain(kComputer, AICaptain::kModeHome, -2000.0f, 0);
        ASSERT_NE(captain, nullptr);
        SetToLiveAgent(player->attackCaptain, captain);
        SetToLiveAgent(player->defenseCaptain, defense);
    }

    // A unit of the computer's at the point, with its record and the life given.
    Unit* Member(const Real x, const Real y, const char* type = "hfoo", const Real life = 400.0f) {
        Unit* const unit = UnitAt(kComputer, x, y, type);
        EXPECT_TRUE(unit->life.Create(unit, life, kRealZero, kRealZero, 400.0f));
        player->AdoptUnit(*unit);
        return unit;
    }
    // The speed the move ability gives (the game's bounds apply).
    Real GiveSpeed(Unit& unit, const Real speed) {
        auto* const move = Make<AbilityAmov>(AbilityAmov::kTypeCode);
        move->AttachAbilityToOwner(unit);
        AddAbility(unit, *move);
        move->SetMoveSpeedBase(speed);
        return move->GetMoveSpeed();
    }
    // The unit takes every order and works on it until the test says otherwise.
    static void TakesOrders(Unit& unit) {
        ::tessera::testing::TestAbility* const ability = ::tessera::testing::GiveTestAbility(unit, "walk");
        ability->answer = ability->pointAnswer = ability->targetAnswer = 0;
        ability->taskCode = 0xD016B;
        ability->waits = true;
    }
    static std::vector<Unit*> Members(const AICaptain& c) {
        std::vector<Unit*> members;
        c.ForEachMember([&](Unit& unit) {
            members.push_back(&unit);
            return true;
        });
        return members;
    }

    AIPlayer* player = nullptr;
    AICaptain* captain = nullptr;
    AICaptain* defense = nullptr;
};

TEST_F(CaptainTest, NearAPointMeansWithin141ForSmallRadiiAndWithinTwiceTheRadiusSquaredPlus5000Else) {
    struct Case {
        Real radius;
        Real distance;
        bool near;
    };
    for (const Case c :
         {Case{50, 141, true}, Case{50, 142, false}, Case{99, 142, false}, Case{500, 710, true},
          Case{500, 711, false}, Case{100, 158, true}, Case{100, 159, false}}) {
        SCOPED_TRACE(::testing::Message() << c.radius << " at " << c.distance);
        EXPECT_EQ(captain->IsNearPoint(c.distance, 0, c.radius), c.near);
    }
}

TEST_F(CaptainTest, MembersJoinAndLeaveWithTheirCountsAndASiegeUnitIsGatheredWherever) {
    Unit* const nearby = Member(100, 0);
    Unit* const farAway = Member(5000, 0);
    Unit* const siege = Member(6000, 0, "hmtm");
    for (Unit* const unit : {nearby, farAway, siege}) captain->AddUnit(*unit);
    EXPECT_EQ(Members(*captain), (std::vector<Unit*>{siege, farAway, nearby})) << "new members go first";
    EXPECT_EQ(captain->memberCount, 3);
    EXPECT_EQ(captain->peakMemberCount, 3);
    EXPECT_EQ(captain->readyCount, 2) << "the one nearby and the siege engine far away";
    EXPECT_FALSE(captain->IsGathered());
    EXPECT_EQ(ResolveAs<AICaptain>(AIRecordOf(*farAway)->captain), captain);

    // Leaving, the far member no longer holds the group up.
    captain->RemoveUnit(*farAway);
    EXPECT_EQ(captain->memberCount, 2);
    EXPECT_EQ(captain->peakMemberCount, 3) << "the peak remembers the lost member";
    EXPECT_TRUE(captain->IsGathered());
    EXPECT_TRUE(AIRecordOf(*farAway)->captain.IsEmpty());

    // Moving to the other group takes the unit out of this one.
    defense->AddUnit(*nearby);
    EXPECT_FALSE(captain->HasMember(*nearby));
    EXPECT_EQ(captain->memberCount, 1);
    EXPECT_EQ(captain->readyCount, 1);
}

TEST_F(CaptainTest, TwelveMembersOnTheirWayToGatherMoveFasterThanTheirSlowest) {
    struct Case {
        const char* what;
        bool goalAwayFromHome;
        Real factor;
    };
    for (const Case& c : {Case{"gathering on the way", true, 17.0f / 23.0f + 12.0f * (1.0f / 92.0f)},
                          Case{"at home", false, 1.0f}}) {
        SCOPED_TRACE(c.what);
        AICaptain* const group = CreateAICaptain(kComputer, AICaptain::kModeAttack, 0, 0);
        Real slowest = 9999.0f;
        for (int i = 0; i < 12; ++i) {
            Unit* const unit = Member(3000.0f + 50.0f * static_cast<Real>(i), 3000.0f);
            slowest = std::min(slowest, GiveSpeed(*unit, i == 5 ? 200.0f : 270.0f));
            group->AddUnit(*unit);
        }
        ASSERT_LT(slowest, 270.0f);
        ASSERT_EQ(group->readyCount, 0);
        if (c.goalAwayFromHome) group->goalX.SetValue(1000.0f);
        EXPECT_FLOAT_EQ(group->GroupSpeed(), slowest * c.factor);
    }
}

TEST_F(CaptainTest, StrengthIsTheLifeLeftOfHeroesAndOthersOrTheManaLeft) {
    EXPECT_EQ(captain->Strength(false), 100) << "a group without mana has 1 of 1";
    EXPECT_EQ(captain->Strength(true), 100);
    Unit* const hurt = Member(0, 0, "hfoo", 199.0f);
    Unit* const whole = Member(0, 0, "hfoo", 400.0f);
    captain->AddUnit(*hurt);
    captain->AddUnit(*whole);
    EXPECT_EQ(captain->Strength(true), 100 * 600 / 801);
    // A member lost counts as 400 missing life.
    captain->RemoveUnit(*whole);
    EXPECT_EQ(captain->Strength(true), 100 * 200 / 801);
}

TEST_F(CaptainTest, TwentyFiveMembersOrderedToAPointMoveInGroupsOfTwelveTwelveAndOne) {
    for (int i = 0; i < 25; ++i) {
        Unit* const unit =
            Member(4000.0f + 40.0f * static_cast<Real>(i % 10), 40.0f * static_cast<Real>(i / 10));
        TakesOrders(*unit);
        captain->AddUnit(*unit);
    }
    captain->OrderMembers(AICaptain::kOrderMove, -3000.0f, 0);
    std::map<const MoveGroup*, int> sizes;
    for (Unit* const unit : Members(*captain)) {
        const auto* const order = dynamic_cast<const TargetOrder*>(ResolveOrder(unit->currentOrder));
        ASSERT_NE(order, nullptr);
        EXPECT_EQ(order->orderId, AICaptain::kOrderMove);
        EXPECT_FLOAT_EQ(order->x.Value(), -3000.0f);
        const auto* const group = dynamic_cast<const MoveGroupRef*>(order->heldRef.Get());
        ASSERT_NE(group, nullptr);
        ++sizes[group->Group()];
    }
    std::vector<int> counts;
    for (const auto& [group, count] : sizes) counts.push_back(count);
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, (std::vector<int>{1, 12, 12}));
}

TEST_F(CaptainTest, AFarTargetIsGivenUpAtTheThirdUpdateWithoutAnAttackAndAnAttackStartsTheCountAgain) {
    Unit* const fighter = Member(0, 0);
    auto* const attack = Make<AttackAbility>(AttackAbility::kTypeCode);
    attack->AttachAbilityToOwner(*fighter);
    AddAbility(*fighter, *attack);
    attack->flags |= AttackAbility::kFlagWeaponEnabled;
    captain->AddUnit(*fighter);
    Unit* const target = UnitAt(kEnemy, 3000, 0);
    GiveSpeed(*target, 300.0f);
    SetToLiveAgent(captain->attackTarget, target);

    struct Case {
        const char* what;
        bool attackOnSecondUpdate;
        std::vector<bool> keptAfterEach;
    };
    for (const Case& c : {Case{"nobody fights", false, {true, true, false}},
                          Case{"an attack on the second update", true, {true, true, true, true, false}}}) {
        SCOPED_TRACE(c.what);
        SetToLiveAgent(captain->attackTarget, target);
        captain->idleTicks = 0;
        for (std::size_t update = 0; update < c.keptAfterEach.size(); ++update) {
            if (c.attackOnSecondUpdate && update == 1) {
                attack->cooldownTimer.Start(5.0f, 0xD0001, attack, false, false);
            } else {
                attack->cooldownTimer.Cancel();
            }
            captain->Update();
            EXPECT_EQ(ResolveAs<Unit>(captain->attackTarget) == target, c.keptAfterEach[update])
                << "update " << update;
        }
    }
}

TEST_F(CaptainTest, WoundedMembersGoToTheOtherGroupAllWithARallyPointAndOnlyTheWorstWithout) {
    struct Case {
        const char* what;
        bool rally;
    };
    for (const Case& c : {Case{"with a rally point", true}, Case{"without one", false}}) {
        SCOPED_TRACE(c.what);
        AICaptain* const group = CreateAICaptain(kComputer, AICaptain::kModeAttack, 0, 0);
        AICaptain* const other = CreateAICaptain(kComputer, AICaptain::kModeHome, 0, 0);
        Unit* const half = Member(0, 0, "hfoo", 200.0f);
        Unit* const worst = Member(0, 0, "hfoo", 40.0f);
        Unit* const healthy = Member(0, 0, "hfoo", 300.0f);
        Unit* const hero = Member(0, 0, "Hpal", 10.0f);
        for (Unit* const unit : {half, worst, healthy, hero}) {
            TakesOrders(*unit);
            group->AddUnit(*unit);
        }
        Unit* const rally = c.rally ? UnitAt(kComputer, 1500, 0, "nfoh") : nullptr;
        if (rally != nullptr) SetToLiveAgent(group->rallyPoint, rally);

        group->TransferWoundedMembers(other);
        const std::vector<Unit*> moved =
            c.rally ? std::vector<Unit*>{half, worst} : std::vector<Unit*>{worst};
        for (Unit* const unit : {half, worst, healthy, hero}) {
            const bool goes = std::find(moved.begin(), moved.end(), unit) != moved.end();
            EXPECT_EQ(other->HasMember(*unit), goes);
            EXPECT_EQ(group->HasMember(*unit), !goes);
        }
        if (c.rally) {
            const auto* const order = dynamic_cast<const TargetOrder*>(ResolveOrder(half->currentOrder));
            ASSERT_NE(order, nullptr);
            EXPECT_EQ(order->orderId, AICaptain::kOrderMove);
            EXPECT_EQ(ResolveHandle(order->target.Handle()), rally);
        }
    }
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

struct SweepTest : CaptainTest {
    Unit* Enemy(const Real x, const Real y, const std::uint32_t unitFlags = 0,
                const std::uint32_t interfaceBits = 0, const std::int32_t owner = kEnemy) {
        Unit* const unit = UnitAt(owner, x, y);
        EXPECT_TRUE(unit->life.Create(unit, 400.0f, kRealZero, kRealZero, 400.0f));
        unit->unitFlags |= unitFlags;
        unit->interfaceBits |= interfaceBits;
        return unit;
    }
};

TEST_F(SweepTest, EachStepLooksAtOneCandidateAndTheStepThatEmptiesTheListChooses) {
    Enemy(900, 0);
    Unit* const nearest = Enemy(400, 0);
    Enemy(1500, 0);
    captain->StartSweep(kEnemy, false, false);
    ASSERT_EQ(captain->sweepCandidates.entries.size(), 3u);
    EXPECT_TRUE(captain->sweepTimer.IsScheduled());
    for (std::size_t left : {2u, 1u}) {
        captain->SweepStep();
        EXPECT_EQ(captain->sweepCandidates.entries.size(), left);
        EXPECT_TRUE(captain->goalTarget.IsEmpty()) << "nothing is chosen before the last step";
    }
    captain->SweepStep();
    EXPECT_EQ(ResolveAs<Unit>(captain->goalTarget), nearest);
    EXPECT_EQ(captain->mode, AICaptain::kModeSweepTarget);
    EXPECT_FALSE(captain->sweepTimer.IsScheduled());
    EXPECT_FLOAT_EQ(captain->destX.Value(), 400.0f) << "the captain heads for the chosen unit";
}

TEST_F(SweepTest, ARankedPlayersHallComesBeforeItsNearerStructuresAndAnApproachPointWinsOverAll) {
    constexpr std::uint32_t kHallBit = 0x40;
    struct Case {
        const char* what;
        bool approach;
        bool withHall;
        std::int32_t owner;
    };
    for (const Case& c : {Case{"hall first", false, true, 0}, Case{"the nearer structure", false, false, 2},
                          Case{"the approach point", true, true, 3}}) {
        SCOPED_TRACE(c.what);
        AICaptain* const group = CreateAICaptain(kComputer, AICaptain::kModeAttack, 0, 0);
        Unit* const nearer = Enemy(600, 0, kUnitFlagStructure, 0, c.owner);
        Enemy(1200, 0, kUnitFlagStructure, 0, c.owner);
        Unit* const hall = c.withHall ? Enemy(2500, 0, kUnitFlagStructure, kHallBit, c.owner) : nullptr;
        if (c.approach) group->SetApproachPoint(-700.0f, 300.0f);
        group->StartSweep(c.owner, true, true);
        while (!group->sweepCandidates.entries.empty()) group->SweepStep();
        EXPECT_EQ(ResolveAs<Unit>(group->goalTarget), c.withHall ? hall : nearer);
        if (c.approach) {
            EXPECT_FLOAT_EQ(group->destX.Value(), -700.0f);
            EXPECT_FLOAT_EQ(group->destY.Value(), 300.0f);
        }
    }
}

// The engine tells the end of a walk under its own code. The end of a walk to a point sends the
// captain on at its target; a walk up to a body is told under the same code, and its end is no
// arrival at a point (else a captain beside its target would walk again at every step).
TEST_F(CaptainTest, TheEngineTellingAWalkToAPointEndedSendsTheCaptainOnAtItsTarget) {
    Member(0, 0);
    Unit* const target = UnitAt(kEnemy, 3000.0f, 0);
    SetToLiveAgent(captain->attackTarget, target);
    struct Case {
        const char* what;
        bool walkingToBody;
        Real destX;
    };
    constexpr Real kEarlierDestination = 77.0f;
    const Case cases[] = {
        {"a walk to a point ended", false, 3000.0f},
        {"a walk up to a body ended", true, kEarlierDestination},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        captain->destX.SetValue(kEarlierDestination);
        captain->captainFlags &= ~AICaptain::kFlagWalkingToBody;
        if (c.walkingToBody) captain->captainFlags |= AICaptain::kFlagWalkingToBody;
        AgentEvent ended(MovingPointRef::kEventArrived, captain);
        captain->DeliverEvent(ended);
        EXPECT_NEAR(captain->destX.Value(), c.destX, 1.0f) << "where the captain walks";
    }
}

}  // namespace
}  // namespace tessera
