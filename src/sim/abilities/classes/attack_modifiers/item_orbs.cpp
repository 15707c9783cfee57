/*
 * Checks, strike by strike, whether an orb takes its carrier's attack, then carries the attack out
 * with the orb's own effect. CheckOrb runs first and leaves its verdict in kFlagTaken;
 * TakeOverLaunch uses that mark up and sends the attack to OrbHit for a direct blow or to
 * OrbLaunch for a shot. The subclasses fill in these two hooks, and their launches share ShotAt
 * for the weapon's shot and FlyInPlace for sending the finished missile. A false from the launch
 * path leaves the weapon's own launch in force.
 */
#include "sim/abilities/classes/attack_modifiers/item_orbs.h"

#include "object/classes/class_binding.h"
#include "object/moving_point_ref.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/attack_missiles.h"
#include "sim/abilities/classes/debuffs/buff_bfro_bfre_frost.h"
#include "sim/abilities/classes/debuffs/frost_slow.h"
#include "sim/abilities/classes/missiles/missile_mfir_fire_splash.h"
#include "sim/abilities/classes/missiles/missile_mfre_stopping_buff.h"
#include "sim/abilities/classes/missiles/missile_mfro_frost_slow.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/area_damage.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/search/target_classification.h"

namespace tessera {

namespace {

// LevelValue slots: OrbTimeFor reads 5, or 6 for a hero, and the splash takes its radius from 7.
constexpr std::int32_t kDurationSlot = 5;
constexpr std::int32_t kHeroDurationSlot = 6;
constexpr std::int32_t kAreaSlot = 7;

// CheckOrb leaves such an owner's attack unmarked. The hooks test the bit again at launch, since
// it may have been set after the check.
bool Locked(const Unit& unit) {
    return (unit.unitFlags & kUnitFlagSecondRecord) != 0;
}

// Flies the missile the caller made in the weapon's place, with the orb's art when it has one.
bool FlyInPlace(TargetMissile& missile, Unit& owner, const AttackShot& shot, const DamageInfo& hit,
                const char* art) {
    // A null or empty art string leaves record.model untouched.
    LaunchAttackMissileAs(missile, owner, shot, hit, [art](MissileLaunchRecord& record) {
        if (art != nullptr && art[0] != '\0') record.model = art;
    });
    return true;
}

}  // namespace

// The old mark goes first, so an attack refused by a later test can't inherit the mark of the one
// before it. A target that is a widget but not a unit skips the dispatch and is judged by the
// target flags alone.
bool AbilityAIDB::CheckOrb(Agent* const target) {
    flags &= ~kFlagTaken;
    const Unit* const owner = OwnerUnitOfAbility();
    auto* const widget = dynamic_cast<Widget*>(target);
    if (owner == nullptr || widget == nullptr) return false;
    if (CheckTargetAllowed(*widget, targetFlags, owner, -1) != 0) return false;
    if (const Unit* const unit = AsUnit(target);
        unit != nullptr && DispatchToAbilities(*unit, kNoOrderId, this) != 0)
        return false;
    // A locked owner still gets true here, but without the mark TakeOverLaunch turns the launch
    // down.
    if (!Locked(*owner)) flags |= kFlagTaken;
    return true;
}

// The mark is read and cleared before any test, so one check serves at most one launch, even when
// that launch fails below.
bool AbilityAIDB::TakeOverLaunch(const std::int32_t launch, Agent* const target, void* const data) {
    const bool taken = (flags & kFlagTaken) != 0;
    flags &= ~kFlagTaken;
    Unit* const owner = OwnerUnitOfAbility();
    auto* const widget = dynamic_cast<Widget*>(target);
    if (!taken || owner == nullptr || widget == nullptr) return false;
    // The blow has already received the orb's art and effect when this returns false, which lets
    // the weapon's own strike go on.
    if (launch == kAttackLaunchDirect) {
        ShowHitArt(*widget);
        OrbHit(*owner, *widget);
        return false;
    }
    // The cast trusts the launch to pass a DamageInfo. A shot at the ground passes a point
    // instead, but it has no target and has already left at the widget test.
    return data != nullptr && OrbLaunch(*owner, *widget, *static_cast<const DamageInfo*>(data));
}

void AbilityAIDB::ShowHitArt(Widget& target) {
    if (Unit* const unit = AsUnit(&target)) GetAbilityServices().AttachAbilityEffectToUnit(*this, *unit);
}

Real AbilityAIDB::OrbTimeFor(const Unit& target) const {
    return LevelValue(IsHeroTypeCode(static_cast<TypeCode>(target.typeRecord)) ? kHeroDurationSlot
                                                                               : kDurationSlot);
}

// Any currentWeapon other than 1 counts as weapon 0, so a value of 2 or -1 still yields the first
// weapon's shot. The target is filled in here, after ShotOf.
bool AbilityAIDB::ShotAt(Unit& owner, Widget& target, AttackShot& shot) {
    auto* const attack = dynamic_cast<AttackAbility*>(UnitAttackAbility(owner));
    if (attack == nullptr) return false;
    shot = attack->ShotOf(owner, attack->currentWeapon == 1 ? 1 : 0);
    shot.target = &target;
    return true;
}

void AbilityAIfb::OrbHit(Unit& owner, Widget& target) {
    MovingPointRef* const point = target.PositionPoint();
    if (point == nullptr) return;
    const Vector3 at = point->GetPosition();
    // One band covers the whole splash: a slot 7 value of 150 and a bonus of 5 give 5 damage
    // within 150 of the target's point.
    const DamageBand band{LevelValue(kAreaSlot), GetBonusValue()};
    DamageArea(at.x, at.y, &band, 1, OrbEffectKind(), 0, MissileMfir::kSplashAttackType,
               targetFlags | kSplashTargetFlag, &owner, -1);
}

bool AbilityAIfb::OrbLaunch(Unit& owner, Widget& target, const DamageInfo& hit) {
    AttackShot shot;
    // The shot is settled before the missile is created, so an owner without an attack leaves no
    // unused missile behind.
    if (!ShotAt(owner, target, shot)) return false;
    auto* const missile = dynamic_cast<MissileMfir*>(CreateAgentOfClass(MissileMfir::kTypeCode));
    if (missile == nullptr) return false;
    missile->playerIndex = owner.OwnerPlayerIndex();
    // The same flags, amount and radius as in OrbHit, so a shot and a blow splash alike; a change
    // to one belongs in the other.
    missile->targetFlags = targetFlags | kSplashTargetFlag;
    missile->splashAmount.SetValue(GetBonusValue());
    missile->splashRadius.SetValue(LevelValue(kAreaSlot));
    return FlyInPlace(*missile, owner, shot, hit, GetAbilityServices().GetAbilityUIString(*this));
}

void AbilityAIzb::OrbHit(Unit& owner, Widget& target) {
    if (Unit* const unit = AsUnit(&target)) AttachOrRenewFrostStop(*unit, OrbTimeFor(*unit), &owner);
}

bool AbilityAIzb::OrbLaunch(Unit& owner, Widget& target, const DamageInfo& hit) {
    Unit* const unit = AsUnit(&target);
    AttackShot shot;
    // A target that is no unit can't carry the buff, so the weapon's own missile flies at it.
    if (unit == nullptr || !ShotAt(owner, target, shot)) return false;
    auto* const missile = dynamic_cast<MissileMfre*>(CreateAgentOfClass(MissileMfre::kTypeCode));
    if (missile == nullptr) return false;
    missile->buffDuration.SetValue(OrbTimeFor(*unit));
    return FlyInPlace(*missile, owner, shot, hit, GetAbilityServices().GetAbilityUIString(*this));
}

void AbilityAIob::OrbHit(Unit& owner, Widget& target) {
    if (Unit* const unit = AsUnit(&target)) AttachOrRenewFrostSlow(*unit, OrbTimeFor(*unit), Locked(owner));
}

bool AbilityAIob::OrbLaunch(Unit& owner, Widget& target, const DamageInfo& hit) {
    Unit* const unit = AsUnit(&target);
    AttackShot shot;
    if (unit == nullptr || !ShotAt(owner, target, shot)) return false;
    auto* const missile = dynamic_cast<MissileMfro*>(CreateAgentOfClass(MissileMfro::kTypeCode));
    if (missile == nullptr) return false;
    missile->buffDuration.SetValue(OrbTimeFor(*unit));
    // The shot's counterpart to the Locked argument OrbHit passes; the flag has to be on the
    // missile before it flies.
    if (Locked(owner)) missile->buffFlags |= MissileMfro::kFlagLockedSource;
    return FlyInPlace(*missile, owner, shot, hit, GetAbilityServices().GetAbilityUIString(*this));
}

// Any value but 0 refuses, so a purge without an owner answers 1.
std::int32_t AbilityAIlp::TargetRefusal(const Unit& target) const {
    const Unit* const owner = OwnerUnitOfAbility();
    return owner == nullptr ? 1 : CheckTargetAllowed(target, targetFlags, owner, -1);
}

namespace {

AbilityAIlp* CarriedPurge(const Unit& owner) {
    return dynamic_cast<AbilityAIlp*>(FindAbility(owner, AbilityAIlp::kTypeCode, true, false, true, true));
}

}  // namespace

// The orb has no purge of its own: without a carried "AIlp", or when that one refuses the unit,
// the blow adds nothing beyond the art already shown.
void AbilityAIlb::OrbHit(Unit& owner, Widget& target) {
    Unit* const unit = AsUnit(&target);
    if (unit == nullptr || Locked(owner)) return;
    AbilityAIlp* const purge = CarriedPurge(owner);
    if (purge != nullptr && purge->TargetRefusal(*unit) == 0) purge->PurgeUnit(*unit);
}

bool AbilityAIlb::OrbLaunch(Unit& owner, Widget& target, const DamageInfo& hit) {
    Unit* const unit = AsUnit(&target);
    AbilityAIlp* const purge = CarriedPurge(owner);
    AttackShot shot;
    if (unit == nullptr || purge == nullptr || purge->TargetRefusal(*unit) != 0 ||
        !ShotAt(owner, target, shot))
        return false;
    auto* const missile = dynamic_cast<MissileMIlp*>(CreateAgentOfClass(MissileMIlp::kTypeCode));
    if (missile == nullptr) return false;
    // The time comes from the orb's level, while the two step values below come from the carried
    // purge's level. For a locked owner the steps keep what the missile was created with.
    missile->buffDuration.SetValue(OrbTimeFor(*unit));
    if (!Locked(owner)) {
        missile->moveSteps.SetValue(purge->LevelValue(1));
        missile->attackSteps.SetValue(purge->LevelValue(2));
    }
    return FlyInPlace(*missile, owner, shot, hit, GetAbilityServices().GetAbilityUIString(*this));
}

TESSERA_BIND_CLASS(AbilityAIDB, "AIDB")
TESSERA_BIND_CLASS(AbilityAIDE, "AIDE")
TESSERA_BIND_CLASS(AbilityAIfb, "AIfb")
TESSERA_BIND_CLASS(AbilityAIzb, "AIzb")
TESSERA_BIND_CLASS(AbilityAIob, "AIob")
TESSERA_BIND_CLASS(AbilityAIlp, "AIlp")
TESSERA_BIND_CLASS(AbilityAIlb, "AIlb")

}  // namespace tessera
