#include "sim/abilities/classes/buffs/buff_bcyc_out_of_play.h"

#include "base/game_constants.h"
#include "object/classes/class_binding.h"
#include "object/classes/visible_model.h"
#include "object/handle_table.h"
#include "objectdata/type_ui_records.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/base/ability_names.h"
#include "sim/abilities/base/effect_life.h"
#include "sim/abilities/classes/areas/area_presentation.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/widgets/widget_effects.h"
#include "sound/agent_sounds.h"

namespace tessera {

namespace {

// The two abilities a lifted unit keeps as they are.
constexpr AbilityOfCode kKeptAbilities[] = {{.code = CodeFromString("Amim"), .orDerived = true},
                                            {.code = CodeFromString("Adet")}};

// The lifted unit shows in the air where it was struck, in its own model and animation: its own
// model is hidden while it is out of play.
void ShowLifted(Unit& target, const Vector3& at, BuffBcyc::EffectRef& ref) {
    const TypeUIRecord* const type = GetTypeUIRecord(target.typeRecord);
    if (type == nullptr || type->modelPath.empty()) return;
    PointEffect* const body = CreatePointEffectOnGround(at.x, at.y, type->modelPath.c_str(), 0);
    if (body == nullptr) return;
    ref.FromPointer(body);
    body->AnimationKindSecond(static_cast<std::int32_t>(target.animationKind), 0, 0);
    const ModelInstance* const shown = target.GetModel();
    if (ModelInstance* const lifted = body->GetModel(); lifted != nullptr && shown != nullptr)
        lifted->SetTimeScale(shown->GetTimeScale());
}

// An effect let go ends: it plays its death and goes.
void EndEffect(BuffBcyc::EffectRef& ref) {
    if (auto* const effect = dynamic_cast<EffectObject*>(ref.Get())) EffectEnd(*effect);
    ref.Release();
}

}  // namespace

void BuffBcyc::BcycApply(Unit& target, const Unit* const caster, const Real time) {
    const Vector3 at = target.GetPositionRef()->GetPosition();
    startX.SetValue(at.x);
    startY.SetValue(at.y);
    SetToLiveAgent(source, caster);
    // A time shorter than the landing gives a negative delay: the ground effect goes at once.
    const Real landing = GetGameConstReal(ability_names::kMiscSection, ability_names::kLiftLandingTimeKey);
    landingTimer.Start(time - landing, kLandingEvent, this, false, false);
    BuffAttach(target, time, true);
    EndEffect(groundEffect);
    if (const char* const art = AreaEffectArt(kTypeCode)) {
        if (PointEffect* const gust = CreatePointEffectOnGround(at.x, at.y, art, 0))
            groundEffect.FromPointer(gust);
    }
    EndEffect(bodyEffect);
    ShowLifted(target, at, bodyEffect);
    // Lowered here and raised with every other ability below: these keep their counts.
    for (const AbilityOfCode& kept : kKeptAbilities) ChangeOneAbilityDisable(target, kept, false, false);
    AbilityRemoveDisable(false, 1);
    ChangeAbilityDisableCount(target, 0, false, true);
    GetUnitServices().IncUnitHideCounter(target, 1);
}

void BuffBcyc::OnPaused() {
    Buff::OnPaused();
    landingRemainder.SetValue(landingTimer.IsScheduled() ? landingTimer.GetRemaining() : kRealZero);
    landingTimer.Cancel();
}

void BuffBcyc::OnResumed() {
    Buff::OnResumed();
    // A landing already done (or due) when the lift was paused is not started again.
    if (landingRemainder.Value() > kRealZero)
        landingTimer.Start(landingRemainder.Value(), kLandingEvent, this, false, false);
    landingRemainder.SetValue(kRealZero);
}

void BuffBcyc::DeliverEvent(platform::objects::Event& event) {
    if (event.code != kLandingEvent) {
        Buff::DeliverEvent(event);
        return;
    }
    EndEffect(groundEffect);
    landingTimer.Cancel();
}

void BuffBcyc::OnBuffRemove() {
    EndEffect(groundEffect);
    EndEffect(bodyEffect);
    landingTimer.Cancel();
    // Heard where the unit was struck; only this machine's speakers take it.
    if (const char* const sound = AreaEffectSound(kTypeCode))
        PlaySoundOnAgent(sound, nullptr, startX.Value(), startY.Value(), 0, 0);
    Unit* const unit = OwnerUnitOfAbility();
    if (unit == nullptr) return;
    UnitServices& units = GetUnitServices();
    units.DecUnitHideCounter(*unit, 1);
    ChangeAbilityDisableCount(*unit, 0, false, false);
    for (const AbilityOfCode& kept : kKeptAbilities) ChangeOneAbilityDisable(*unit, kept, false, true);
    auto* const caster = dynamic_cast<Unit*>(ResolveHandle(source.Handle()));
    DamageInfo nothing = InitDamageInfo(kRealZero, 0, caster, kReturnDamageFlags, 0);
    units.DamageUnit(*unit, nothing);
}

TESSERA_BIND_CLASS(BuffBcyc, "Bcyc")

}  // namespace tessera
