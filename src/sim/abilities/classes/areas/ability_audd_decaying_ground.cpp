/*
 * Runs a channelled spell that destroys the destructables in an area and lays a field there, in
 * which units lose a share of their maximum life tick by tick. SpellEffect creates the field and
 * keeps its handle in decayRegion, through which OnCastInterrupted stops it. The field hands an
 * admitted unit a decay ability, or raises the overlap count of the one it carries, and lets go of
 * it when the unit leaves. The damage runs on the decay's own timer, and the scattered art on
 * another timer of the field.
 */
#include "sim/abilities/classes/areas/ability_audd_decaying_ground.h"

#include <cmath>
#include <vector>

#include "game/game_random.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "objectdata/type_ui_records.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/areas/channel_pose.h"
#include "sim/abilities/classes/areas/field_overlap.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/search/search_options.h"
#include "sim/units/search/widget_search.h"
#include "sim/units/sight/unit_visibility.h"
#include "sim/units/widgets/widget.h"
#include "sim/units/widgets/widget_effects.h"

namespace tessera {

namespace {

// The level values the spell reads.
constexpr std::int32_t kFractionValue = 1;
constexpr std::int32_t kDurationValue = 5;
constexpr std::int32_t kAreaValue = 7;
// The field's period: a tick a second.
constexpr Real kDecayPeriod = 1.0f;
// The scatter: a ring at half the radius, each effect off its place by up to a fifth of it.
constexpr Real kRingShare = 0.5f;
constexpr Real kJitterShare = 0.4f;
constexpr std::int32_t kInsideRollAbove = 5;
constexpr Real kFullTurn = 6.2831855f;

std::int32_t CollectWidget(Widget& widget, void* found) {
    static_cast<std::vector<ObjectHandle>*>(found)->push_back(widget.Handle());
    return 1;
}

// The decay art: the first model of the spell's caster art, or null.
const char* ScatterArt(const TypeCode abilityCode) {
    const AbilityUIRecord* const record = GetAbilityUIRecord(abilityCode);
    if (record == nullptr || record->textLists[1].empty()) return nullptr;
    const char* const art = record->textLists[1][0];
    return art != nullptr && art[0] != '\0' ? art : nullptr;
}

// A draw from 0 to 1 is moved to either side of zero: with a radius of 500 the reach is 200, and
// the offset runs from -100 to 100.
Real Jitter(const Real reach) {
    return reach * (RandomFloatInRange(FieldXUdd::kScatterStream) - 0.5f);
}

}  // namespace

void FieldXUdd::DecayStart(const FieldSetup& setup) {
    FieldStart(setup);
    Scatter();
}

void FieldXUdd::Scatter() {
    // Every draw is made whether or not this machine shows the art, so that both games draw alike.
    const char* const art = ScatterArt(abilityCode);
    const Real ring = radius.Value() * kRingShare;
    const Real jitter = radius.Value() * kJitterShare;
    const auto show = [art](const Real x, const Real y) {
        if (art != nullptr) CreatePointEffectOnGroundB(x, y, art, 0);
    };
    auto n = static_cast<std::int32_t>(RollDice(kScatterStream, 2, 10, 0, 1.0f));
    // A roll of 8 puts one effect near the middle and seven round the ring; a roll of 5 puts all
    // five on the ring.
    if (n > kInsideRollAbove) {
        // x and y are drawn in separate statements because C++ does not fix the order in which
        // arguments are evaluated, and the draws must come in the same order on both machines.
        const Real x = point.x + Jitter(jitter);
        const Real y = point.y + Jitter(jitter);
        show(x, y);
        --n;
    }
    if (n > 0) {
        const Real step = kFullTurn / static_cast<Real>(n);
        const Real start = kFullTurn * RandomFloatInRange(kScatterStream);
        for (std::int32_t i = 0; i < n; ++i) {
            // Goes round backwards: with n = 4 the effects stand at three quarters, a half, a
            // quarter and none of a turn from start. The order decides which jitter draw falls to
            // which effect.
            const Real angle = start + step * static_cast<Real>(n - i - 1);
            const Real x = point.x + ring * std::cos(angle) + Jitter(jitter);
            const Real y = point.y + ring * std::sin(angle) + Jitter(jitter);
            show(x, y);
        }
    }
    scatterTimer.Start(RandomFloatInRange(kScatterStream), kScatterEvent, this, false, false);
}

// Fields do not add up on a unit: one that already carries the decay keeps its first source and
// fraction, and a second field raises the count instead of adding another.
std::int32_t FieldXUdd::FieldEnter(Unit& unit) {
    if (!AdmitsOrWarns(unit)) return 0;
    ListenForOwnerChange(unit, *this, true);
    if (AbilityBUdd* const carried = CarriedBy<AbilityBUdd>(unit)) {
        ++carried->overlapCount;
        return 1;
    }
    auto* const decay = dynamic_cast<AbilityBUdd*>(CreateAgent(AbilityBUdd::kTypeCode));
    if (decay == nullptr) return 1;
    decay->DecayAttach(unit, CasterUnit(), amount.Value());
    AddAbilityAndNotify(unit, *decay);
    return 1;
}

void FieldXUdd::FieldLeave(Unit& unit) {
    ListenForOwnerChange(unit, *this, false);
    LetGo<AbilityBUdd>(unit);
}

void FieldXUdd::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kScatterEvent) {
        scatterTimer.Cancel();
        // A scatter arms the next one, so skipping it here ends the chain once the field has
        // stopped.
        if (IsRunning()) Scatter();
        return;
    }
    FieldXEtq::DeliverEvent(event);
}

