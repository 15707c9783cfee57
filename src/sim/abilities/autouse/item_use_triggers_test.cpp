// When a computer-controlled unit's item spells use themselves on a hit: the mending and restoring
// items once the missing life reaches what they give back (exactly that amount counts), the stone
// skin only when an enemy's hit finds the carrier at 100 life or less and not already out of harm.
// The calls of bones, the sentinel and the drake, and the mending horn and the hound's call, each
// at its own moment, including the attacks on friends that the carrier hears of.

#include "sim/abilities/autouse/item_use_triggers.h"

#include <gtest/gtest.h>

#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/abilities/classes/abilities/ability_aroa_damage_roar.h"
#include "sim/abilities/classes/healing/item_heals.h"
#include "sim/abilities/classes/items/ability_aipm_item_invulnerability.h"
#include "sim/abilities/classes/items/ability_aire_item_restore.h"
#include "sim/abilities/classes/summons/ability_aifg_summon_units.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/sight/unit_detection.h"

namespace tessera {
namespace {

// kOther stands for a spell whose type code ItemUseWanted does not compare with; ItemOn gives it
// as a roar, and the answer must be false even at 10 life.
enum class Item { kMending, kRestore, kStoneSkin, kBones, kSentinel, kDrake, kHorn, kHound, kOther };

// Builds carriers, foes and friends as units with a maximum life of 600. A test places them with
// Body, attaches what it needs through ItemOn or Walks and then calls ItemUseWanted directly, so
// no order is created and only the decision is checked.
struct ItemUseTriggerTest : testing::AbilityWorldTest {
    Unit* Body(const std::int32_t owner, const Real life) {
        Unit* const unit = PlacedUnit({200 + 60 * static_cast<Real>(units.size()), 400}, owner);
        EXPECT_TRUE(unit->life.Create(unit, life, 0.0f, 0.0f, 600.0f));
        return unit;
    }
    Ability& ItemOn(Unit& unit, const Item item) {
        switch (item) {
            case Item::kMending: {
                auto& mending = Give<AbilityAIhe>(unit);
                // With a maximum of 600 this amount is missing at 450 life. At 451 only 149 is
                // missing, which falls short of 150 less the slack of 0.001.
                mending.healAmount.SetValue(150);
                return mending;
            }
            case Item::kRestore: {
                auto& restore = Give<AbilityAIre>(unit);
                restore.lifeAmount.SetValue(250);
                return restore;
            }
            case Item::kStoneSkin:
                return Give<AbilityAIpm>(unit);
            case Item::kBones:
                return Give<AbilityAIfs>(unit);
            case Item::kSentinel:
                return Give<AbilityAIfr>(unit);
            case Item::kDrake:
                return Give<AbilityAIfd>(unit);
            case Item::kHorn:
                return Give<AbilityAIha>(unit);
            case Item::kHound:
                return Give<AbilityAIfh>(unit);
            case Item::kOther:
                break;
        }
        return Give<AbilityAroa>(unit);
    }
    // Gives the unit a mover with this speed. The drake's rule refuses when either side has no
    // AbilityAmov, so a test must call this for both units before their speeds are compared at
    // all.
    void Walks(Unit& unit, const Real speed) {
        auto* const move = Make<AbilityAmov>(AbilityAmov::kTypeCode);
        move->SetUpMoveAbility(unit, speed);
        AddAbility(unit, *move);
        SetToLiveAgent(unit.moveAbility, move);
    }
};

// Cases are chosen around the limits: the stone skin passes at 100 and fails at 101, the sentinel
// passes at 250 and fails at 251, because both rules ask for a life not greater than the limit.
// The horn and the hound are left out, as they are decided before the victim is compared with the
// carrier and have a test of their own.
TEST_F(ItemUseTriggerTest, EachItemUsesItselfOnlyAtItsMoment) {
    enum class Source { kEnemy, kAlly, kNone };
    const struct {
        const char* what;
        Item item;
        Real life;
        Source source;
        bool hidden;
        bool wanted;
    } cases[] = {
        {"mending: exactly its amount missing", Item::kMending, 450, Source::kEnemy, false, true},
        {"mending: less missing", Item::kMending, 451, Source::kEnemy, false, false},
        {"restore: its amount missing, whoever hit", Item::kRestore, 350, Source::kNone, false, true},
        {"restore: less missing", Item::kRestore, 360, Source::kEnemy, false, false},
        {"stone skin: at 100 under an enemy's hit", Item::kStoneSkin, 100, Source::kEnemy, false, true},
        {"stone skin: at 101", Item::kStoneSkin, 101, Source::kEnemy, false, false},
        {"stone skin: an ally's hit", Item::kStoneSkin, 50, Source::kAlly, false, false},
        {"stone skin: no source", Item::kStoneSkin, 50, Source::kNone, false, false},
        {"stone skin: already out of harm", Item::kStoneSkin, 50, Source::kEnemy, true, false},
        {"bones: badly hurt by an enemy that does not see it", Item::kBones, 199, Source::kEnemy, false,
         true},
        {"bones: a third of its life left and 200 or more", Item::kBones, 200, Source::kEnemy, false, false},
        {"bones: an ally's hit", Item::kBones, 100, Source::kAlly, false, false},
        {"sentinel: at 250, whoever hit", Item::kSentinel, 250, Source::kNone, false, true},
        {"sentinel: at 251", Item::kSentinel, 251, Source::kEnemy, false, false},
        {"no item of the rule", Item::kOther, 10, Source::kEnemy, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const owner = Body(0, c.life);
        // This is the bit that the stone skin's rule reads as hidden; it is written as a literal
        // because the constant is private to the rule's source.
        if (c.hidden) owner->statusWord |= 0x8;
        Unit* const enemy = Body(1, 600);
        Unit* const ally = Body(0, 600);
        Unit* const source = c.source == Source::kEnemy ? enemy : c.source == Source::kAlly ? ally : nullptr;
        // Passing the carrier as the victim too marks this as a hit on it; with another victim the
        // items tested here would be refused at once.
        EXPECT_EQ(ItemUseWanted(ItemOn(*owner, c.item), *owner, source, *owner), c.wanted);
    }
}

TEST_F(ItemUseTriggerTest, TheBonesWaitWhileTheEnemySeesThroughTheCarriersCover) {
    Unit* const owner = Body(0, 100);
    Unit* const enemy = Body(1, 600);
    Ability& bones = ItemOn(*owner, Item::kBones);
    // The baseline: 100 of 600 life is badly hurt and the enemy does not detect the carrier, so
    // the two refusals below each come from the one thing changed.
    EXPECT_TRUE(ItemUseWanted(bones, *owner, enemy, *owner));
    CreateDetectionRecord(*owner, enemy->ownerIndex);
    EXPECT_FALSE(ItemUseWanted(bones, *owner, enemy, *owner));
    // Detection is taken away again before the fade flag is set; otherwise the last refusal would
    // hold for the earlier reason and prove nothing about fading.
    RemoveUnitDetection(*owner, enemy->ownerIndex);
    owner->unitFlags |= Unit::kFlagFaded;
    EXPECT_FALSE(ItemUseWanted(bones, *owner, enemy, *owner)) << "already faded";
}

// The carrier is at full life, since the drake's rule looks at speeds and reach and not at life.
// Speeds compare strictly: 200 against 300 calls it, 300 against 300 does not.
TEST_F(ItemUseTriggerTest, TheDrakeIsCalledOnlyAgainstAFasterEnemyThatTheCarrierCannotStrike) {
    const struct {
        const char* what;
        Real ownSpeed;
        Real enemySpeed;
        bool enemyWalks;
        bool wanted;
    } cases[] = {
        {"a faster enemy", 200, 300, true, true},
        {"as fast as the carrier", 300, 300, true, false},
        {"a slower one", 300, 200, true, false},
        {"an enemy that does not walk", 200, 300, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const owner = Body(0, 600);
        Walks(*owner, c.ownSpeed);
        Unit* const enemy = Body(1, 600);
        if (c.enemyWalks) Walks(*enemy, c.enemySpeed);
        Ability& drake = ItemOn(*owner, Item::kDrake);
        EXPECT_EQ(ItemUseWanted(drake, *owner, enemy, *owner), c.wanted);
        Unit* const ally = Body(0, 600);
        // At 400 the ally is faster than either carrier speed in the table, so a lack of speed
        // cannot be the reason for the refusal.
        Walks(*ally, 400);
        EXPECT_FALSE(ItemUseWanted(drake, *owner, ally, *owner)) << "an ally";
    }
}

TEST_F(ItemUseTriggerTest, TheHornAnswersAPlayersAttackOnAFriendAndTheHoundOnlyACasterHero) {
    Unit* const owner = Body(0, 600);
    Unit* const friendUnit = Body(0, 600);
    Unit* const player = Body(1, 600);
    Unit* const creep = Body(12, 600);
    Ability& horn = ItemOn(*owner, Item::kHorn);
    EXPECT_TRUE(ItemUseWanted(horn, *owner, player, *friendUnit));
    EXPECT_FALSE(ItemUseWanted(horn, *owner, creep, *friendUnit)) << "a neutral creep";
    EXPECT_FALSE(ItemUseWanted(horn, *owner, player, *owner)) << "the carrier itself";
    EXPECT_FALSE(ItemUseWanted(horn, *owner, nullptr, *friendUnit)) << "no attacker";
    EXPECT_FALSE(ItemUseWanted(horn, *owner, friendUnit, *owner)) << "a friend's stray hit";

    Ability& hound = ItemOn(*owner, Item::kHound);
    EXPECT_FALSE(ItemUseWanted(hound, *owner, player, *friendUnit)) << "no hero";
    player->typeRecord = CodeFromString("Hxxx");
    // Mana of 200 clears the minimum of 50, so the refusal that follows rests on the level, which
    // must be above 2.
    EXPECT_TRUE(player->mana.Create(player, 200, 0.0f, 0.0f, 300.0f));
    EXPECT_FALSE(ItemUseWanted(hound, *owner, player, *friendUnit)) << "a hero of no level";
}

}  // namespace
}  // namespace tessera
