// The chooser of the three support casts on a small world: the heal comes before the roar, the
// roar before the other form, each only when ready and wanted.

#include "sim/abilities/autouse/support_casts.h"

#include <gtest/gtest.h>

#include "object/object_creation.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/abilities/ability_abrf_caster_form_change.h"
#include "sim/abilities/classes/abilities/ability_arej_heal_over_time.h"
#include "sim/abilities/classes/abilities/ability_aroa_damage_roar.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

constexpr TypeCode kFormCaster = CodeFromString("edoc");
// The abilities are given these values by hand, so the numbers in the tables are to be read
// against them: a target must miss 250 life before the heal is wanted for its amount alone.
constexpr Real kHealAmount = 250;
constexpr Real kRoarRadius = 300;

// Builds the scene around one caster at a time. Caster must be called first, because it sets the
// centre from which the friends, the target, the enemy and the other caster are placed; it also
// points heal and roar at the newest caster's abilities. The bodies all belong to player 0, the
// enemy included, which still counts as a fight since only targets of owner 12 and above are ruled
// out.
struct SupportCastTest : testing::AbilityWorldTest {
    Unit* Body(const Vector2 at, const Real life, const Real maxLife, const Real mana = 100) {
        Unit* const unit = PlacedUnit(at, 0);
        EXPECT_TRUE(unit->life.Create(unit, life, 0.0f, 0.0f, maxLife));
        EXPECT_TRUE(unit->mana.Create(unit, mana, 0.0f, 0.0f, 1000.0f));
        return unit;
    }
    template <typename Class>
    static Class& Give(Unit& unit) {
        auto* const ability = dynamic_cast<Class*>(CreateAgent(Class::kTypeCode));
        EXPECT_NE(ability, nullptr);
        ability->SetOwnerUnit(&unit, nullptr);
        AddAbility(unit, *ability);
        return *ability;
    }
    // A caster of the form caster type with all three abilities; each case has a place of its own,
    // out of reach of the others'.
    Unit& Caster(const int place) {
        // Places lie 400 apart, while the roar and the form search 300 around the caster. The
        // friend at offset (0, 50) of place 0 stands at y 250, still 350 from the centre of place
        // 1 at y 600.
        centre = {1000, 200 + 400 * static_cast<Real>(place)};
        Unit* const caster = Body(centre, 300, 300);
        caster->typeRecord = kFormCaster;
        heal = &Give<AbilityArej>(*caster);
        heal->dataA[0].SetValue(kHealAmount);
        roar = &Give<AbilityAroa>(*caster);
        roar->area[0].SetValue(kRoarRadius);
        Give<AbilityAbrf>(*caster);
        return *caster;
    }
    // The nth friend near the caster, which attacks the enemy.
    void FightingFriend(const int n, Unit& enemy) {
        // There are three offsets, so n must be 0, 1 or 2. All lie within 50 of the caster, well
        // inside the roar's radius.
        const Vector2 offsets[] = {{50, 0}, {-50, 0}, {0, 50}};
        Unit* const unit = Body(Near(offsets[n]), 300, 300);
        auto* const attack = static_cast<AttackAbility*>(CreateAgent(AttackAbility::kTypeCode));
        attack->SetOwnerUnit(unit, nullptr);
        AddAbility(*unit, *attack);
        SetToLiveAgent(unit->attackAbility, attack);
        // The target is set directly on the attack ability, so the friend counts as fighting
        // without an attack order or any game time passing.
        SetToLiveAgent(attack->attackTarget, &enemy);
    }
    // Another caster of the same type with the mana given, 200 from the caster.
    void OtherCaster(const Real mana) { Body(Near({-200, 0}), 300, 300, mana)->typeRecord = kFormCaster; }
    // Stands within both search radii but has no attack and is not of the caster type, so it adds
    // nothing to the roar's count or the form's search.
    Unit* Target(const Real life, const Real maxLife) { return Body(Near({100, 0}), life, maxLife); }
    Unit* Enemy() { return Body(Near({800, 0}), 300, 300); }
    Vector2 Near(const Vector2 offset) const { return {centre.x + offset.x, centre.y + offset.y}; }