void AbilityBUdd::DecayAttach(Unit& unit, Unit* const source, const Real fraction) {
    AttachAbilityToOwner(unit);
    SetToLiveAgent(decaySource, source);
    decayFraction.SetValue(fraction);
    // The random first wait lets units that enter together tick at different moments.
    decayTimer.Start(RandomFloatInRange(kFirstTickStream), kTickEvent, this, false, false);
}

void AbilityBUdd::DecayTick() {
    const platform::objects::RefPtr<Agent> keep(this);
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    GetAbilityServices().AttachAbilityEffectToUnit(*this, *owner);
    Unit* const source = AsUnit(ResolveHandle(decaySource.Handle()));
    // Taken from maximum life, so the hit does not shrink as the unit weakens: a fraction of 0.04
    // on a maximum of 500 is 20 per tick. With the caster gone the source is null and the damage
    // goes on.
    DamageInfo hit =
        InitDamageInfo(owner->GetLifeMaximum() * decayFraction.Value(), kDamageKind, source, 0, 0);
    GetUnitServices().DamageUnit(*owner, hit);
    if (source != nullptr) RevealAttackerToTarget(*source, owner, kRealZero);
    // A unit that no longer takes orders (gone out of play) lets the decay go.
    if ((owner->unitFlags & Unit::kFlagRefusesOrders) != 0) {
        RemoveAbility(*owner, this);
        return;
    }
    // Armed after the return above, so a decay that was removed there gets no further tick.
    decayTimer.Start(kTickInterval, kTickEvent, this, false, false);
}

void AbilityBUdd::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kTickEvent) DecayTick();
}

void AbilityBUdd::OnRemoval() {
    decayTimer.Cancel();
    AbilityDisableAndStop();
    Ability::OnRemoval();
}

void AbilityAUdd::SetChannelTime() {
    // SpellEffect gives the field the same duration and bonus without the margin: with 35 and 5
    // the field gets 40, the backswing 40 plus the margin.
    castBackswing.SetValue(LevelValue(kDurationValue) + durationBonus.Value() + kChannelMargin);
}

void AbilityAUdd::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAAsm::AbilityLoadData(unit, row);
    SetChannelTime();
}

bool AbilityAUdd::AbilityCostCheck(bool* const showAnyway) {
    const bool affordable = AbilityAAsm::AbilityCostCheck(showAnyway);
    // Set again whatever the answer, so a level or bonus changed since loading is taken up.
    SetChannelTime();
    return affordable;
}

void AbilityAUdd::OnCastStarted() {
    if (Unit* const owner = OwnerUnitOfAbility()) PlayChannelPose(*owner);
}

void AbilityAUdd::SpellEffect() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    const Real x = targetX.Value();
    const Real y = targetY.Value();
    const Real area = LevelValue(kAreaValue);
    // Taken first: a destroyed destructable must not leave the search's walk while it runs.
    std::vector<ObjectHandle> found;
    const SearchWord options[] = {
        kWidgetWithinRadiusOfPoint, SearchReal(area),   SearchReal(x), SearchReal(y), kWidgetOfClass,
        kDestructableCode,          kWidgetEndOfOptions};
    FindWidgets(&CollectWidget, &found, options);
    for (const ObjectHandle handle : found) {
        if (auto* const destructable = dynamic_cast<Widget*>(ResolveHandle(handle)))
            destructable->SetLife(kRealZero);
    }
    auto* const field = dynamic_cast<FieldXUdd*>(CreateAgent(FieldXUdd::kTypeCode));
    if (field == nullptr) return;
    FieldSetup setup;
    setup.x = x;
    setup.y = y;
    setup.duration = LevelValue(kDurationValue) + durationBonus.Value();
    setup.area = area;
    setup.amount = LevelValue(kFractionValue);
    setup.period = kDecayPeriod;
    setup.targetFlags = targetFlags;
    setup.caster = owner;
    setup.orderId = GetOrderId();
    setup.ability = this;
    field->DecayStart(setup);
    decayTicks = 0;
    SetToLiveAgent(decayRegion, field);
}

void AbilityAUdd::OnCastInterrupted() {
    AbilityAAsm::OnCastInterrupted();
    if (Unit* const owner = OwnerUnitOfAbility()) EndChannelPose(*owner);
    auto* const field = dynamic_cast<FieldXUdd*>(ResolveHandle(decayRegion.Handle()));
    // Cleared before FieldStop, so that a call back into this method finds no field to stop a
    // second time. A field that has already gone resolves to null and is skipped.
    decayRegion.Set(nullptr, 0);
    if (field != nullptr) field->FieldStop();
    GetAbilityServices().AbilityRelease(*this);
}

TESSERA_BIND_CLASS(AbilityAUdd, "AUdd")
TESSERA_BIND_CLASS(FieldXUdd, "XUdd")
TESSERA_BIND_CLASS(AbilityBUdd, "BUdd")

}  // namespace tessera
