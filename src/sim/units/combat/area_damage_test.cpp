/*
 * Drives real blasts at units placed around a point and checks what reached them. The targets
 * carry a test ability that copies each hit into one shared list, and a test then reads that list
 * by name, amount or order. The list grows across blasts, so a test that fires more than once
 * clears it in between, unless it wants the sum. Abilities that pose as other classes are
 * remembered by handle and must leave before the base fixture tears the world down.
 */
#include "sim/units/combat/area_damage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/vision_grid_marker.h"
#include "object/shape_list.h"
#include "sim/units/abilities/unit_ability_port.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/combat/delayed_damage.h"
#include "sim/units/combat/unit_detonation.h"
#include "sim/units/orders/order_test_support.h"
#include "sim/units/search/search_test_fixture.h"
#include "sim/units/sight/unit_visibility.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/widgets/destructable.h"

namespace tessera {
namespace {

using testing::Names;
using testing::TestAbility;

// A copy of the fields, because the recorder sees the DamageInfo only by reference while the hit
// is under way. The source is kept for pointer comparison only.
struct Hit {
    std::string name;
    Real amount;
    std::uint32_t flags;
    std::uint32_t kind;
    std::int32_t attackType;
    const Agent* source;
};

// Test bodies mix recording targets with plain spawned units; a plain one can be hit too but
// leaves no trace in the list, which is how sources and bombs stay out of the expected names.
class AreaDamageTest : public testing::SearchTest {
  protected:
    void SetUp() override {
        SearchTest::SetUp();
        // Targets must be targeted as something: walkers as ground, the building as a structure.
        WriteTable(object_data_names::kFieldIndexFiles[1], {{"unitId", "isBuilding", "targetedAs"},
                                                            {"hpea", "0", "ground"},
                                                            {"hbar", "1", "structure"},
                                                            {"ulst", "0", "air"}});
        // Comes after the table is written, so that types are looked up from the new rows and not
        // from what an earlier test left cached.
        ClearUnitTypeCache();
        testing::RegisterTestAbilityClass();
        hits.clear();
    }
    void TearDown() override {
        UnitAbilityPort::TakeBack();
        for (const auto& [unit, handle] : posing) {
            // A test may have removed the ability itself. Its handle then resolves to null, the
            // cast of null gives null, and the unit is not touched.
            if (auto* const ability = dynamic_cast<UnitOwnedAgent*>(ResolveHandle(handle)))
                RemoveAbility(*unit, ability);
        }
        SearchTest::TearDown();
    }

    // A unit whose first damage pass records every hit that reaches it.
    Unit* Target(const std::string& name, std::int32_t player, Real x, Real y, Real radius = kRealZero) {
        Unit* const unit = Spawn(name, "hpea", player, x, y, radius);
        if (unit == nullptr) return nullptr;
        TestAbility* const recorder = testing::GiveTestAbility(*unit, name);
        recorder->damageTier = 1;
        // The name is captured by value: the lambda outlives this call, and the parameter is only
        // a reference. The info is left unchanged, so recording does not alter the hit.
        recorder->onDamage = [this, name](DamageInfo& info) {
            hits.push_back({name, info.amount, info.flags, info.kind, info.attackType, info.source});
        };
        return unit;
    }
    // A test ability posing as the class. It leaves through RemoveAbility, which makes it its own
    // class again, so that its own pool takes it back.
    TestAbility* Shield(Unit& unit, const char* classCode) {
        TestAbility* const ability = testing::GiveTestAbility(unit, classCode);
        ability->classCode = CodeFromString(classCode);
        posing.push_back({&unit, ability->Handle()});
        return ability;
    }
    std::vector<std::pair<Unit*, ObjectHandle>> posing;

    // Takes a unit the fixture made out of the world.
    void Drop(Agent* agent) {
        // The agent must be in the fixture's list, since erasing the end iterator is undefined. It
        // leaves the list before it is removed, so that no pointer to it stays there.
        made.erase(std::find(made.begin(), made.end(), agent));
        RemoveAgent(agent);
    }

    // One name per hit, in the order the hits arrived: a unit hit twice appears twice.
    Names HitNames() const {
        Names names;
        for (const Hit& hit : hits) names.push_back(hit.name);
        return names;
    }
    // The first recorded amount, or -1 for a target that was never hit. That keeps "not reached"
    // apart from the amount of 0 that a shielded unit records.
    Real AmountOf(const std::string& name) const {
        for (const Hit& hit : hits) {
            if (hit.name == name) return hit.amount;
        }
        return Real(-1);
    }