    Vector2 centre{};

    AbilityArej* heal = nullptr;
    AbilityAroa* roar = nullptr;
};

TEST_F(SupportCastTest, TheHealComesFirstForAFriendThatNeedsIt) {
    struct Case {
        const char* what;
        Real life;
        Real maxLife;
        bool needsHeal;
    };
    // With a heal of 250, the first friend misses exactly 250 and the second only 50. The others
    // miss 200, 199 and 199, too little for the amount, so they test the rule for low friends at
    // its edges of 200 life and 400 maximum.
    const Case cases[] = {
        {"missing as much as the heal gives", 250, 500, true},
        {"missing less than the heal gives", 450, 500, false},
        {"at 200 of a middling 400, missing less", 200, 400, true},
        {"at 201 of 400 it is not low enough", 201, 400, false},
        {"at 200 of 399 it is too small", 200, 399, false},
    };
    int place = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit& caster = Caster(place++);
        Unit* const target = Target(c.life, c.maxLife);
        // The roar would do too: three friends are fighting.
        Unit* const enemy = Enemy();
        for (int n = 0; n < 3; ++n) FightingFriend(n, *enemy);
        // As the roar is wanted in every row, a refused heal must give the roar rather than no
        // cast, which shows that the chooser moves on.
        EXPECT_EQ(ChooseSupportCast(caster, *target),
                  c.needsHeal ? SupportCast::kRejuvenate : SupportCast::kRoar);
    }
}

TEST_F(SupportCastTest, TheRoarWaitsForThreeFightingFriendsAndTheFormForARicherCaster) {
    struct Case {
        const char* what;
        int fightingFriends;
        Real otherCasterMana;  // 0: none near
        SupportCast answer;
    };
    // The casters have 100 mana, so another with 100 is rich enough and one with 99 is not. Two
    // fighting friends fall one short of the roar, which lets the form be chosen.
    const Case cases[] = {
        {"three fighting friends", 3, 0, SupportCast::kRoar},
        {"two fighting friends and no other caster", 2, 0, SupportCast::kNone},
        {"two fighting friends and a caster as rich", 2, 100, SupportCast::kCasterForm},
        {"a richer caster", 0, 150, SupportCast::kCasterForm},
        {"a poorer caster", 0, 99, SupportCast::kNone},
    };
    int place = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit& caster = Caster(place++);
        // At full life the target never wants the heal, so only the roar and the form are in
        // question.
        Unit* const target = Target(300, 300);
        Unit* const enemy = Enemy();
        for (int n = 0; n < c.fightingFriends; ++n) FightingFriend(n, *enemy);
        if (c.otherCasterMana > 0) OtherCaster(c.otherCasterMana);
        EXPECT_EQ(ChooseSupportCast(caster, *target), c.answer);
    }
}

TEST_F(SupportCastTest, ASpellThatCannotBeCastNowIsPassedOver) {
    Unit& caster = Caster(0);
    // Missing 400 life, the target wants the heal throughout. Nobody is fighting, so the roar is
    // out, and the other caster's 500 mana makes the form the answer whenever the heal drops out.
    Unit* const target = Target(100, 500);
    OtherCaster(500);
    heal->AbilityAddBlock();
    EXPECT_EQ(ChooseSupportCast(caster, *target), SupportCast::kCasterForm) << "a blocked heal";
    heal->AbilityRemoveBlock();
    // Lifting the block brings the heal back, so the block alone was what kept it from being
    // chosen.
    EXPECT_EQ(ChooseSupportCast(caster, *target), SupportCast::kRejuvenate);
    // A heal the caster cannot pay for.
    heal->cost[0] = 500;
    // The caster has 100 mana against a cost of 500, so the heal counts as not ready.
    EXPECT_EQ(ChooseSupportCast(caster, *target), SupportCast::kCasterForm);
}

}  // namespace
}  // namespace tessera
