/*
 * A channelled ground spell waits out a delay and then hands its numbers to a separate quake
 * agent, which strikes the area on its own timer. The numbers are copied at the start, so the
 * quake does not read the ability's level values again. The two hold each other by handle, so
 * either can find the other gone. The quake ends itself when its ticks run out, or the ability
 * stops it when the cast ends, and both ways go through QuakeStop.
 */
#include "sim/abilities/classes/areas/ability_aoeq_earthquake.h"

#include <array>
#include <vector>

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/base/effect_life.h"
#include "sim/abilities/base/unit_ability_walks.h"
#include "sim/abilities/classes/areas/area_presentation.h"
#include "sim/abilities/classes/areas/channel_pose.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/search/search_options.h"
#include "sim/units/search/unit_search.h"
#include "sim/units/visuals/effect_objects.h"
#include "sim/units/widgets/widget_effects.h"

namespace tessera {

namespace {

// The level values the spell reads.
constexpr std::int32_t kDelayValue = 1;
constexpr std::int32_t kDamageValue = 2;
constexpr std::int32_t kSpeedValue = 3;
constexpr std::int32_t kEndRadiusValue = 4;
constexpr std::int32_t kDurationValue = 5;
constexpr std::int32_t kStartRadiusValue = 7;

// Stores handles instead of pointers, so QuakeTick can tell which units still exist when their
// turn comes.
std::int32_t CollectUnit(Unit& unit, void* found) {
    static_cast<std::vector<ObjectHandle>*>(found)->push_back(unit.Handle());
    return 1;
}

}  // namespace

// Every field must be set before the closing QuakeTick call, because that tick already searches,
// strikes and may even remove the quake.
void QuakeXOeq::QuakeStart(const QuakeSetup& setup) {
    centreX.SetValue(setup.x);
    centreY.SetValue(setup.y);
    // The fraction is dropped: 10.5 seconds give 10 ticks. A duration of 0.5 gives 0, and the tick
    // run below then counts to -1 and stops the quake.
    ticksLeft = static_cast<std::int32_t>(setup.duration);
    damage.SetValue(setup.damage);
    radius.SetValue(setup.startRadius);
    // With no whole tick the radius keeps its start value.
    radiusStep.SetValue(ticksLeft > 0 ? (setup.endRadius - setup.startRadius) / static_cast<Real>(ticksLeft)
                                      : kRealZero);
    SetToLiveAgent(caster, setup.caster);
    // Kept apart from the handle so that the search still knows the player after the caster is
    // gone.
    casterPlayer = setup.caster != nullptr ? setup.caster->OwnerPlayerIndex() : 0;
    searchFlags = setup.searchFlags;
    speedChange.SetValue(setup.speedChange);
    notificationId = setup.notificationId;
    SetToLiveAgent(ability, setup.ability);
    abilityCode = setup.ability != nullptr ? setup.ability->code : 0;
    // The ground's ripple is the terrain's; it has no deformations yet.
    if (const char* const art = AreaEffectArt(abilityCode)) {
        if (PointEffect* const effect = CreatePointEffectOnGround(setup.x, setup.y, art, 0))
            SetToLiveAgent(groundEffect, effect);
    }
    // Paired with the call in QuakeStop, which passes the same code and point with false to end
    // the loop.
    LoopAreaSound(abilityCode, setup.x, setup.y, true);
    QuakeTick();
}

void QuakeXOeq::ShakeUnit(Unit& unit, Unit* const source, Unit* (&hitPerPlayer)[16]) {
    UnitServices& units = GetUnitServices();
    // A nonzero answer means one of the unit's abilities took the quake: a building then gets a
    // hit of zero, and any other unit is not slowed.
    const bool taken = units.DispatchToAbilities(unit, notificationId, ResolveHandle(ability.Handle())) != 0;
    if (IsUnitStructure(unit)) {
        // A building that still carries a mark gets no second one, but it is hit all the same.
        if (FindAbility(unit, BuffBOea::kTypeCode, false, false, true, true) == nullptr) {
            if (auto* const mark = dynamic_cast<BuffBOea*>(CreateAgent(BuffBOea::kTypeCode))) {
                mark->AreaBuffAttach(unit, kMarkTime, kRealZero);
                AddAbilityAndNotify(unit, *mark);
            }
        }
        // A taken hit still goes through DamageUnit, with amount 0 and flags 0x40 | 0x10 = 0x50.
        DamageInfo hit = InitDamageInfo(taken ? kRealZero : damage.Value(), kDamageKind, source,
                                        kDamageFlags | (taken ? kDamageFlagTaken : 0u), 0);
        units.DamageUnit(unit, hit);
    } else if (!taken) {
        // The level value is negated, so 0.5 is passed on as -0.5. The slow lasts two ticks' time,
        // so it does not lapse between ticks while the unit stays inside.
        BuffBSPD::AttachOrRenew(unit, BuffBOeq::kTypeCode, kSlowTime, -speedChange.Value(), kRealZero);
    }
    const std::int32_t player = unit.OwnerPlayerIndex();
    // The last unit struck for a player replaces earlier ones, and the range test keeps owners
    // without a slot out of the array.
    if (player >= 0 && player < kAlertPlayerSlots) hitPerPlayer[player] = &unit;
}

void QuakeXOeq::QuakeTick() {
    // QuakeStop removes this agent, so the reference keeps it alive until the tick returns.
    const platform::objects::RefPtr<Agent> keep(this);
    Unit* const source = AsUnit(ResolveHandle(caster.Handle()));
    // Taken first: a hit may end a unit the walk still holds.
    std::vector<ObjectHandle> found;
    // A flat list in which each option word is followed by its arguments. The array size must
    // match the word count, and the end word must come last.
    const std::array<SearchWord, 9> options = {
        kSearchWithinRadiusOfPoint,  SearchReal(radius.Value()), SearchReal(centreX.Value()),
        SearchReal(centreY.Value()), kSearchTargetAllowed,       searchFlags,
        SearchPointer(source),       SearchInt(casterPlayer),    kSearchEndOfOptions};
    FindUnits(&CollectUnit, &found, options);
    // The length has to equal the 16 in ShakeUnit's parameter, since a reference to an array binds
    // only to that exact size.
    Unit* hitPerPlayer[kAlertPlayerSlots] = {};
    for (const ObjectHandle handle : found) {
        if (Unit* const unit = AsUnit(ResolveHandle(handle))) ShakeUnit(*unit, source, hitPerPlayer);
    }
    if (source != nullptr)
        AlertAlliesAround(*source, hitPerPlayer, centreX.Value(), centreY.Value(), radius.Value());
    if (--ticksLeft <= 0) {
        QuakeStop();
        return;
    }
    // Growth comes after the strike. From 100 to 600 over 10 ticks the step is 50, so the first
    // tick covers 100, the second 150 and the tenth 550.
    radius.SetValue(radius.Value() + radiusStep.Value());
    // Started anew for each tick and only after the stop test, so a finished quake leaves no timer
    // running.
    tickTimer.Start(kTickInterval, kTickEvent, this, false, false);
}

void QuakeXOeq::QuakeStop() {
    // Once the agent is removed its handle no longer leads back to it, so a repeated call returns
    // before touching the effect or the sound.
    if (ResolveHandle(Handle()) != this) return;
    const platform::objects::RefPtr<Agent> keep(this);
    tickTimer.Cancel();
    if (auto* const effect = dynamic_cast<EffectObject*>(ResolveHandle(groundEffect.Handle())))
        EffectEnd(*effect);
    groundEffect.Set(nullptr, 0);
    LoopAreaSound(abilityCode, centreX.Value(), centreY.Value(), false);
    RemoveAgent(this);
}

void QuakeXOeq::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kTickEvent) {
        QuakeTick();
        return;
    }
    GameAgent::DeliverEvent(event);
}

