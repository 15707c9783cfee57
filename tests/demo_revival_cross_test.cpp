// Death and revival on the demo map with the game's hooks: a corpse lies, then decays, and only a
// decaying corpse can be raised; the ghast's raise keeps its player within the level's number of
// skeletons by killing those with the least time and life left; a dead unit held for its
// reincarnation is held by one effect only, refuses any other revival meanwhile and stands up
// after the delay; a bandit whose second wind is not ready goes the ordinary way into the dissolve.

#include <gtest/gtest.h>

#include "demo_game_fixture.h"
#include "demo_map_fixture.h"

#include <cstdint>
#include <vector>

#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "sim/abilities/base/ability_catalogue.h"
#include "sim/abilities/base/item_support.h"
#include "sim/abilities/classes/raise/ability_arai_raise_skeletons.h"
#include "sim/abilities/classes/revival/ability_aore_reincarnation.h"
#include "sim/abilities/classes/revival/effect_xore_reincarnation.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/hero_functions.h"
#include "sim/units/abilities/unit_inventory.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/widgets/widget.h"

namespace tessera {
namespace {

constexpr Real kSlice = 0.025f;
constexpr int kStepsPerSecond = 40;

constexpr TypeCode Code(const char* text) {
    return CodeFromString(text);
}

Unit* UnitOf(const ObjectHandle handle) {
    return dynamic_cast<Unit*>(ResolveHandle(handle));
}

bool IsStanding(const ObjectHandle handle) {
    const Unit* const unit = UnitOf(handle);
    return unit != nullptr && !unit->IsDead();
}

void Seconds(const Real seconds) {
    for (int step = 0; step < static_cast<int>(seconds * kStepsPerSecond + 0.5f); ++step)
        StepSimulation(kSlice);
}

std::size_t LiveReincarnations() {
    return CollectAgentsOfType<EffectXOre>(EffectXOre::kTypeCode, true).size();
}

class DemoRevival : public testing::DemoMapGameTest {
  protected:
    DemoRevival() : DemoMapGameTest(true) {}