    std::vector<Hit> hits;
};

TEST_F(AreaDamageTest, TheSmallestBandThatReachesAWidgetDecides) {
    Target("near", 1, 80, 0);
    Target("middle", 1, 0, 250);
    Target("far", 1, -350, 0);
    // The wide band stands first, so taking the first band that reaches would give "near" 10. At
    // 80 it lies in both bands and must get 50 from the smaller; 250 lies only in the 300 band,
    // and 350 in neither.
    const DamageBand bands[] = {{300, 10}, {100, 50}};
    DamageArea(0, 0, bands, 2, 0, 0, 3, 0, nullptr, -1);
    EXPECT_EQ(HitNames(), (Names{"near", "middle"}));
    EXPECT_EQ(AmountOf("near"), Real(50));
    EXPECT_EQ(AmountOf("middle"), Real(10));
    for (const Hit& hit : hits) {
        EXPECT_EQ(hit.flags, kDamageFlagArea);
        EXPECT_EQ(hit.attackType, 3);
    }
}

TEST_F(AreaDamageTest, BandEdgeCases) {
    Target("at 90", 1, 90, 0);
    // The body's radius counts: this one reaches into the 100 band from 120 away.
    Target("wide at 120", 1, -120, 0, 32);
    // With its radius of 32 the second target's edge is 120 - 32 = 88 away. So the unsorted 50
    // band reaches neither target and 100 beats 200 for both, and a band of 95 reaches a body
    // whose centre is outside it. In the fifth-band row an amount of 9 would show that the extra
    // band had been read.
    const struct {
        const char* what;
        std::vector<DamageBand> bands;
        std::int32_t count;
        std::vector<Real> amounts;  // at 90, wide at 120; -1 not hit
    } cases[] = {
        {"equal radii: the first band", {{100, 7}, {100, 9}}, 2, {7, 7}},
        {"unsorted bands", {{50, 1}, {200, 4}, {100, 6}}, 3, {6, 6}},
        {"no bands", {{100, 7}}, 0, {-1, -1}},
        {"a fifth band is ignored", {{500, 1}, {500, 1}, {500, 1}, {500, 1}, {100, 9}}, 5, {1, 1}},
        {"a zero amount hits nothing", {{100, 0}}, 1, {-1, -1}},
        {"the body counts", {{95, 3}}, 1, {3, 3}},
    };
    for (const auto& c : cases) {
        hits.clear();
        DamageArea(0, 0, c.bands.data(), c.count, 0, 0, 0, 0, nullptr, -1);
        EXPECT_EQ(AmountOf("at 90"), c.amounts[0]) << c.what;
        EXPECT_EQ(AmountOf("wide at 120"), c.amounts[1]) << c.what;
    }
}

TEST_F(AreaDamageTest, ShieldedUnitsTakeAZeroProvocationRecordUnlessTheKindPiercesIt) {
    Unit* const warded = Target("warded", 1, 10, 0);
    Shield(*warded, "Amim");
    Unit* const lifted = Target("lifted", 1, 20, 0);
    Shield(*lifted, "Bcyc");
    Target("plain", 1, 30, 0);
    const DamageBand band{200, 40};
    // Kinds 16 and 32 get through the "Amim" ward but not through "Bcyc", which gives 0 in each
    // row. The plain unit is the control.
    const struct {
        std::uint32_t kind;
        Real warded, lifted, plain;
    } cases[] = {
        {0, 0, 0, 40},
        {kDamageKindAttack, 40, 0, 40},
        {kDamageKindUnblockable, 40, 0, 40},
    };
    for (const auto& c : cases) {
        hits.clear();
        DamageArea(0, 0, &band, 1, c.kind, 0, 0, 0, nullptr, -1);
        // Expecting 0 here also proves that a record arrived, as a unit passed over would answer
        // -1.
        EXPECT_EQ(AmountOf("warded"), c.warded) << c.kind;
        EXPECT_EQ(AmountOf("lifted"), c.lifted) << c.kind;
        EXPECT_EQ(AmountOf("plain"), c.plain) << c.kind;
        // Checked both ways: a zero amount carries the provocation flag, and a full hit must not.
        for (const Hit& hit : hits) {
            EXPECT_EQ((hit.flags & kDamageFlagProvocationOnly) != 0, hit.amount == Real(0)) << hit.name;
        }
    }
}

TEST_F(AreaDamageTest, EffectImmunityRules) {
    struct Case {
        const char* what;
        const char* classCode;
        std::int32_t disable;
        bool usable;
        bool active;
        bool immune;
    };
    // The "Bams" row is disabled and not usable yet still shields: for that buff, being there is
    // enough. "Amim" needs both to be in order, and "AOww" depends on its state query.
    const Case cases[] = {
        {"nothing", "Tabl", 0, true, false, false},
        {"usable ward", "Amim", 0, true, false, true},
        {"disabled ward", "Amim", 1, true, false, false},
        {"ward that is not usable", "Amim", 0, false, false, false},
        {"shield buff", "Bams", 1, false, false, true},
        {"idle active shield", "AOww", 0, true, false, false},
        {"active shield", "AOww", 0, true, true, true},
        {"first holy buff", "BHds", 0, true, false, true},
        {"second holy buff", "BHav", 0, true, false, true},
    };
    for (const Case& c : cases) {
        Unit* const unit = Spawn(c.what, "hpea", 0, 0, 0);
        TestAbility* const shield = Shield(*unit, c.classCode);
        shield->disable = c.disable;
        shield->usable = c.usable;
        shield->shieldActive = c.active;
        EXPECT_EQ(IsUnitImmuneToEffects(*unit), c.immune) << c.what;
        RemoveAbility(*unit, shield);
    }
    // A form-changing ability shields while the form it gives is no air type.
    Unit* const unit = Spawn("shifter", "hpea", 0, 0, 0);
    TestAbility* const form = Shield(*unit, "Astn");
    form->forms[0] = CodeFromString("hpea");
    form->forms[1] = CodeFromString("ulst");
    EXPECT_TRUE(IsUnitImmuneToEffects(*unit)) << "current type first, a walker";
    // Only the type record changes. It no longer equals the first form, so the second is looked
    // at, and that one is an air type.
    unit->typeRecord = CodeFromString("ulst");
    EXPECT_FALSE(IsUnitImmuneToEffects(*unit)) << "not the first type: the second, a flier";
    // The unit's own type record is still "ulst", yet the answer turns: the form entry decides,
    // not the type the unit has now.
    form->forms[1] = CodeFromString("hbar");
    EXPECT_TRUE(IsUnitImmuneToEffects(*unit));
    form->disable = 1;
    EXPECT_FALSE(IsUnitImmuneToEffects(*unit));
}

// A hit that kills or removes a widget the search has already offered must not disturb the walk:
// every target is hit in the search's order and one removed meanwhile is passed over.
TEST_F(AreaDamageTest, TargetsAreCollectedFirstAndHitInSearchOrder) {
    std::map<std::string, Unit*> units;
    // The right side of the assignment is evaluated before the map gains its entry, so the size
    // runs 0 to 3 and the units stand at 10, 20, 30 and 40.
    for (const char* name : {"first", "second", "third", "fourth"})
        units[name] = Target(name, 1, Real(10 * (units.size() + 1)), 0);
    // The search itself is asked for its order, so the test does not depend on how the search
    // walks. The assertion guards the fixed indices used below.
    const Names searched = Units({kSearchTouchingPoint, SearchReal(200), SearchReal(0), SearchReal(0)});
    ASSERT_EQ(searched.size(), 4u);
    const DamageBand band{200, 5};
    DamageArea(0, 0, &band, 1, 0, 0, 0, 0, nullptr, -1);
    EXPECT_EQ(HitNames(), searched);

    // Now the first one hit takes the third one out of the world.
    Unit* const remover = units[searched[0]];
    Unit* const removed = units[searched[2]];
    // Takes the head of the ability list to be the recorder, which holds while Target gives the
    // unit its only ability. The new callback replaces the recording one, so it has to add its own
    // entry.
    static_cast<TestAbility*>(ResolveHandle(remover->abilityList.Handle()))->onDamage = [&](DamageInfo&) {
        hits.push_back({searched[0], 0, 0, 0, 0, nullptr});
        Drop(removed);
    };
    hits.clear();
    DamageArea(0, 0, &band, 1, 0, 0, 0, 0, nullptr, -1);
    Names expected = searched;
    // Only the third name goes; the fourth must still be hit, in its old place.
    expected.erase(expected.begin() + 2);
    EXPECT_EQ(HitNames(), expected) << searched[2] << " is gone by its turn";
}

TEST_F(AreaDamageTest, AWidgetMaskSearchesEveryWidgetAndItemsLoseLife) {
    Target("unit", 1, 10, 0);
    auto* const item = static_cast<Item*>(Place("item", kItemCode, 40, 0));
    item->SetLifeMaximum(100);
    item->SetLife(100);
    const DamageBand band{100, 30};
    DamageArea(0, 0, &band, 1, 0, 0, 0, 0, nullptr, -1);
    EXPECT_EQ(item->GetLife(), Real(100)) << "a unit search finds no items";
    // 0x20 is one of the bits in kAreaDamageWidgetTargets, so this search also offers items. The
    // item drops from 100 to 70.
    DamageArea(0, 0, &band, 1, 0, 0, 0, 0x20 | 0x2, nullptr, -1);
    EXPECT_EQ(item->GetLife(), Real(70));
    // The list was not cleared between the blasts, so the unit appears once for each mask.
    EXPECT_EQ(HitNames(), (Names{"unit", "unit"}));
}

TEST_F(AreaDamageTest, DestructablesTakeTheHitThroughTheirHitHandling) {
    const auto make = [this](const char* name, Real x) {
        auto* const destructable = static_cast<Destructable*>(Place(name, kDestructableCode, x, 0));
        destructable->SetLifeMaximum(100);
        destructable->SetLife(100);
        return destructable;
    };
    Destructable* const open = make("open", 20);
    Destructable* const guarded = make("guarded", 40);
    // A destructable whose hit handling takes nothing loses nothing to a blast either.
    guarded->SetFlags(guarded->Flags() | kDestructableNoHitReaction);
    // Goes straight to the damage operation without a blast, so that its return value can be
    // checked against the life lost.
    DamageInfo hit;
    hit.amount = 30;
    EXPECT_EQ(DamageWidget(*open, hit), Real(30)) << "the life the hit took";
    EXPECT_EQ(open->GetLife(), Real(70));
    EXPECT_EQ(DamageWidget(*guarded, hit), Real(0));
    EXPECT_EQ(guarded->GetLife(), Real(100));
}

// The hall's edge is 200 - 16 = 184 from the centre, so by distance alone it would get 10 from the
// 250 band. The 60 can come only from the rule for a source standing at the centre inside the
// shape.
TEST_F(AreaDamageTest, ASourceAtTheCentreInsideABuildingsShapeGivesItTheLargestAmount) {
    Unit* const source = Spawn("source", "hpea", 0, 200, 200);
    Unit* const hall = Target("hall", 1, 400, 200, 16);
    auto shapes = std::make_unique<ShapeList>();
    const std::uint32_t layers[] = {2};
    shapes->Build(hall, {0, 0}, 1, layers, false);
    shapes->SetRect({160, 160, 240, 440});
    hall->SetShapeList(std::move(shapes));
    // If the shape did not cover the source, the first blast would be testing the rings instead.
    ASSERT_TRUE(UnitInsideWidgetShape(*source, *hall));
    const DamageBand bands[] = {{250, 10}, {100, 60}};
    DamageArea(200, 200, bands, 2, 0, 0, 0, 0, source, -1);
    EXPECT_EQ(AmountOf("hall"), Real(60)) << "its edge is in the outer ring only";
    hits.clear();
    // Half a unit aside the source still stands in the shape but no longer exactly at the centre.
    // The edge is 183.5 away, in the outer band only.
    DamageArea(Real(200.5f), 200, bands, 2, 0, 0, 0, 0, source, -1);
    EXPECT_EQ(AmountOf("hall"), Real(10)) << "the source off the centre: the rings decide";
}

struct HookCalls {
    std::vector<std::string> calls;
};
// A function static, because the recorder below is a local class with a const method: it can
// neither capture the test's variables nor change members of its own. The contents outlast a test,
// so they are cleared before use.
HookCalls& Calls() {
    static HookCalls calls;
    return calls;
}

TEST_F(AreaDamageTest, WithASourceThePlayersHitSeeItAndTheUnitsAroundHearOfIt) {
    RegisterRevealMarkerClass();
    Unit* const source = Spawn("source", "hpea", 0, 500, 500);
    Target("a", 2, 10, 0);
    Target("b", 2, 20, 0);
    Target("c", 5, 30, 0);
    struct AlertRecorder final : UnitAbilityHooks {
        void AlertUnitsAroundBlast(Unit&, const LastHitPerPlayer& last, Real x, Real y,
                                   Real radius) const override {
            // Slots that are not null are listed by index. "a" and "b" share player 2 and so give
            // one entry, not two.
            std::string text = "alert";
            for (std::size_t i = 0; i < last.size(); ++i) {
                if (last[i] != nullptr) text += " " + std::to_string(i);
            }
            Calls().calls.push_back(text + " at " + std::to_string(static_cast<int>(x)) + " " +
                                    std::to_string(static_cast<int>(y)) + " " +
                                    std::to_string(static_cast<int>(radius)));
        }
    } hooks;
    UnitAbilityPort::Install(hooks);
    Calls().calls.clear();
    // The alert is expected with radius 150, the larger of the two bands. The source, about 707
    // away, is not reached by its own blast.
    const DamageBand bands[] = {{100, 5}, {150, 1}};
    DamageArea(0, 0, bands, 2, 0, 0, 0, 0, nullptr, -1);
    EXPECT_TRUE(Calls().calls.empty()) << "no source, nobody told";
    hits.clear();
    DamageArea(0, 0, bands, 2, 0, 0, 0, 0, source, -1);
    EXPECT_EQ(Calls().calls, (std::vector<std::string>{"alert 2 5 at 0 0 150"}));
    for (const std::int32_t player : {2, 5}) EXPECT_TRUE(IsRevealedTo(*source, player)) << player;
    // Player 0 owns the source and had no unit hit; 1 and 3 were not hit either.
    for (const std::int32_t player : {0, 1, 3}) EXPECT_FALSE(IsRevealedTo(*source, player)) << player;
    ASSERT_EQ(hits.size(), 3u);
    for (const Hit& hit : hits) EXPECT_EQ(hit.source, source);
}

TEST_F(AreaDamageTest, LaterDamageWaitsForItsDelayAndForgetsASourceThatDied) {
    Target("target", 1, 50, 0);
    Unit* const source = Spawn("source", "hpea", 0, 900, 900);
    const DamageBand band{100, 25};
    DamageAreaLater(0, 0, 0, &band, 1, 0, 0, 0, 0, source, 3);
    EXPECT_EQ(HitNames(), Names{"target"}) << "no delay: at once";
    EXPECT_EQ(testing::LiveAgentsOf(DelayedAreaDamage::kTypeCode), 0u);

    hits.clear();
    // The delay of 1.5 falls between two clock steps of 1.0: nothing may happen at 1.0, and the
    // hit must have come by 2.0. Kind, flags and attack type differ from the defaults, so a value
    // lost while waiting would show.
    DamageAreaLater(Real(1.5f), 0, 0, &band, 1, 7, 2, 4, 0, source, 3);
    ASSERT_EQ(testing::LiveAgentsOf(DelayedAreaDamage::kTypeCode), 1u);
    AdvanceFirstClock(1.0f);
    EXPECT_TRUE(hits.empty());
    AdvanceFirstClock(1.0f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].amount, Real(25));
    EXPECT_EQ(hits[0].kind, 7u);
    EXPECT_EQ(hits[0].flags, 2u | kDamageFlagArea);
    EXPECT_EQ(hits[0].attackType, 4);
    EXPECT_EQ(hits[0].source, source);
    EXPECT_EQ(testing::LiveAgentsOf(DelayedAreaDamage::kTypeCode), 0u) << "it removes itself";

