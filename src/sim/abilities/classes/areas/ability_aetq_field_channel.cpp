/*
 * Runs a channel that keeps a field around the caster. SetChannelTime stores the channel's length
 * in castBackswing, SpellEffect creates and starts a field of the same length, and the handle in
 * effect ties the two together. OnCastInterrupted ends the pose, resolves that handle and stops
 * the field. AbilityAEsf reuses all this with another order and field type.
 */
#include "sim/abilities/classes/areas/ability_aetq_field_channel.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/areas/channel_pose.h"
#include "sim/abilities/classes/areas/effect_xetq_field.h"
#include "sim/units/core/unit.h"

namespace tessera {

namespace {

// The level values the spell reads.
constexpr std::int32_t kAmountValue = 1;
constexpr std::int32_t kPeriodValue = 2;
constexpr std::int32_t kDurationValue = 5;
constexpr std::int32_t kAreaValue = 7;

}  // namespace

TypeCode AbilityAEtq::FieldCode() const {
    return FieldXEtq::kTypeCode;
}

TypeCode AbilityAEsf::FieldCode() const {
    return FieldXEsf::kTypeCode;
}

void AbilityAEtq::SetChannelTime() {
    // A duration of 15 with a bonus of 5 gives 20. SpellEffect computes the same sum for the
    // field, so the two must change together or field and channel end apart.
    castBackswing.SetValue(LevelValue(kDurationValue) + durationBonus.Value());
}

void AbilityAEtq::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAAsp::AbilityLoadData(unit, row);
    SetChannelTime();
}

bool AbilityAEtq::AbilityCostCheck(bool* const showAnyway) {
    const bool affordable = AbilityAAsp::AbilityCostCheck(showAnyway);
    SetChannelTime();
    return affordable;
}

void AbilityAEtq::OnCastStarted() {
    Unit* const caster = OwnerUnitOfAbility();
    if (caster == nullptr) return;
    PlayChannelPose(*caster);
}

void AbilityAEtq::SpellEffect() {
    Unit* const caster = OwnerUnitOfAbility();
    if (caster == nullptr) return;
    // Whatever type FieldCode names must derive from FieldXEtq; otherwise the cast yields null and
    // the spell puts down no field.
    auto* const field = dynamic_cast<FieldXEtq*>(CreateAgent(FieldCode()));
    if (field == nullptr) return;
    const Vector3 at = caster->GetPositionRef()->GetPosition();
    FieldSetup setup;
    setup.x = at.x;
    setup.y = at.y;
    setup.duration = LevelValue(kDurationValue) + durationBonus.Value();
    setup.area = LevelValue(kAreaValue);
    setup.amount = LevelValue(kAmountValue);
    setup.period = LevelValue(kPeriodValue);
    setup.targetFlags = targetFlags;
    setup.caster = caster;
    setup.orderId = GetOrderId();
    setup.ability = this;
    field->FieldStart(setup);
    SetToLiveAgent(effect, field);
    spareWord = 0;
}

void AbilityAEtq::OnCastInterrupted() {
    AbilityAAsp::OnCastInterrupted();
    if (Unit* const caster = OwnerUnitOfAbility()) EndChannelPose(*caster);
    Agent* const held = ResolveHandle(effect.Handle());
    // The handle is cleared before the field is stopped, so a further interruption finds nothing
    // left to stop. A field that is already gone fails the null test below.
    effect.Set(nullptr, 0);
    auto* const field = dynamic_cast<FieldXEtq*>(held);
    if (field != nullptr && field->GetTypeCode() == FieldCode()) field->FieldStop();
    GetAbilityServices().AbilityRelease(*this);
}

TESSERA_BIND_CLASS(AbilityAEtq, "AEtq")
TESSERA_BIND_CLASS(AbilityAEsf, "AEsf")

}  // namespace tessera