// Uses the same sum as the quake's duration in StartQuake; change both together, or the channel
// and the quake drift apart.
void AbilityAOeq::SetChannelTime() {
    castBackswing.SetValue(LevelValue(kDurationValue) + durationBonus.Value());
}

void AbilityAOeq::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAAsm::AbilityLoadData(unit, row);
    SetChannelTime();
}

bool AbilityAOeq::AbilityCostCheck(bool* const showAnyway) {
    const bool affordable = AbilityAAsm::AbilityCostCheck(showAnyway);
    SetChannelTime();
    return affordable;
}

void AbilityAOeq::OnCastStarted() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    PlayChannelPose(*owner);
}

// The point is copied because the quake starts only after the delay, and StartQuake reads this
// copy instead of the cast's target.
void AbilityAOeq::SpellEffect() {
    quakeX.SetValue(targetX.Value());
    quakeY.SetValue(targetY.Value());
    delayTimer.Start(LevelValue(kDelayValue), kDelayEvent, this, false, false);
}

void AbilityAOeq::StartQuake() {
    Unit* const owner = OwnerUnitOfAbility();
    auto* const started = dynamic_cast<QuakeXOeq*>(CreateAgent(QuakeXOeq::kTypeCode));
    if (owner == nullptr || started == nullptr) return;
    // The handle is stored before QuakeStart so that the ability can already reach the quake
    // during its first tick.
    SetToLiveAgent(quake, started);
    channelTicks = 0;
    QuakeSetup setup;
    setup.x = quakeX.Value();
    setup.y = quakeY.Value();
    setup.duration = LevelValue(kDurationValue) + durationBonus.Value();
    setup.damage = LevelValue(kDamageValue);
    setup.startRadius = LevelValue(kStartRadiusValue);
    setup.endRadius = LevelValue(kEndRadiusValue);
    setup.caster = owner;
    setup.searchFlags = targetFlags;
    setup.speedChange = LevelValue(kSpeedValue);
    setup.notificationId = GetOrderId();
    setup.ability = this;
    started->QuakeStart(setup);
}

void AbilityAOeq::OnCastInterrupted() {
    AbilityAAsm::OnCastInterrupted();
    if (Unit* const owner = OwnerUnitOfAbility()) EndChannelPose(*owner);
    auto* const running = dynamic_cast<QuakeXOeq*>(ResolveHandle(quake.Handle()));
    quake.Set(nullptr, 0);
    // Covers a cast that ends during the delay: no quake exists yet, and cancelling the timer
    // keeps one from starting.
    delayTimer.Cancel();
    if (running != nullptr) running->QuakeStop();
    GetAbilityServices().AbilityRelease(*this);
}

void AbilityAOeq::DeliverEvent(platform::objects::Event& event) {
    // This number equals the quake's kTickEvent, but each timer is started with its own object as
    // receiver, so the two do not mix.
    if (event.code == kDelayEvent) {
        StartQuake();
        return;
    }
    AbilityAAsm::DeliverEvent(event);
}

TESSERA_BIND_CLASS(AbilityAOeq, "AOeq")
TESSERA_BIND_CLASS(QuakeXOeq, "XOeq")
TESSERA_BIND_CLASS(BuffBOeq, "BOeq")
TESSERA_BIND_CLASS(BuffBOea, "BOea")

}  // namespace tessera