    hits.clear();
    DamageAreaLater(Real(0.5f), 0, 0, &band, 1, 0, 0, 0, 0, source, 3);
    // The source goes while the blast is pending. The damage must still arrive, with a null source
    // and not a pointer to the removed unit.
    Drop(source);
    AdvanceFirstClock(1.0f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].source, nullptr);
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

// The bomb has no recorder, so only its neighbours appear: 60 away takes the inner amount of 500,
// 150 away the outer 100.
TEST_F(AreaDamageTest, ADetonationDealsItsTwoBandsAroundTheUnit) {
    Unit* const bomb = Spawn("bomb", "hpea", 0, 0, 0);
    Target("close", 1, 60, 0);
    Target("further", 1, 0, 150);
    DetonateUnit(*bomb, true);
    EXPECT_EQ(HitNames(), (Names{"close", "further"}));
    EXPECT_EQ(AmountOf("close"), Real(500));
    EXPECT_EQ(AmountOf("further"), Real(100));
    ASSERT_FALSE(hits.empty());
    // 32 is kDamageKindUnblockable, so effect immunity would not reduce this blast to a
    // provocation record.
    EXPECT_EQ(hits[0].kind, 32u);
    EXPECT_EQ(hits[0].flags, 10u | kDamageFlagArea);
    EXPECT_EQ(hits[0].attackType, 1);
    EXPECT_EQ(hits[0].source, bomb);
}

}  // namespace
}  // namespace tessera
