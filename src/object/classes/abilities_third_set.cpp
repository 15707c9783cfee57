/*
 * Runs item abilities that restore mana or life or hand out a buff, and the operations that put a
 * unit to sleep and wake it. The restoring items store row values in their members, raise the
 * owner's valueB by one of them and take that amount off again when they leave. Single-target
 * items act on the owner in Use, with CheckUse as the separate test. Area items pass through
 * SearchAroundOwner, which calls back into OnUnitFound for the units the search reports. The sleep
 * classes delegate the sleeping and waking itself to the ability services.
 */
#include "object/classes/abilities_third_set.h"

#include <bit>

#include "object/classes/ability_services.h"
#include "object/classes/buffs_third_set.h"
#include "object/classes/typed_ref_array.h"
#include "object/classes/unit.h"
#include "object/object_creation.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

// Units whose maximum mana is below this in magnitude have no mana to restore.
const Real kLeastMaximumMana = std::bit_cast<Real>(0x3456BF95u);

// The owner's valueB follows the item: raised by the loaded value, lowered by it again when the
// item leaves.
void AddToValueB(Unit& unit, Real delta) {
    unit.valueB.SetValue(unit.valueB.Value() + delta);
}

// The address comparison limits this to the ability's own departure; another agent leaving the
// unit changes nothing. The value must be the one the load added: a load of 100 takes valueB from
// 30 to 130, and removal brings it back to 30 only if the member still holds 100.
void LowerOwnerValueB(const Ability& ability, const Agent& leaving, Real value) {
    if (&leaving != &ability) return;
    Unit* const owner = OwnerUnit(ability);
    if (owner != nullptr) AddToValueB(*owner, -value);
}

// The level is fixed at 1, whatever level the ability itself has.
Real LevelOneReal(const AbilityDataRow* row, const char* const (&columns)[3]) {
    return GetAbilityServices().GetRowReal(row, PickLevelValue(1, columns));
}

void AddMana(Unit& unit, Real amount) {
    unit.mana.SetValue(unit.mana.GetValue() + amount);
}

// The search around the owner that the area items and "AIda" run.
template <typename Caster>
void SearchAroundOwner(Caster& caster, Real radius) {
    Unit* const owner = OwnerUnit(caster);
    if (owner == nullptr) return;
    // The position is copied before the search starts, so the centre stays put even if a callback
    // moves the owner.
    const Vector3 at = owner->GetPositionRef()->GetPosition();
    UnitSearch search;
    search.radius = radius;
    search.x = at.x;
    search.y = at.y;
    search.abilityWord = caster.abilityWord1;
    search.owner = owner;
    // The lambda captures nothing, so it can serve as a plain function pointer; the caster travels
    // as the void pointer and is cast back to the same type.
    GetAbilityServices().FindUnits(
        search, [](Unit& unit, void* context) { return static_cast<Caster*>(context)->OnUnitFound(unit); },
        &caster);
}

}  // namespace

std::int32_t AbilityAlam::GetOrderRank(std::uint32_t orderId) const {
    if (orderId == 0xD0002) return 2;
    if (orderId == 0xD0003) return 11;
    return 0;
}

void AbilityAIda::AreaEffect() {
    SearchAroundOwner(*this, GetEffectRadius());
}

// The unit's own abilities get the order first, and a nonzero answer from them ends the work on
// this unit.
std::int32_t AbilityAIda::OnUnitFound(Unit& unit) {
    AbilityServices& services = GetAbilityServices();
    if (services.DispatchToAbilities(unit, GetOrderId(), this) != 0) return 1;
    Real time = kRealZero;
    RealAddMember(time, LevelValue(5), spellValueD);
    if (Agent* const existing = services.FindAbility(unit, kBuffCode)) {
        // If the agent found is not a Buff, nothing is refreshed, and still no second one is made.
        if (auto* const buff = dynamic_cast<Buff*>(existing)) services.BuffRefresh(*buff, time);
        return 1;
    }
    // The cast gives null both when no agent was made and when it is of another class.
    auto* const buff = dynamic_cast<BuffBdef*>(CreateAgent(kBuffCode));
    if (buff == nullptr) return 1;
    buff->Apply(unit, time, LevelValue(1));
    services.AddAbilityAndNotify(unit, *buff);
    return 1;
}

// The amount has to be stored before valueB is raised, since the raise and the later removal both
// read the member.
void AbilityAIma::LoadData(Unit& unit, const AbilityDataRow* row) {
    GetAbilityServices().LoadSpellData(*this, &unit, row);
    amount.SetValue(LevelOneReal(row, ItemValueColumns::kAmount));
    AddToValueB(unit, amount.Value());
}

void AbilityAIma::OnAbilityRemoved(const Agent& leaving) {
    LowerOwnerValueB(*this, leaving, amount.Value());
}

void AbilityAIma::Use() {
    Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr) return;
    GetAbilityServices().AttachAbilityEffectToUnit(*this, *owner);
    AddMana(*owner, amount.Value());
}

std::int32_t AbilityAIma::CheckUse(std::uint32_t orderId) {
    if (const std::int32_t status = GetAbilityServices().AbilityHandlesOrder(*this, orderId)) return status;
    const Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr) return 0;
    // The strict comparison means a unit with 0 of 0 mana also gets kStatusManaFull, while 80 of
    // 100 gives 0.
    return owner->mana.GetValue() < owner->mana.GetMaximum() ? 0 : kStatusManaFull;
}

// The second data column is the radius here, whereas AIre and AIra read their mana amount from it.
// Only amount goes into valueB.
void AbilityAImr::LoadData(Unit& unit, const AbilityDataRow* row) {
    GetAbilityServices().LoadSpellData(*this, &unit, row);
    amount.SetValue(LevelOneReal(row, ItemValueColumns::kAmount));
    radius.SetValue(LevelOneReal(row, ItemValueColumns::kSecond));
    AddToValueB(unit, amount.Value());
}