    Unit* MakeUnit(const std::int32_t player, const char* type, const Real dx, const Real dy = 0) {
        Real x = midX_ + dx;
        Real y = midY_ + dy;
        Real facing = 0;
        return CreateUnit(player, Code(type), x, y, facing, 0, 0, 0);
    }
    ObjectHandle MakeCorpse(const std::int32_t player, const char* type, const Real dx) {
        Unit* const unit = MakeUnit(player, type, dx);
        EXPECT_NE(unit, nullptr) << type;
        if (unit == nullptr) return {};
        KillUnit(*unit);
        return unit->Handle();
    }
    // A skeleton of the player with the life, and a raised life of `timed` seconds (none below 0).
    ObjectHandle MakeSkeleton(const std::int32_t player, const Real life, const Real timed, const Real dx) {
        Unit* const unit = MakeUnit(player, "uske", dx, 200);
        if (unit == nullptr) return {};
        unit->SetLife(life);
        if (timed >= 0) {
            auto* const buff = dynamic_cast<BuffBrai*>(CreateAgent(BuffBrai::kTypeCode));
            if (buff == nullptr) return {};
            buff->TimedLifeAttach(*unit, timed);
            AddAbility(*unit, *buff);
        }
        return unit->Handle();
    }
    // The demo ghast's raise, for `count` skeletons a cast and at most `limit` of them.
    AbilityArai* MakeGhast(const Real count, const Real limit) {
        Unit* const ghast = MakeUnit(0, "hgst", -200);
        if (ghast == nullptr) return nullptr;
        auto* const raise = dynamic_cast<AbilityArai*>(FindAbility(*ghast, AbilityArai::kTypeCode));
        if (raise == nullptr) return nullptr;
        raise->dataA[raise->level].SetValue(count);
        raise->dataB[raise->level].SetValue(limit);
        return raise;
    }
};

// A skeleton's key: three points a second of its raised life left and one a point of life; one
// without a raised life counts 500 and its life.
TEST_F(DemoRevival, ASkeletonsKeyCountsItsTimeLeftThriceAndItsLife) {
    struct Case {
        Real life;
        Real timed;
        std::int32_t key;
    };
    const Case cases[] = {{100, 10, 130}, {1, -1, 501}, {350, 40, 470}};
    Real dx = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const ObjectHandle skeleton = MakeSkeleton(0, c.life, c.timed, dx += 60);
        ASSERT_NE(UnitOf(skeleton), nullptr);
        EXPECT_EQ(AbilityArai::KeyOf(*UnitOf(skeleton)), c.key);
    }
}

// A corpse cannot be raised while it only lies; once it decays it can, through both stages.
TEST_F(DemoRevival, OnlyADecayingCorpseCanBeRaised) {
    const ObjectHandle corpse = MakeCorpse(1, "kfot", 100);
    const ObjectHandle standing = MakeUnit(1, "kfot", 200)->Handle();
    Seconds(1);
    EXPECT_EQ(AbilityArai::CorpseStatus(*UnitOf(corpse)), AbilityArai::kStatusNoCorpse)
        << "it lies, undecayed";
    EXPECT_EQ(AbilityArai::CorpseStatus(*UnitOf(standing)), AbilityArai::kStatusNoCorpse);
    Seconds(3);
    ASSERT_NE(UnitOf(corpse), nullptr);
    EXPECT_NE(UnitOf(corpse)->unitFlags & kUnitFlagDecayStage1, 0u);
    EXPECT_EQ(AbilityArai::CorpseStatus(*UnitOf(corpse)), 0);
    Seconds(3);
    ASSERT_NE(UnitOf(corpse), nullptr);
    EXPECT_NE(UnitOf(corpse)->unitFlags & kUnitFlagDecayStage2, 0u);
    EXPECT_EQ(AbilityArai::CorpseStatus(*UnitOf(corpse)), 0);
}

// Two skeletons rise where one more had room: the room falls to -1 and the skeleton with the
// lowest key dies, an old one or one of the two new ones.
TEST_F(DemoRevival, ARaiseBeyondTheRoomKillsTheSkeletonsWithTheLowestKeys) {
    struct Case {
        const char* name;
        Real oldLife;
        Real oldTimed;
        bool oldDies;
    };
    const Case cases[] = {{"an old one nearly spent", 10, 1, true},
                          {"an old one without a raised life", 350, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AbilityArai* const raise = MakeGhast(2, 2);
        ASSERT_NE(raise, nullptr);
        const ObjectHandle corpse = MakeCorpse(1, "kfot", 100);
        Seconds(4);
        const ObjectHandle old = MakeSkeleton(0, c.oldLife, c.oldTimed, 0);
        EXPECT_EQ(raise->RoomForRaised(), 1);
        raise->RaiseFromCorpse(*UnitOf(corpse));
        const std::vector<RaisedKey> standing = AbilityArai::RankRaised(0);
        EXPECT_EQ(standing.size(), 2u);
        EXPECT_EQ(raise->RoomForRaised(), 0);
        EXPECT_EQ(IsStanding(old), !c.oldDies);
        // Clear the field for the next case.
        Seconds(1);
        for (Unit* const unit : CollectAgentsOfType<Unit>(kUnitCode, true)) {
            if (static_cast<TypeCode>(unit->typeRecord) == Code("uske") ||
                static_cast<TypeCode>(unit->typeRecord) == Code("hgst"))
                RemoveAgent(unit);
        }
        Seconds(0.1f);
    }
}

// A raise of none (the count below 1) still brings the player back within the room.
TEST_F(DemoRevival, ARaiseOfNoneStillKeepsThePlayerWithinItsRoom) {
    AbilityArai* const raise = MakeGhast(0.5f, 1);
    ASSERT_NE(raise, nullptr);
    const ObjectHandle corpse = MakeCorpse(1, "kfot", 100);
    Seconds(4);
    const ObjectHandle weak = MakeSkeleton(0, 5, 1, 0);
    const ObjectHandle strong = MakeSkeleton(0, 300, 30, 60);
    raise->RaiseFromCorpse(*UnitOf(corpse));
    EXPECT_FALSE(IsStanding(weak));
    EXPECT_TRUE(IsStanding(strong));
    EXPECT_NE(UnitOf(corpse), nullptr) << "nothing was raised from it";
}

// The Commander given the bandit lord's rebirth carries the ankh and a blade: one reincarnation takes his
// death (the ankh's, whose charge goes and the ankh with it; the rebirth stays ready), the altar's revival is
// refused while he is held, and after the delay he stands where he fell with the blade.
TEST_F(DemoRevival, ADeadHeroIsHeldByOneReincarnationAndRisesWithHisItems) {
    Unit* const hero = MakeUnit(0, "Kcmd", 0);
    ASSERT_NE(hero, nullptr);
    CreateAbilityById(*hero, Code("Arbn"));
    Item* const ankh = CreateItemAtPoint(Code("iank"), midX_, midY_);
    Item* const blade = CreateItemAtPoint(Code("iswd"), midX_, midY_);
    ASSERT_NE(ankh, nullptr);
    ASSERT_NE(blade, nullptr);
    ASSERT_NE(PutItemInSlot(*hero, *ankh, 0, 0), 0);
    ASSERT_NE(PutItemInSlot(*hero, *blade, 1, 0), 0);
    const ObjectHandle handle = hero->Handle();
    const ObjectHandle ankhHandle = ankh->Handle();
    const ObjectHandle bladeHandle = blade->Handle();
    auto* const rebirth = dynamic_cast<AbilityAOre*>(FindAbility(*hero, AbilityAOre::kTypeCode));
    ASSERT_NE(rebirth, nullptr);
    const Vector3 fell = hero->GetPositionRef()->GetPosition();
    KillUnit(*hero);
    EXPECT_EQ(LiveReincarnations(), 1u) << "the second reincarnation sees the first";
    EXPECT_EQ(ResolveHandle(ankhHandle), nullptr) << "the ankh went with its one charge";
    EXPECT_EQ(rebirth->AbilityCooldownRemaining(), 0) << "the rebirth was not used";
    Seconds(2);
    ASSERT_NE(UnitOf(handle), nullptr);
    EXPECT_TRUE(UnitOf(handle)->IsDead());
    EXPECT_EQ(ReviveHero(*UnitOf(handle), midX_ + 300, midY_, false), 0) << "held for its reincarnation";
    Seconds(2.5f);
    ASSERT_TRUE(IsStanding(handle));
    const Unit* const risen = UnitOf(handle);
    EXPECT_EQ(risen->GetLife(), risen->GetLifeMaximum());
    const Vector3 stands = UnitOf(handle)->GetPositionRef()->GetPosition();
    EXPECT_NEAR(stands.x, fell.x, 32.0f);
    EXPECT_NEAR(stands.y, fell.y, 32.0f);
    ASSERT_NE(ResolveHandle(bladeHandle), nullptr);
    EXPECT_TRUE(UnitHoldsItem(*risen, *ResolveHandle(bladeHandle)));
    EXPECT_EQ(LiveReincarnations(), 0u);
}

// A bandit's second wind takes his death while it is ready; on cooldown he dies the ordinary way,
// his dissolve and removal queued at once.
TEST_F(DemoRevival, ABanditsSecondWindFallsBackToTheOrdinaryDeathWhenNotReady) {
    for (const bool ready : {true, false}) {
        SCOPED_TRACE(ready ? "ready" : "cooling down");
        Unit* const bandit = MakeUnit(12, "nbnd", 0);
        ASSERT_NE(bandit, nullptr);
        auto* const wind = dynamic_cast<AbilityACrn*>(FindAbility(*bandit, AbilityACrn::kTypeCode));
        ASSERT_NE(wind, nullptr);
        if (!ready) wind->AbilityStartCooldown(30);
        const ObjectHandle handle = bandit->Handle();
        KillUnit(*bandit);
        EXPECT_EQ(LiveReincarnations(), ready ? 1u : 0u);
        EXPECT_EQ(UnitHasTaskCode(*bandit, kTaskStartDissolve), !ready);
        EXPECT_EQ(UnitHasTaskCode(*bandit, kTaskRemoveCorpse), true);
        Seconds(4);
        EXPECT_EQ(IsStanding(handle), ready);
        if (Unit* const left = UnitOf(handle)) RemoveAgent(left);
        Seconds(0.1f);
    }
}

}  // namespace
}  // namespace tessera
