/*
 * Places a trap ward and runs its life through events delivered to the ward's buff. SpellEffect
 * calls SetWard, which creates the unit and attaches the buff with the level's settings. One timer
 * serves two stages in turn: first the arming delay, then the short delay before the trap goes
 * off. Between them the armed flag is set, and both the position watch and the alert notification
 * lead to Consider. GoOff holds the units in the area and ends the ward.
 */
#include "sim/abilities/classes/traps/ability_asta_trap_ward.h"

#include <array>
#include <vector>

#include "base/game_constants.h"
#include "base/shared_constants.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/moving_point_ref.h"
#include "object/object_creation.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/classes/buffs/buff_attach_and_notify.h"
#include "sim/abilities/classes/buffs/buff_bpse_compel_toward_source.h"
#include "sim/abilities/classes/summons/summon_point_check.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/search/search_options.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/search/unit_search.h"
#include "sim/units/sight/unit_visibility.h"
#include "sim/units/types/unit_names.h"
#include "sim/units/visuals/unit_fade.h"
#include "sim/units/visuals/unit_visuals.h"

namespace tessera {

namespace {

// The watch looks again once a second.
constexpr std::int32_t kWatchInterval = 1;
// The ward is made finished, for its player, counted apart.
constexpr std::uint32_t kWardCreation = 0x502;
// The ward's animation as it shows itself.
constexpr std::uint32_t kShowAnimation = 4;
// Whether the ward's owner sees the unit.
constexpr std::int32_t kSightQuery = 4;

// Stores handles instead of pointers, so GoOff can find out later whether each unit still exists.
std::int32_t CollectUnit(Unit& unit, void* context) {
    static_cast<std::vector<ObjectHandle>*>(context)->push_back(unit.Handle());
    return 1;
}

}  // namespace

// Copies the settings into the buff, so the trap works from its own values from here on and does
// not ask the ability again.
void BuffBstt::TrapAttach(Unit& ward, const TrapSettings& settings) {
    BuffAttachAndNotify(*this, ward, settings.duration);
    detectionRadius.SetValue(settings.detectionRadius);
    triggerArea.SetValue(settings.triggerArea);
    pauseDuration.SetValue(settings.pauseDuration);
    heroPauseDuration.SetValue(settings.heroPauseDuration);
    targetFlags = settings.targetFlags;
    // The flag must be clear while the arming delay runs, because Consider turns every unit away
    // without it.
    flags &= ~kFlagArmed;
    timer.Start(settings.armingDelay, kArmingEvent, this, false, false);
}

// Begins the ward's timed state, then opens both sources of reports: the position watch for units
// coming near and the alert notification for units showing themselves.
void BuffBstt::Arm(Unit& ward) {
    BeginUnitTimedState(ward, kRealZero);
    flags |= kFlagArmed;
    timer.Cancel();
    // An older watch is unregistered before its reference is dropped, so only the new one reports
    // to this buff.
    if (watcher) watcher->UnregisterAll();
    watcher = nullptr;
    ward.position.CreatePositionListenerRef(watcher, static_cast<std::int32_t>(kUnitNearEvent), nullptr, this,
                                            detectionRadius.Value(), kWatchInterval);
    ListenForUnitNotification(ward, kEventUnitAlert, this, true);
}

// Undoes Arm and may be called repeatedly: once the trap is triggered, OnBuffRemove calls it again
// and finds no watch and no armed flag.
void BuffBstt::StopWatching(Unit& ward) {
    if (watcher) watcher->UnregisterAll();
    watcher = nullptr;
    ListenForUnitNotification(ward, kEventUnitAlert, this, false);
    // Tested before the flag is cleared below, so the timed state is ended only when Arm began it,
    // and just once.
    if (Armed()) EndUnitTimedState(ward, kRealZero);
    flags &= ~kFlagArmed;
}

// Asks the unit's abilities with the immunity order; an answer other than 0 means immune.
bool BuffBstt::Immune(Unit& unit) {
    return GetUnitServices().DispatchToAbilities(unit, kImmunityOrder, this) != 0;
}

void BuffBstt::Consider(Unit& ward, Unit& unit) {
    // Only an armed ward goes off, and only once.
    if (!Armed() || &unit == &ward || unit.IsDead()) return;
    // The cheap state checks come first, then target kind, sight and immunity. A unit that fails
    // any of them leaves the trap armed for the next report.
    if (CheckTargetAllowed(unit, kTriggerTargets, &ward, ward.OwnerPlayerIndex()) != 0) return;
    if (!GameRelationQuery(ward, unit, 0, kSightQuery)) return;
    if (Immune(unit)) return;
    // Clears the armed flag at once, so further reports during the going-off delay are ignored and
    // cannot restart the timer.
    StopWatching(ward);
    AddUnitAnimTag(ward, kAnimTagTriggered);
    SetUnitMainAnimation(ward, kShowAnimation, 0, true);
    timer.Start(kGoingOffDelay, kGoingOffEvent, this, false, false);
}

void BuffBstt::GoOff(Unit& ward) {
    const Vector3 at = ward.GetPositionRef()->GetPosition();
    // The list is taken before anyone is held: a hold may end a unit the search still walks.
    std::vector<ObjectHandle> found;
    // A flat list in which each option word is followed by its own arguments: the area radius and
    // the point, then the target flags with the ward. The order of the words matters.
    const std::array<SearchWord, 9> options = {kSearchTouchingPoint, SearchReal(triggerArea.Value()),
                                               SearchReal(at.x),     SearchReal(at.y),
                                               kSearchTargetAllowed, targetFlags,
                                               SearchPointer(&ward), SearchInt(-1),
                                               kSearchEndOfOptions};
    FindUnits(&CollectUnit, &found, options);
    for (const ObjectHandle handle : found) {
        auto* const unit = dynamic_cast<Unit*>(ResolveHandle(handle));
        // Immunity is asked again for each unit, since Consider tested only the one that set the
        // trap off. A handle that no longer resolves to a unit is skipped.
        if (unit == nullptr || Immune(*unit)) continue;
        const bool hero = IsHeroTypeCode(static_cast<TypeCode>(unit->typeRecord));
        BuffBPSE::HoldOrRenew(*unit, hero ? heroPauseDuration.Value() : pauseDuration.Value(), ward);
    }
    RemoveUnitAnimTag(ward, kAnimTagTriggered);
    AddUnitAnimTag(ward, kAnimTagSprung);
    // Comes last because the ward is still needed above, as the source of each hold and for its
    // animation tags.
    ward.SetLife(kRealZero);
}

// Routes the timer, watch and alert events to their steps. The trap's own events do nothing when
// the buff has no owner, and codes not listed go to the base class.
void BuffBstt::DeliverEvent(platform::objects::Event& event) {
    Unit* const ward = OwnerUnitOfAbility();
    switch (event.code) {
        case kArmingEvent:
            if (ward != nullptr) Arm(*ward);
            return;
        case kGoingOffEvent:
            if (ward != nullptr) GoOff(*ward);
            return;
        case kUnitNearEvent:
            if (Unit* const unit = ReportedUnit(event); ward != nullptr && unit != nullptr)
                Consider(*ward, *unit);
            return;
        case kEventUnitAlert: {
            // A unit that shows itself inside the radius never crossed the watch's edge.
            Unit* const unit = AlertedUnit(event);
            if (ward == nullptr || unit == nullptr || unit == ward) return;
            // Alerts are not limited to the detection radius, so the distance is checked here;
            // reports from the position watch were already bound to it.
            if (ward->position.IsWithinRange(unit->position, detectionRadius.Value())) Consider(*ward, *unit);
            return;
        }
        case kWatchedBodyEvent:
            return;
        default:
            BuffBTLF::DeliverEvent(event);
    }
}

void BuffBstt::OnBuffRemove() {
    if (Unit* const ward = OwnerUnitOfAbility()) StopWatching(*ward);
    // Repeated outside StopWatching because that call is skipped when the ward is gone, and the
    // watch must still be unregistered.
    if (watcher) watcher->UnregisterAll();
    watcher = nullptr;
    timer.Cancel();
}

std::int32_t AbilityAsta::CheckPointOrderForm(const std::uint32_t orderId, const Real x, const Real y) {
    return CheckSummonPoint(*this, orderId, x, y, kStatusUnpathable);
}

TrapSettings AbilityAsta::LevelSettings() const {
    // The bonus extends only the ward's lifetime: a level value of 40 with a bonus of 10 gives 50.
    return TrapSettings{.duration = LevelValue(5) + durationBonus.Value(),
                        .armingDelay = LevelValue(1),
                        .detectionRadius = LevelValue(2),
                        .targetFlags = targetFlags,
                        .triggerArea = LevelValue(3),
                        .pauseDuration = LevelValue(4),
                        .heroPauseDuration = LevelValue(6)};
}

// Works only with an owner, whose player also gets the ward. The facing constant is read in
// degrees and converted, so 90 would become about 1.57.
Unit* AbilityAsta::SetWard(const Real x, const Real y) {
    Unit* const caster = OwnerUnitOfAbility();
    if (caster == nullptr) return nullptr;
    const Real facing =
        GetGameConstReal(unit_names::kUnitConstantsSection, unit_names::kBuildingFacingAngleKey, 0) *
        kDegreesToRadians;
    UnitServices& units = GetUnitServices();
    Unit* const ward =
        AsUnit(units.CreateUnit(caster->OwnerPlayerIndex(), kWardType, x, y, facing, kWardCreation, 1, -1));
    if (ward == nullptr) return nullptr;
    // Keep the new unit while its buff is made and applied.
    const platform::objects::RefPtr<Agent> held(ward);
    auto* const buff = dynamic_cast<BuffBstt*>(CreateAgent(BuffBstt::kTypeCode));
    if (buff != nullptr) {
        // The settings and the arming timer are in place before the ward's ability list takes the
        // buff and others are notified.
        buff->TrapAttach(*ward, LevelSettings());
        units.AddAbilityAndNotify(*ward, *buff);
    }
    units.PostUsudEvent(*caster, *ward);
    return ward;
}

void AbilityAsta::SpellEffect() {
    SetWard(targetX.Value(), targetY.Value());
}

TESSERA_BIND_CLASS(BuffBstt, "Bstt")
TESSERA_BIND_CLASS(AbilityAsta, "Asta")

}  // namespace tessera