void AbilityAImr::OnAbilityRemoved(const Agent& leaving) {
    LowerOwnerValueB(*this, leaving, amount.Value());
}

void AbilityAImr::AreaEffect() {
    SearchAroundOwner(*this, radius.Value());
}

std::int32_t AbilityAImr::OnUnitFound(Unit& unit) {
    AbilityServices& services = GetAbilityServices();
    if (services.DispatchToAbilities(unit, GetAlternateOrderId(), this) != 0) return 1;
    const Real maximum = unit.mana.GetMaximum();
    // Compares the magnitude, so a small negative maximum is skipped too; such a unit does not get
    // the effect either.
    if ((maximum < 0.0f ? -maximum : maximum) < kLeastMaximumMana) return 1;
    services.AttachAbilityEffectToUnit(*this, unit);
    // A unit with this flag has already been given the effect but receives no mana.
    if ((unit.unitFlags & kUnitFlagSecondRecord) == 0) AddMana(unit, amount.Value());
    return 1;
}

// valueB follows manaAmount, not lifeAmount, so the removal must take off manaAmount as well.
void AbilityAIre::LoadData(Unit& unit, const AbilityDataRow* row) {
    GetAbilityServices().LoadSpellData(*this, &unit, row);
    lifeAmount.SetValue(LevelOneReal(row, ItemValueColumns::kAmount));
    manaAmount.SetValue(LevelOneReal(row, ItemValueColumns::kSecond));
    AddToValueB(unit, manaAmount.Value());
}

void AbilityAIre::OnAbilityRemoved(const Agent& leaving) {
    LowerOwnerValueB(*this, leaving, manaAmount.Value());
}

void AbilityAIre::Use() {
    Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr) return;
    AbilityServices& services = GetAbilityServices();
    services.AttachAbilityEffectToUnit(*this, *owner);
    services.RestoreUnitLife(*owner, lifeAmount.Value());
    AddMana(*owner, manaAmount.Value());
}

std::int32_t AbilityAIre::CheckUse(std::uint32_t orderId) {
    AbilityServices& services = GetAbilityServices();
    if (const std::int32_t status = services.AbilityHandlesOrder(*this, orderId)) return status;
    const Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr) return 0;
    const bool manaFull = !(owner->mana.GetValue() < owner->mana.GetMaximum());
    const bool lifeFull = !(services.GetUnitLife(*owner) < services.GetUnitMaxLife(*owner));
    // One value below its maximum is enough to allow use: full mana with life at 200 of 250 gives
    // 0.
    return manaFull && lifeFull ? kStatusLifeAndManaFull : 0;
}

void AbilityAIra::LoadData(Unit& unit, const AbilityDataRow* row) {
    GetAbilityServices().LoadSpellData(*this, &unit, row);
    lifeAmount.SetValue(LevelOneReal(row, ItemValueColumns::kAmount));
    manaAmount.SetValue(LevelOneReal(row, ItemValueColumns::kSecond));
    radius.SetValue(LevelOneReal(row, ItemValueColumns::kAreaRadius));
    AddToValueB(unit, manaAmount.Value());
}

void AbilityAIra::OnAbilityRemoved(const Agent& leaving) {
    LowerOwnerValueB(*this, leaving, manaAmount.Value());
}

void AbilityAIra::AreaEffect() {
    SearchAroundOwner(*this, radius.Value());
}

// Unlike AImr, there is no test of maximum mana, so a unit without mana still has its life
// restored. A flagged unit gets the effect but neither life nor mana.
std::int32_t AbilityAIra::OnUnitFound(Unit& unit) {
    AbilityServices& services = GetAbilityServices();
    if (services.DispatchToAbilities(unit, GetAlternateOrderId(), this) != 0) return 1;
    services.AttachAbilityEffectToUnit(*this, unit);
    if ((unit.unitFlags & kUnitFlagSecondRecord) != 0) return 1;
    services.RestoreUnitLife(unit, lifeAmount.Value());
    AddMana(unit, manaAmount.Value());
    return 1;
}

void AbilityAsla::OnDisturbed() {
    Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr) return;
    if (UnitCannotReact(*owner)) return;
    GetAbilityServices().SleepWakeUp(*this, 1);
}

// Unlike OnDisturbed, this does not ask whether the owner can react.
void AbilityAsla::OnWoken() {
    GetAbilityServices().SleepWakeUp(*this, 1);
}

// The records carry no names here, so LoadState must read them in exactly this order.
void AbilityAsla::SaveState(MemoryStream& stream) {
    GameAgent::SaveState(stream);
    sleepTimer.Save(stream);
    repeatTimer.Save(stream);
    WriteTypedRefArray(stream, sleepers);
}

// Stops at the first failed read, leaving the members that come later as they were.
void AbilityAsla::LoadState(MemoryStream& stream) {
    GameAgent::LoadState(stream);
    if (stream.Failed()) return;
    sleepTimer.Load(stream);
    if (stream.Failed()) return;
    repeatTimer.Load(stream);
    if (stream.Failed()) return;
    ReadTypedRefArray(stream, sleepers);
}

// Clears just the one bit, so flags of 0x105 become 0x005, and does so before the service call,
// which therefore already sees the ability as not asleep.
void AbilityACsp::Wake() {
    flags &= ~kFlagAsleep;
    GetAbilityServices().SleepWakeUp(*this, 1);
}

// The flag is set first, so it is already in place while the service puts the owner to sleep.
void AbilityACsp::Sleep() {
    flags |= kFlagAsleep;
    GetAbilityServices().SleepFallAsleep(*this, 1);
}

}  // namespace tessera
