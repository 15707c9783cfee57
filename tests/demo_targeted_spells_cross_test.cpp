// The targeted spells on the demo map with the game's hooks: the rains' waves and ticks (a count
// of 0 gives one of each, a wave holds 32 impacts at most, a unit standing in two rains of a kind
// is hit by one of them an interval), the chain bolt's falling damage, the weakening buff's share
// of each weapon, the lift that gives every ability its disable count back, the proximity alert's
// start on its own stream and whom it hears, a rain saved while it falls that goes on bit for bit after a
// load, the binding that gives its held unit to the caster's player, and the updraft that lifts no flyer.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "demo_game_fixture.h"
#include "demo_map_fixture.h"
#include "entry/layer_hooks.h"
#include "game/game_random.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "regeneration_off.h"
#include "saved_game_support.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/abilities/ability_acri_slowing_spell.h"
#include "sim/abilities/classes/abilities/ability_acyc_lift_out_of_play.h"
#include "sim/abilities/classes/alerts/ability_aalr_proximity_alert.h"
#include "sim/abilities/classes/buffs/buff_bcri_slow.h"
#include "sim/abilities/classes/buffs/buff_bcyc_out_of_play.h"
#include "sim/abilities/classes/owner/ability_ansl_capture_spell.h"
#include "sim/abilities/classes/owner/buff_bnsl_capture_hold.h"
#include "sim/abilities/classes/rains/ability_ahbz_wave_rain_spell.h"
#include "sim/abilities/classes/rains/buff_bhbz_rain_mark.h"
#include "sim/abilities/classes/rains/effect_xhbz_wave_rain.h"
#include "sim/abilities/classes/strikes/ability_aocl_chain_bolt_spell.h"
#include "sim/abilities/classes/strikes/effect_xocl_chain_bolt.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_id.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/sight/unit_visibility.h"
#include "sim/units/visuals/effect_objects.h"

namespace tessera {
namespace {

constexpr Real kSlice = 0.025f;
constexpr int kSlicesPerSecond = 40;

constexpr TypeCode Code(const char* text) {
    return CodeFromString(text);
}

Unit* UnitOf(const ObjectHandle handle) {
    return dynamic_cast<Unit*>(ResolveHandle(handle));
}

void Slices(const int count) {
    for (int slice = 0; slice < count; ++slice) StepSimulation(kSlice);
}

void Seconds(const Real seconds) {
    Slices(static_cast<int>(seconds * kSlicesPerSecond + 0.5f));
}

class DemoTargetedSpells : public testing::DemoMapGameTest {
  protected:
    DemoTargetedSpells() : DemoMapGameTest(true) {}

