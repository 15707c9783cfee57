/*
 * Makes illusions of units, gives them their buff and ends the journey of an image. CreateIllusion
 * finds room, creates a unit of the source's type, then copies hero state, disables abilities and
 * copies life and mana, in that order. Its callers pass the result to StartIllusionBuff, which
 * sets the duration and the damage factors. FinishImage either shows an illusion or gives the real
 * caster back its visibility and abilities.
 */
#include "sim/abilities/classes/illusions/illusions.h"

#include "game/game.h"

#include "game/simulation_events_messages.h"
#include "game/simulation_events_raise.h"
#include "object/classes/value_members.h"
#include "object/handle_table.h"
#include "object/typed_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/classes/buffs/buff_bomi_illusion.h"
#include "sim/abilities/classes/heroes/ability_aher_hero.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_pool.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/placement/unit_level_placement.h"
#include "sim/units/sight/detector_record.h"
#include "sim/units/sight/unit_visibility.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/widgets/widget_footprint.h"

namespace tessera {

namespace {

// A unit the illusion is made of carries over more than its type: the maximum is changed alone,
// then the current value is set.
constexpr std::int32_t kMaximumOnly = -1;

AbilityAHer* HeroAbilityOf(const Unit& unit) {
    return dynamic_cast<AbilityAHer*>(ResolveHandle(unit.heroAbility.Handle()));
}

void CopyHeroState(const Unit& source, Unit& illusion) {
    const AbilityAHer* const from = HeroAbilityOf(source);
    AbilityAHer* const to = HeroAbilityOf(illusion);
    // Units without a hero ability on both sides are left as they are, so callers need not ask
    // whether the source is a hero.
    if (from == nullptr || to == nullptr) return;
    HeroSnapshot snapshot;
    from->HeroExport(snapshot);
    to->HeroImport(snapshot);
}

void CopyLifeAndMana(const Unit& source, Unit& illusion) {
    // The change is the gap between the two maximums: a source with 500 and an illusion with 420
    // gives +80, and the reverse gives -80. The maximum goes first so that the current value set
    // next fits under it.
    AdjustUnitMaxLife(illusion, source.GetLifeMaximum() - illusion.GetLifeMaximum(), kMaximumOnly);
    illusion.SetLife(source.GetLife());
    AdjustUnitTimedValue(illusion, source.mana.GetMaximum() - illusion.mana.GetMaximum(), kMaximumOnly);
    illusion.mana.SetValue(source.mana.GetValue());
}

}  // namespace

// Every ability but the kept ones stays disabled: the kept ones are lowered once before the
// unit-wide raise lifts them back to where they were.
void DisableAbilitiesAnIllusionLoses(Unit& illusion) {
    for (const KeptIllusionAbility& kept : kKeptIllusionAbilities) {
        UnitOwnedAgent* const ability = FindAbility(illusion, kept.code, kept.byBaseClass, false, true, true);
        AbilityOperations* const ops = ability != nullptr ? ability->AsAbility() : nullptr;
        // Counting from 0, a kept ability goes to -1 here and back to 0 with the raise below,
        // while the others end at 1. Entries the unit has no ability for are skipped.
        if (ops != nullptr) ops->AbilityRemoveDisable(true, 1);
    }
    ChangeAbilityDisableCount(illusion, 1, false, true);
}

Unit* CreateIllusion(const std::int32_t player, Unit& source, const Real x, const Real y, Real facing,
                     const std::int32_t level) {
    // The search works on copies and leaves the free spot it found in them; CreateUnit must get
    // these, not x and y.
    Real spotX = x;
    Real spotY = y;
    // The room is checked before anything is made, so a failure leaves no unit to clean up.
    if (!FindWidgetPlacement(source, spotX, spotY, true, level)) {
        // The player hears why one image is missing; the others still appear.
        AppendGameEvent(JobMessageDue{player, kMessageNoRoomForIllusion, GetUnitTypeRace(source.typeRecord)});
        return nullptr;
    }
    Unit* const illusion = CreateUnit(player, static_cast<TypeCode>(source.typeRecord), spotX, spotY, facing,
                                      kCreateSecondRecord, 1, -1);
    if (illusion == nullptr) return nullptr;
    CopyHeroState(source, *illusion);
    DisableAbilitiesAnIllusionLoses(*illusion);
    // Comes after the hero state, which can alter the illusion's maximums; the gaps are measured
    // from what the illusion has by then.
    CopyLifeAndMana(source, *illusion);
    return illusion;
}

BuffBOmi* StartIllusionBuff(const TypeCode buffCode, Unit& illusion, const Real duration,
                            const Real dealtFactor, const Real takenFactor) {
    // This local reference holds the new agent while it is started and added, and ends with the
    // function. The pointer returned carries no ownership.
    const platform::objects::RefPtr<Agent> made(CreateAgentOfClass(buffCode));
    auto* const buff = dynamic_cast<BuffBOmi*>(made.Get());
    if (buff == nullptr) return nullptr;
    buff->Start(illusion, duration, dealtFactor, takenFactor);
    AddAbilityAndNotify(illusion, *buff);
    // The buff joins a unit whose abilities were disabled by CreateIllusion, so its own count is
    // lowered once to let it work. A unit without that disable would not match this step.
    buff->AbilityRemoveDisable(true, 1);
    return buff;
}

void ReleaseImageMarker(Agent* marker) {
    // Null and agents of another type are ignored, so callers can pass the result of ResolveHandle
    // without checking it.
    if (marker != nullptr && marker->GetTypeCode() == kDetectorRecordCode) marker->ApplyLinkOp();
}

void FinishImage(Unit& caster, Unit* unit, Agent* marker, const bool isReal, const Real x, const Real y) {
    if (!isReal) {
        if (unit != nullptr) ShowUnit(*unit);
        return;
    }
    // These two calls undo the one hide and one disable of AbilityAOmi::SpellEffect, so the real
    // image must be finished once per cast.
    DecUnitHideCounter(caster, true);
    ChangeAbilityDisableCount(caster, 1, false, false);
    // For the real image, unit only says whether a place was found; the one moved is always
    // caster. Null leaves it where it stands.
    if (unit != nullptr) {
        Real toX = x;
        Real toY = y;
        PlaceUnitAtPoint(caster, toX, toY, 1, true, -1);
    }
    IssueStopOrder(caster, true);
    ReleaseImageMarker(marker);
}

}  // namespace tessera
