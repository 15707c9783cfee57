/*
 * Picks and orders one of three support casts when a caster hears of an attack.
 * SupportCastHeardAttacker sends the ability to its rule by type code; the rule checks its own
 * conditions, starts the ability's timer and asks ChooseSupportCast, which weighs all three spells
 * of the caster in a fixed order. A rule gives its order only if the chooser names its own spell,
 * so a caster whose three abilities hear of the same attack does not order all of them. The timer
 * keeps a rule quiet until it has run out.
 */
#include "sim/abilities/autouse/support_casts.h"

#include <array>

#include "game/computer_players.h"
#include "game/game_random.h"
#include "object/type_registry.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/classes/abilities/ability_abrf_caster_form_change.h"
#include "sim/abilities/classes/abilities/ability_arej_heal_over_time.h"
#include "sim/abilities/classes/abilities/ability_aroa_damage_roar.h"
#include "sim/abilities/classes/abilities/move_partners.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_id.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/search/unit_search.h"

namespace tessera {
namespace {

constexpr TypeCode kRejuvenateBuff = CodeFromString("Brej");
constexpr TypeCode kRoarBuff = CodeFromString("Broa");
// The caster type whose casters take the other form together.
constexpr TypeCode kFormCasterType = CodeFromString("edoc");
// A hurt friend of middling size is healed once it is this low.
constexpr Real kLowFriendLife = 200;
constexpr Real kMiddleSizeLow = 400;
constexpr Real kMiddleSizeHigh = 600;
// The roar waits for this many fighting friends.
constexpr std::int32_t kFightingFriendsForRoar = 3;
constexpr Real kRicherCasterRadius = 300;
// A roar that costs mana is tried on this share of the hits only.
constexpr Real kCostlyRoarChance = 0.1f;
constexpr std::uint32_t kRoarRandomStream = 16;
// Owner indexes from here on are the neutral players, whose units are no fight worth a roar.
constexpr std::int32_t kFirstNeutralOwner = 12;
// The per-level slots the rules read: the heal's amount and the roar's radius.
constexpr std::int32_t kAmountSlot = 1;
constexpr std::int32_t kAreaSlot = 7;

// The ability of exactly this class on the unit, when it could be cast now with its cost paid.
template <typename Class>
Class* ReadySpell(const Unit& unit) {
    auto* const spell = dynamic_cast<Class*>(FindAbility(unit, Class::kTypeCode, false, false, true, true));
    // The cast alone would also let a derived class through, hence the comparison of type codes.
    if (spell == nullptr || spell->GetTypeCode() != Class::kTypeCode) return nullptr;
    // AbilityCanCastNow answers 0 when the cast is possible, so any other value is a refusal.
    if (spell->AbilityCanCastNow() != 0 || !spell->AbilityHasPool(true)) return nullptr;
    return spell;
}

bool Carries(const Unit& unit, const TypeCode buff) {
    return FindAbility(unit, buff, false, false, true, true) != nullptr;
}

// A target that already carries the buff is refused first. Otherwise either test is enough: with a
// heal of 250, a unit at 700 of 1000 misses 300 and qualifies, and one at 200 of 420 misses only
// 220 but qualifies as low and middling. Both size limits are inclusive.
bool WantsRejuvenation(const Unit& target, const Ability& heal) {
    if (Carries(target, kRejuvenateBuff)) return false;
    const Real life = target.GetLife();
    const Real maximum = target.GetLifeMaximum();
    const bool lowAndMiddling =
        life <= kLowFriendLife && kMiddleSizeLow <= maximum && maximum <= kMiddleSizeHigh;
    return lowAndMiddling || maximum - life >= heal.LevelValue(kAmountSlot);
}

// The units of the caster's owner touching the circle around the caster.
template <std::size_t N = 7>
std::array<SearchWord, N> OwnUnitsAround(const Unit& caster, const Real radius) {
    // Each option word is followed by its arguments: the radius and the point for the first, the
    // owner for the second. The end word must stay last, and the seven words fill N exactly, so a
    // further option needs a larger N.
    const Vector3 at = caster.position.GetPosition();
    return {kSearchTouchingPoint, SearchReal(radius),           SearchReal(at.x),   SearchReal(at.y),
            kSearchRelationE,     SearchInt(caster.ownerIndex), kSearchEndOfOptions};
}

struct FightingFriends {
    std::int32_t count = 0;
};

// Search callback: 1 goes on to the next unit, 0 ends the search. A unit that already has the
// roar's buff does not count, nor does one whose target is missing, is no unit or belongs to a
// neutral player. The third match brings the count to 3 and stops the search, so the count never
// tells how many more there are.
std::int32_t CountFightingFriend(Unit& unit, void* context) {
    auto& friends = *static_cast<FightingFriends*>(context);
    if (Carries(unit, kRoarBuff)) return 1;
    const auto* const target = dynamic_cast<const Unit*>(GetMovePartners().AttackTarget(unit, false));
    if (target == nullptr || target->ownerIndex >= kFirstNeutralOwner) return 1;
    ++friends.count;
    return friends.count < kFightingFriendsForRoar ? 1 : 0;
}

struct RicherCaster {
    const Unit* caster = nullptr;
    bool found = false;
};

std::int32_t FindRicherCaster(Unit& unit, void* context) {
    auto& search = *static_cast<RicherCaster*>(context);
    // The caster itself must be left out, since its mana is never less than its own and it would
    // always match.
    if (&unit == search.caster || static_cast<TypeCode>(unit.typeRecord) != kFormCasterType) return 1;
    // Equal mana is enough: beside a caster with 100, another with 100 matches and one with 99
    // does not.
    if (unit.mana.GetValue() < search.caster->mana.GetValue()) return 1;
    search.found = true;
    return 0;
}

bool RoarHelps(const Unit& caster, const AbilityAroa& roar) {
    FightingFriends friends;
    FindUnits(&CountFightingFriend, &friends, OwnUnitsAround(caster, roar.LevelValue(kAreaSlot)));
    return friends.count >= kFightingFriendsForRoar;
}

bool RicherCasterNear(const Unit& caster) {
    RicherCaster search{.caster = &caster};
    FindUnits(&FindRicherCaster, &search, OwnUnitsAround(caster, kRicherCasterRadius));
    return search.found;
}

bool GeneralTimerIdle(const Ability& ability) {
    return ability.abilityTimer.GetRemaining() == kRealZero;
}

// The cast without a target goes to the head of the owner's queue.
void QueueCast(Unit& owner, const std::uint32_t orderId) {
    QueueUnitOrder(owner, CreateOrder(orderId, owner.ownerIndex), true, true);
}

void RejuvenateRule(AbilityArej& heal, Unit& owner, Unit& victim) {
    // The spell found on the owner must be this very ability, so that the order given below
    // belongs to the ability whose timer was checked.
    if (!GeneralTimerIdle(heal) || ReadySpell<AbilityArej>(owner) != &heal) return;
    if (!UnitOwnerHasRelationB(owner, victim) || heal.AbilityCheckTarget(&victim) != 0) return;
    // The timer starts before the choice, so an attack that leads to no cast also holds this rule
    // back for a while and spares the chooser's searches.
    heal.StartAbilityTimer();
    if (ChooseSupportCast(owner, victim) == SupportCast::kRejuvenate)
        GetComputerPlayers().QueueAbilityOrder(owner, heal.GetCastOrderId(), victim);
}

void RoarRule(AbilityAroa& roar, Unit& owner, Unit& attacker, Unit& victim) {
    if (!GeneralTimerIdle(roar) || ReadySpell<AbilityAroa>(owner) != &roar) return;
    // The random number is drawn only for a roar with a cost, and only after the timer and
    // readiness checks. Moving this line changes how many numbers are taken from the stream.
    if (roar.LevelCost() != 0 && RandomFloatInRange(kRoarRandomStream) > kCostlyRoarChance) return;
    if (!IsUnitEnemyOf(owner, attacker) || !UnitOwnerHasRelationB(owner, victim)) return;
    // An attacker with less than 200 life is not worth a roar, one with exactly 200 is. The limit
    // is shared with the heal's rule for low friends, so changing it moves both.
    if (attacker.GetLife() < kLowFriendLife) return;
    roar.StartAbilityTimer();
    if (ChooseSupportCast(owner, victim) != SupportCast::kRoar) return;
    QueueCast(owner, roar.GetCastOrderId());
    IssueUnitOrderNow(owner, CreateOrder(order_ids::kUnitOwnOrderA, owner.ownerIndex));
}

void CasterFormRule(AbilityAbrf& form, Unit& owner, Unit& attacker, Unit& victim) {
    if (!IsUnitEnemyOf(owner, attacker) || !UnitOwnerHasRelationC(owner, victim.ownerIndex)) return;
    // A caster already in the second form has nothing to gain, and leaves here before its timer is
    // started.
    if (!GeneralTimerIdle(form) || static_cast<TypeCode>(owner.typeRecord) == form.formB) return;
    if (ReadySpell<AbilityAbrf>(owner) != &form) return;
    form.StartAbilityTimer();
    if (ChooseSupportCast(owner, victim) == SupportCast::kCasterForm) QueueCast(owner, form.GetCastOrderId());
}

}  // namespace

// The first spell that is both ready and wanted wins, and the searches for the later ones are then
// not run. The target matters to the heal alone; the roar and the form look at the units around
// the caster.
SupportCast ChooseSupportCast(Unit& caster, Unit& target) {
    if (const AbilityArej* const heal = ReadySpell<AbilityArej>(caster);
        heal != nullptr && WantsRejuvenation(target, *heal))
        return SupportCast::kRejuvenate;
    if (const AbilityAroa* const roar = ReadySpell<AbilityAroa>(caster);
        roar != nullptr && RoarHelps(caster, *roar))
        return SupportCast::kRoar;
    if (ReadySpell<AbilityAbrf>(caster) != nullptr && RicherCasterNear(caster))
        return SupportCast::kCasterForm;
    return SupportCast::kNone;
}

// The answer says whether the ability belongs to these rules, not whether anything was cast: a
// roar heard without an attacker does nothing and still gives true. The heal does not need the
// attacker at all. The type codes must be compared before the static casts, which check nothing
// themselves.
bool SupportCastHeardAttacker(Ability& ability, Unit& owner, Unit* const attacker, Unit& victim) {
    const TypeCode code = ability.GetTypeCode();
    if (code == AbilityArej::kTypeCode) {
        RejuvenateRule(static_cast<AbilityArej&>(ability), owner, victim);
    } else if (code == AbilityAroa::kTypeCode) {
        if (attacker != nullptr) RoarRule(static_cast<AbilityAroa&>(ability), owner, *attacker, victim);
    } else if (code == AbilityAbrf::kTypeCode) {
        if (attacker != nullptr) CasterFormRule(static_cast<AbilityAbrf&>(ability), owner, *attacker, victim);
    } else {
        return false;
    }
    return true;
}

}  // namespace tessera