    Unit* MakeUnit(const std::int32_t player, const char* type, const Real dx, const Real dy) {
        return testing::MakeUnitWithoutRegeneration(player, type, midX_ + dx, midY_ + dy);
    }
    // A spell of the class on the caster, for level 1 of the values given.
    template <typename Spell>
    Spell* GiveSpell(Unit& caster) {
        auto* const spell = dynamic_cast<Spell*>(CreateAgent(Spell::kTypeCode));
        if (spell == nullptr) return nullptr;
        spell->AttachAbilityToOwner(caster);
        AddAbility(caster, *spell);
        return spell;
    }
    template <typename Spell>
    static Spell* SpellOf(Unit& unit) {
        return dynamic_cast<Spell*>(FindAbility(unit, Spell::kTypeCode));
    }
    // The spell's effect on the target, as the end of its cast gives it.
    static void Apply(AbilityAAsm& spell, Unit& target) {
        SetToLiveAgent(spell.targetHandle, &target);
        spell.SpellEffect();
    }
    // A rain of the given waves and impacts over the middle of the map, 10 a tick each second.
    WaveRain* Rain(const std::int32_t waves, const std::int32_t impacts, const Real damage = 10.0f,
                   const Unit* source = nullptr) {
        auto* const rain = dynamic_cast<WaveRain*>(CreateAgent(WaveRain::kTypeCode));
        if (rain == nullptr) return nullptr;
        RainSetup setup;
        setup.x = midX_;
        setup.y = midY_;
        setup.radius = 300.0f;
        setup.waves = waves;
        setup.interval = 1.0f;
        setup.damage = damage;
        setup.firstTickDelay = 0.9f;
        setup.impactsPerWave = impacts;
        setup.waveTime = 0.3f;
        setup.factor = 1.0f;
        setup.source = source;
        setup.targetFlags = 0x2;
        setup.orderId = 0xD0079;
        rain->RainInit(setup);
        return rain;
    }
};

// The waves and ticks of a rain: a count of 0 rains once and ticks once; impacts above 32 are
// cut to 32; with more than 5 a wave puts its last impact near the centre and the others on the
// ring. The rain removes itself after its last tick.
TEST_F(DemoTargetedSpells, ARainsWavesAndTicksFollowItsCountAndItsImpactsStayWithin32) {
    struct Case {
        std::int32_t waves;
        std::int32_t impacts;
        std::int32_t wavesRained;
        std::int32_t impactsPerWave;
    };
    const Case cases[] = {{0, 4, 1, 4}, {3, 40, 3, 32}, {2, 6, 2, 6}, {1, 0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.waves << " waves of " << c.impacts);
        WaveRain* const rain = Rain(c.waves, c.impacts);
        ASSERT_NE(rain, nullptr);
        const ObjectHandle handle = rain->Handle();
        EXPECT_EQ(rain->impactsPerWave, c.impactsPerWave);
        EXPECT_EQ(rain->wavesLeft, c.wavesRained - 1) << "the first wave falls at once";
        EXPECT_EQ(rain->ticksLeft, c.wavesRained);
        if (c.impactsPerWave > 5) {
            const std::int32_t last = c.impactsPerWave - 1;
            // The jitter is 0.4 of the radius, half of it each way; the ring half the radius.
            EXPECT_LE(std::fabs(rain->impactX[last].Value()), 60.0f) << "one near the centre";
            EXPECT_LE(std::fabs(rain->impactY[last].Value()), 60.0f) << "one near the centre";
            for (std::int32_t i = 0; i < last; ++i) {
                const Real ring = rain->impactX[i].Value() * rain->impactX[i].Value() +
                                  rain->impactY[i].Value() * rain->impactY[i].Value();
                EXPECT_GT(ring, 65.0f * 65.0f) << "the others on the ring, " << i;
            }
        }
        Seconds(static_cast<Real>(c.wavesRained) + 0.5f);
        EXPECT_EQ(ResolveHandle(handle), nullptr) << "gone after its last tick";
    }
}

// A unit in two overlapping rains of a kind is hit by one of them an interval, and its mark keeps
// the larger amount; a unit outside the area is not hit.
TEST_F(DemoTargetedSpells, AUnitInTwoRainsOfAKindTakesTheDamageOfOneAnInterval) {
    Unit* const caster = MakeUnit(0, "Kpal", 0, -900);
    Unit* const inside = MakeUnit(1, "kwar", 40, 0);
    Unit* const outside = MakeUnit(1, "kwar", 900, 0);
    ASSERT_TRUE(caster != nullptr && inside != nullptr && outside != nullptr);
    const Real life = inside->GetLife();
    ASSERT_NE(Rain(3, 4, 10.0f, caster), nullptr);
    ASSERT_NE(Rain(3, 4, 20.0f, caster), nullptr);
    Seconds(0.95f);
    const Real afterOne = inside->GetLife();
    EXPECT_LT(afterOne, life) << "the first tick hit";
    auto* const mark = dynamic_cast<BuffBHbz*>(FindAbility(*inside, BuffBHbz::kTypeCode));
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->areaValue.Value(), 20.0f) << "the larger amount";
    Seconds(1.0f);
    const Real afterTwo = inside->GetLife();
    EXPECT_LT(afterTwo, afterOne);
    // One rain's hit each interval: the second tick took what the first one did, give or take the
    // other rain's amount, never both.
    EXPECT_LT(afterOne - afterTwo, (life - afterOne) * 2.5f);
    EXPECT_EQ(outside->GetLife(), outside->GetLifeMaximum());
}

// Each rain spell holds its caster in the cast for its waves' time (the hailstorm's 3 of a second,
// the cinder rain's 2). Ending the cast after the second wave stops the waves: of the ticks, only
// those of the two waves begun still fall, and the rain goes after the last of them.
TEST_F(DemoTargetedSpells, ARainsCastLastsItsWavesAndEndingItEarlyKeepsOnlyTheBegunWavesTicks) {
    struct Case {
        const char* caster;
        TypeCode spell;
        Real backswing;
    };
    for (const Case& c :
         {Case{"Kcmd", AbilityAHbz::kTypeCode, 3.0f}, Case{"Kmar", AbilityANrf::kTypeCode, 2.0f}}) {
        Unit* const caster = MakeUnit(0, c.caster, 0, -300);
        ASSERT_NE(caster, nullptr) << c.caster;
        auto* const spell = dynamic_cast<AbilityAHbz*>(FindAbility(*caster, c.spell));
        ASSERT_NE(spell, nullptr) << c.caster;
        EXPECT_FLOAT_EQ(spell->castBackswing.Value(), c.backswing) << c.caster;
        RemoveAgent(caster);
        Slices(2);
    }

    Unit* const commander = MakeUnit(0, "Kcmd", 0, -300);
    ASSERT_NE(commander, nullptr);
    commander->mana.SetValue(commander->mana.GetMaximum());
    auto* const hail = SpellOf<AbilityAHbz>(*commander);
    ASSERT_NE(hail, nullptr);
    QueueUnitOrder(*commander, CreatePointOrder(AbilityAHbz::kOrderId, 0, midX_, midY_), true, true);
    WaveRain* rain = nullptr;
    for (int slice = 0; slice < 3 * kSlicesPerSecond && rain == nullptr; ++slice) {
        Slices(1);
        rain = dynamic_cast<WaveRain*>(ResolveHandle(hail->rainEffect.Handle()));
    }
    ASSERT_NE(rain, nullptr) << "the hail began";
    const ObjectHandle handle = rain->Handle();
    Seconds(1.2f);
    ASSERT_EQ(rain->wavesLeft, 1) << "the second wave fell";
    ASSERT_EQ(rain->ticksLeft, 2) << "the first tick fell";
    QueueUnitOrder(*commander, CreateOrder(order_ids::kStop, 0), true, true);
    Slices(2);
    EXPECT_EQ(rain->wavesLeft, 0);
    EXPECT_EQ(rain->ticksLeft, 1) << "the second wave's tick is still to fall";
    EXPECT_EQ(ResolveHandle(hail->rainEffect.Handle()), nullptr) << "the spell let go of its rain";
    Seconds(0.5f);
    EXPECT_EQ(ResolveHandle(handle), rain) << "there until that tick";
    Seconds(0.3f);
    EXPECT_EQ(ResolveHandle(handle), nullptr) << "gone after that tick";
}

// The chain's bolts carry 100, 85 and 72.25 with a reduction of 0.15, each to a unit not struck
// before; with one unit in reach the chain does not strike it twice.
TEST_F(DemoTargetedSpells, TheChainBoltsDamageFallsByItsReductionAndNoUnitIsStruckTwice) {
    struct Case {
        int units;
        std::vector<Real> damages;
    };
    const Case cases[] = {{3, {100.0f, 85.0f, 72.25f}}, {1, {100.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        Unit* const caster = MakeUnit(0, "Kpal", 0, -300);
        ASSERT_NE(caster, nullptr);
        auto* const chain = GiveSpell<AbilityAOcl>(*caster);
        ASSERT_NE(chain, nullptr);
        chain->targetFlags = 0x2 | 0x8000;
        chain->dataA[0].SetValue(100.0f);
        chain->dataB[0].SetValue(3.0f);
        chain->dataC[0].SetValue(0.15f);
        chain->area[0].SetValue(400.0f);
        std::vector<ObjectHandle> targets;
        for (int i = 0; i < c.units; ++i) targets.push_back(MakeUnit(1, "kfot", 150.0f * i, 0)->Handle());
        chain->targetHandle.Set(nullptr, 0);
        SetToLiveAgent(chain->targetHandle, UnitOf(targets[0]));
        chain->SpellEffect();
        Seconds(0.6f);
        ASSERT_EQ(chain->jumpCount, static_cast<std::int32_t>(c.damages.size()));
        for (std::size_t i = 0; i < c.damages.size(); ++i) {
            auto* const bolt = dynamic_cast<TimedObjectXOcl*>(ResolveHandle(chain->bolts[i].Handle()));
            ASSERT_NE(bolt, nullptr) << i;
            EXPECT_FLOAT_EQ(bolt->hitDamage.Value(), c.damages[i]) << i;
            EXPECT_EQ(chain->struck[i].Handle(), targets[i]) << "nearest first, each once";
        }
        Seconds(1.0f);
        EXPECT_LE(chain->blockCount, 0) << "the chain let go of the spell's block";
        for (const ObjectHandle target : targets) {
            if (Unit* const unit = UnitOf(target)) RemoveAgent(unit);
        }
        RemoveAgent(caster);
        Slices(2);
    }
}

// The weakening takes the integer part of each weapon's base damage x fraction + 0.5 off it (3
// of 10, 2 of 9, none of 1 at 0.25), once also after its second look a tenth of a second later,
// and gives it back at the end.
TEST_F(DemoTargetedSpells, TheWeakeningTakesItsShareOfEachWeaponsBaseDamageOnceAndGivesItBack) {
    struct Case {
        std::int32_t baseDamage;
        std::int32_t taken;
    };
    Unit* const caster = MakeUnit(0, "Kpal", 0, -300);
    ASSERT_NE(caster, nullptr);
    auto* const spell = GiveSpell<AbilityAcri>(*caster);
    ASSERT_NE(spell, nullptr);
    spell->dataA[0].SetValue(0.5f);
    spell->dataB[0].SetValue(0.5f);
    spell->dataC[0].SetValue(0.25f);
    spell->duration[0].SetValue(2.0f);
    for (const Case c : {Case{10, 3}, Case{9, 2}, Case{1, 0}, Case{2, 1}}) {
        SCOPED_TRACE(c.baseDamage);
        Unit* const target = MakeUnit(1, "kwar", 0, 0);
        ASSERT_NE(target, nullptr);
        auto* const attack = dynamic_cast<AttackAbility*>(UnitAttackAbility(*target));
        ASSERT_NE(attack, nullptr);
        attack->baseDamage[0] = c.baseDamage;
        const std::int32_t before = attack->AttackMinDamage(0);
        SetToLiveAgent(spell->targetHandle, target);
        spell->SpellEffect();
        EXPECT_EQ(attack->AttackMinDamage(0), before - c.taken);
        Seconds(0.2f);
        EXPECT_EQ(attack->AttackMinDamage(0), before - c.taken) << "the second look takes no more";
        SetToLiveAgent(spell->targetHandle, target);
        spell->SpellEffect();
        EXPECT_EQ(attack->AttackMinDamage(0), before - c.taken) << "a second cast only renews the time";
        Seconds(2.1f);
        EXPECT_EQ(FindAbility(*target, BuffBcri::kTypeCode), nullptr);
        EXPECT_EQ(attack->AttackMinDamage(0), before) << "given back";
        RemoveAgent(target);
        Slices(2);
    }
}

// While lifted, the target is out of play and only its spell-blocking and detection passives
// keep their counts; when the lift ends, every ability has the disable count it had before.
TEST_F(DemoTargetedSpells, AfterALiftEveryAbilityHasTheDisableCountItHadBefore) {
    Unit* const caster = MakeUnit(0, "Kpal", 0, -300);
    Unit* const target = MakeUnit(1, "kwar", 0, 0);
    ASSERT_TRUE(caster != nullptr && target != nullptr);
    for (const char* passive : {"Amim", "Adet"}) {
        Agent* const ability = CreateAgent(Code(passive));
        auto* const owned = dynamic_cast<Ability*>(ability);
        ASSERT_NE(owned, nullptr) << passive;
        owned->AttachAbilityToOwner(*target);
        AddAbility(*target, *owned);
    }
    auto* const lift = GiveSpell<AbilityAcyc>(*caster);
    ASSERT_NE(lift, nullptr);
    lift->duration[0].SetValue(2.0f);
    EXPECT_EQ(lift->CheckUnitTarget(*target), 0);

    struct Count {
        TypeCode code;
        std::int32_t disabled;
    };
    const auto counts = [&] {
        std::vector<Count> all;
        ForEachAbility(*target, [&](UnitOwnedAgent& agent, AbilityOperations& ability) {
            if (agent.GetTypeCode() != BuffBcyc::kTypeCode)
                all.push_back({ability.AbilityDataCode(), ability.AbilityDisableCount()});
            return true;
        });
        return all;
    };
    const std::vector<Count> before = counts();
    ASSERT_GE(before.size(), 4u);
    SetToLiveAgent(lift->targetHandle, target);
    lift->SpellEffect();
    ASSERT_NE(FindAbility(*target, BuffBcyc::kTypeCode), nullptr);
    EXPECT_EQ(lift->CheckUnitTarget(*target), AbilityAcyc::kStatusCannotLift) << "lifted already";
    EXPECT_GT(target->hideCount, 0u);
    const std::vector<Count> during = counts();
    ASSERT_EQ(during.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        const bool kept = before[i].code == Code("Amim") || before[i].code == Code("Adet");
        EXPECT_EQ(during[i].disabled, kept ? before[i].disabled : before[i].disabled + 1) << before[i].code;
    }
    Seconds(2.1f);
    EXPECT_EQ(FindAbility(*target, BuffBcyc::kTypeCode), nullptr);
    EXPECT_EQ(target->hideCount, 0u);
    const std::vector<Count> after = counts();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i].disabled, before[i].disabled) << before[i].code;
}

// A lift paused a second into its 2 seconds keeps its landing (half a second before its end) as
// it keeps its end: neither comes while it is paused, and both come as late as the pause lasted;
// its gust stands where the unit was struck until the landing.
TEST_F(DemoTargetedSpells, APausedLiftLandsAsLateAsThePauseLasted) {
    Unit* const caster = MakeUnit(0, "Kpal", 0, -300);
    Unit* const target = MakeUnit(1, "kwar", 0, 0);
    ASSERT_TRUE(caster != nullptr && target != nullptr);
    auto* const lift = GiveSpell<AbilityAcyc>(*caster);
    ASSERT_NE(lift, nullptr);
    lift->duration[0].SetValue(2.0f);
    SetToLiveAgent(lift->targetHandle, target);
    lift->SpellEffect();
    auto* const buff = dynamic_cast<BuffBcyc*>(FindAbility(*target, BuffBcyc::kTypeCode));
    ASSERT_NE(buff, nullptr);
    EXPECT_NEAR(buff->landingTimer.GetRemaining(), 1.5f, 0.03f);
    // The gust stands where the unit was struck until it lands.
    const auto* const gust = dynamic_cast<const PointEffect*>(buff->groundEffect.Get());
    ASSERT_NE(gust, nullptr);
    EXPECT_NEAR(gust->point.x, target->GetPositionRef()->GetPosition().x, 0.01f);
    EXPECT_NEAR(gust->point.y, target->GetPositionRef()->GetPosition().y, 0.01f);
    // Its own model is hidden; the lifted body stands there in its place until the lift ends.
    const auto* const body = dynamic_cast<const PointEffect*>(buff->bodyEffect.Get());
    ASSERT_NE(body, nullptr);
    const ObjectHandle bodyHandle = body->Handle();
    EXPECT_NEAR(body->point.x, gust->point.x, 0.01f);
    EXPECT_NEAR(body->point.y, gust->point.y, 0.01f);
    Seconds(1.0f);
    buff->PauseAbility(1);
    EXPECT_FALSE(buff->landingTimer.IsScheduled());
    EXPECT_NEAR(buff->landingRemainder.Value(), 0.5f, 0.03f);
    Seconds(3.0f);
    ASSERT_EQ(FindAbility(*target, BuffBcyc::kTypeCode), buff) << "a paused lift does not end";
    EXPECT_FALSE(buff->landingTimer.IsScheduled());
    buff->ResumeAbility(1);
    EXPECT_NEAR(buff->landingTimer.GetRemaining(), 0.5f, 0.03f);
    EXPECT_EQ(buff->landingRemainder.Value(), 0.0f);
    Seconds(0.6f);
    EXPECT_FALSE(buff->landingTimer.IsScheduled()) << "landed";
    EXPECT_EQ(buff->groundEffect.Get(), nullptr) << "the gust is gone with the landing";
    ASSERT_EQ(FindAbility(*target, BuffBcyc::kTypeCode), buff);
    EXPECT_NE(ResolveHandle(bodyHandle), nullptr) << "the body stays after the landing";
    Seconds(0.5f);
    EXPECT_EQ(FindAbility(*target, BuffBcyc::kTypeCode), nullptr);
    Seconds(3.0f);
    EXPECT_EQ(ResolveHandle(bodyHandle), nullptr) << "the body goes with the lift";

    // Paused after its landing, it does not land again when resumed.
    SetToLiveAgent(lift->targetHandle, target);
    lift->SpellEffect();
    auto* const again = dynamic_cast<BuffBcyc*>(FindAbility(*target, BuffBcyc::kTypeCode));
    ASSERT_NE(again, nullptr);
    Seconds(1.7f);
    again->PauseAbility(1);
    again->ResumeAbility(1);
    EXPECT_FALSE(again->landingTimer.IsScheduled());
}

// Every structure's proximity alert draws its start from stream 21 when it is made: two made in
// the same step start at different times.
TEST_F(DemoTargetedSpells, AProximityAlertDrawsItsStartFromItsOwnStream) {
    const RandomStream before = GetGameRandom()->Stream(21);
    Unit* const first = MakeUnit(0, "kbar", 0, 600);
    Unit* const second = MakeUnit(0, "kbar", 400, 600);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    RandomStream expected = before;
    expected.Next();
    expected.Next();
    EXPECT_EQ(HashStreamState(GetGameRandom()->Stream(21)), HashStreamState(expected)) << "one draw each";
    for (const Unit* const structure : {first, second}) {
        auto* const alert = dynamic_cast<AbilityAalr*>(FindAbility(*structure, AbilityAalr::kTypeCode));
        ASSERT_NE(alert, nullptr);
        EXPECT_TRUE(alert->startTimer.IsScheduled());
    }
}

// The alert of a computer player's barracks hears a footman with a usable attack that walks into
// its circle, or that shows up inside it, and gives the barracks his empty hit, whose call for
// help marks it; one whose attack is disabled, an owner that is no computer player's or that
// refuses orders, and a footman who stops outside give none.
TEST_F(DemoTargetedSpells, AProximityAlertHearsOnlyAnArmedFoeInItsCircleForAComputersStructure) {
    struct Case {
        const char* what;
        std::uint32_t ownerFlags;
        bool attackDisabled;
        Real stopAt;   // where the footman's walk ends, from the barracks
        bool showsUp;  // hidden there from the start, then shown
        bool alerted;
    };
    const std::uint32_t computer = Unit::kFlagComputerControlled;
    const Case cases[] = {
        {"an armed footman walks in", computer, false, 600, false, true},
        {"he stops outside", computer, false, 1000, false, false},
        {"his attack is disabled", computer, true, 600, false, false},
        {"the barracks is no computer's", 0, false, 600, false, false},
        {"the barracks refuses orders", computer | Unit::kFlagRefusesOrders, false, 600, false, false},
        {"he shows up inside", computer, false, 600, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const barracks = MakeUnit(1, "kbar", 0, 700);
        ASSERT_NE(barracks, nullptr);
        barracks->unitFlags |= c.ownerFlags;
        // One that shows up stands where he is to be from the start, hidden before the watch starts.
        Unit* const footman = MakeUnit(0, "kfot", c.showsUp ? c.stopAt : 1400, 700);
        ASSERT_NE(footman, nullptr);
        if (c.attackDisabled) {
            auto* const attack = dynamic_cast<UnitOwnedAgent*>(UnitAttackAbility(*footman));
            ASSERT_NE(attack, nullptr);
            attack->AsAbility()->AbilityAddDisable(false, 1);
        }
        if (c.showsUp) IncUnitHideCounter(*footman, true);
        // The call's mark lasts a second: watched each slice.
        const auto calledWithin = [barracks](const int slices) {
            bool called = false;
            for (int slice = 0; slice < slices; ++slice) {
                Slices(1);
                called = called || (barracks->unitFlags & kUnitFlagCalledForHelp) != 0;
            }
            return called;
        };
        Seconds(1.0f);
        QueueUnitOrder(*footman, CreatePointOrder(0xD0012, 0, midX_ + c.stopAt, midY_ + 700), true, true);
        const bool calledOnTheWay = calledWithin(4 * kSlicesPerSecond);
        if (c.showsUp) {
            EXPECT_FALSE(calledOnTheWay) << "nothing while hidden";
            DecUnitHideCounter(*footman, true);
            EXPECT_EQ(calledWithin(4), c.alerted);
        } else {
            EXPECT_EQ(calledOnTheWay, c.alerted);
        }
        EXPECT_EQ(barracks->GetLife(), barracks->GetLifeMaximum()) << "only the alert told of him";
        RemoveAgent(footman);
        RemoveAgent(barracks);
        Slices(2);
    }
}

// Saved while a rain falls on a unit, a fresh game loads it and plays on as the game that went on.
TEST_F(DemoTargetedSpells, AGameSavedWhileARainFallsGoesOnBitForBitAfterALoad) {
    Unit* const caster = MakeUnit(0, "Kpal", 0, -900);
    ASSERT_NE(caster, nullptr);
    ASSERT_NE(MakeUnit(1, "kwar", 40, 0), nullptr);
    ASSERT_NE(Rain(5, 8, 15.0f, caster), nullptr);
    Seconds(1.5f);
    const testing::SavedGame saved = testing::SaveRunningGame();
    std::vector<std::uint32_t> expected;
    for (int slice = 0; slice < 6 * kSlicesPerSecond; ++slice) {
        StepSimulation(kSlice);
        if (slice % 20 == 0) expected.push_back(testing::GameAndObjectsDigest());
    }
    RemoveGameHooks();
    testing::LoadIntoFreshGame(saved, map_);
    InstallGameHooks();
    std::vector<std::uint32_t> loaded;
    for (int slice = 0; slice < 6 * kSlicesPerSecond; ++slice) {
        StepSimulation(kSlice);
        if (slice % 20 == 0) loaded.push_back(testing::GameAndObjectsDigest());
    }
    EXPECT_EQ(loaded, expected);
}

// The demo binding names the wolf: any other type, and any type when the level names none, is
// refused with 170.
TEST_F(DemoTargetedSpells, TheBindingTakesOnlyTheTypeItsLevelNames) {
    Unit* const marshal = MakeUnit(0, "Kmar", 0, -300);
    ASSERT_NE(marshal, nullptr);
    auto* const binding = SpellOf<AbilityANsl>(*marshal);
    ASSERT_NE(binding, nullptr) << "the Marshal carries the binding";
    EXPECT_EQ(binding->targetTypeCode, Code("nwlf")) << "read from the row's text";
    struct Case {
        const char* type;
        std::uint32_t named;
        std::int32_t status;
    };
    const Case cases[] = {
        {"nwlf", Code("nwlf"), 0},
        {"kwar", Code("nwlf"), AbilityANsl::kStatusWrongType},
        {"nwlf", 0, AbilityANsl::kStatusWrongType},
    };
    for (const Case& c : cases) {
        Unit* const target = MakeUnit(1, c.type, 0, 0);
        ASSERT_NE(target, nullptr) << c.type;
        binding->targetTypeCode = c.named;
        EXPECT_EQ(binding->CheckUnitTarget(*target), c.status) << c.type << " against " << c.named;
        RemoveAgent(target);
    }
}

// Held for its time, the unit is out of play; at the end it comes back for the caster's player,
// for player 13 when the caster died meanwhile, and for its own when it refuses orders.
TEST_F(DemoTargetedSpells, AHeldUnitComesBackToTheCapturersPlayerWhenTheHoldEnds) {
    struct Case {
        const char* name;
        bool casterDies;
        bool refusesOrders;
        std::int32_t owner;
    };
    const Case cases[] = {
        {"the caster takes it", false, false, 0},
        {"the caster is gone", true, false, BuffBNsl::kOwnerlessPlayer},
        {"it refuses orders", false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Unit* const marshal = MakeUnit(0, "Kmar", 0, -300);
        Unit* const wolf = MakeUnit(1, "nwlf", 0, 0);
        ASSERT_TRUE(marshal != nullptr && wolf != nullptr);
        const ObjectHandle handle = wolf->Handle();
        auto* const binding = SpellOf<AbilityANsl>(*marshal);
        ASSERT_NE(binding, nullptr);
        if (c.refusesOrders) wolf->unitFlags |= 0x100u;
        Apply(*binding, *wolf);
        ASSERT_NE(FindAbility(*wolf, BuffBNsl::kTypeCode), nullptr);
        EXPECT_GT(wolf->hideCount, 0u) << "out of play while held";
        if (c.casterDies) RemoveAgent(marshal);
        Seconds(2.0f);
        EXPECT_EQ(UnitOf(handle)->OwnerPlayerIndex(), 1) << "still its own while held";
        Seconds(1.5f);
        Unit* const back = UnitOf(handle);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(FindAbility(*back, BuffBNsl::kTypeCode), nullptr);
        EXPECT_EQ(back->hideCount, 0u) << "back in play";
        EXPECT_EQ(back->OwnerPlayerIndex(), c.owner);
        back->unitFlags &= ~0x100u;
        RemoveAgent(back);
        if (!c.casterDies) RemoveAgent(marshal);
        Seconds(0.1f);
    }
}

// A second cast on a held unit renews the hold: one buff, and the unit stays out the whole new
// time.
TEST_F(DemoTargetedSpells, ASecondCastRenewsTheHoldWithoutASecondBuff) {
    Unit* const marshal = MakeUnit(0, "Kmar", 0, -300);
    Unit* const wolf = MakeUnit(1, "nwlf", 0, 0);
    ASSERT_TRUE(marshal != nullptr && wolf != nullptr);
    auto* const binding = SpellOf<AbilityANsl>(*marshal);
    ASSERT_NE(binding, nullptr);
    Apply(*binding, *wolf);
    Seconds(2.0f);
    Apply(*binding, *wolf);
    std::int32_t holds = 0;
    ForEachAbility(*wolf, [&](UnitOwnedAgent& agent, AbilityOperations&) {
        if (agent.GetTypeCode() == BuffBNsl::kTypeCode) ++holds;
        return true;
    });
    EXPECT_EQ(holds, 1);
    EXPECT_EQ(wolf->hideCount, 1u) << "hidden once";
    Seconds(2.0f);
    EXPECT_NE(FindAbility(*wolf, BuffBNsl::kTypeCode), nullptr)
        << "renewed to 3 seconds from the second cast";
    Seconds(1.5f);
    EXPECT_EQ(FindAbility(*wolf, BuffBNsl::kTypeCode), nullptr);
    EXPECT_EQ(wolf->OwnerPlayerIndex(), 0);
}

// The updraft lifts a walker, not a flyer (85), nor one lifted already (13).
TEST_F(DemoTargetedSpells, TheUpdraftRefusesAFlyerWith85) {
    Unit* const marshal = MakeUnit(0, "Kmar", 0, -300);
    ASSERT_NE(marshal, nullptr);
    auto* const lift = SpellOf<AbilityAcyc>(*marshal);
    ASSERT_NE(lift, nullptr) << "the Marshal carries the updraft";
    Unit* const walker = MakeUnit(1, "kwar", 0, 0);
    Unit* const flyer = MakeUnit(1, "nspd", 200, 0);
    ASSERT_TRUE(walker != nullptr && flyer != nullptr);
    EXPECT_EQ(lift->CheckUnitTarget(*walker), 0);
    EXPECT_EQ(lift->CheckUnitTarget(*flyer), AbilityAcyc::kStatusFlying);
    Apply(*lift, *walker);
    EXPECT_EQ(lift->CheckUnitTarget(*walker), AbilityAcyc::kStatusCannotLift);
}

}  // namespace
}  // namespace tessera
