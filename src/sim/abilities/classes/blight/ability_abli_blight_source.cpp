/*
 * Ties a spreading disc of blight to the ability that made it. Loading the data creates the disc
 * and keeps only its handle, so later steps resolve the handle again and do nothing when the disc
 * is gone. Enabling leads into BlightTrigger, which starts the growth, holds it back while the
 * ability is disabled, or adds a step once growth has started. Clears elsewhere on the map come in
 * through RestoreBlightSources.
 */
#include "sim/abilities/classes/blight/ability_abli_blight_source.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "objectdata/ability_data_row.h"
#include "sim/abilities/base/ability_data_columns.h"
#include "sim/abilities/classes/blight/blight_geometry.h"
#include "sim/abilities/classes/effects/effect_xbli_blight_spreader.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {

namespace {

// An owner with this buff may still start or grow its blight while the ability is disabled.
constexpr TypeCode kFrozenBuff = CodeFromString("Bfrz");
constexpr std::uint32_t kUnitFlagGone = 0x100;

}  // namespace

BlightSpreader* AbilityAbli::Blight() const {
    return dynamic_cast<BlightSpreader*>(ResolveHandle(blightEffect.Handle()));
}

void AbilityAbli::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    const Real interval = row.GetReal(ability_columns::kDataA[0]);
    const Real step = row.GetReal(ability_columns::kDataB[0]);
    blightRange.SetValue(row.GetReal(ability_columns::kDataC[0]));
    // The value is cut to a whole number first, so 0.5 counts as 0 and leaves the flag unset.
    if (static_cast<std::int32_t>(row.GetReal(ability_columns::kDataD[0])) != 0) flags |= kFlagKeep;
    if (auto* const blight = dynamic_cast<BlightSpreader*>(CreateAgent(kBlightSpreaderCode))) {
        const Vector3 at = unit.position.GetPosition();
        // The mask keeps the shift below 32, where it is defined; player 3 gives 0x8.
        const std::uint32_t bit = 1u << (static_cast<std::uint32_t>(unit.OwnerPlayerIndex()) & 31u);
        blight->Setup(at.x, at.y, blightRange.Value(), interval, step, bit, true);
        blightEffect.Set(GetAgentLink(blight), 0);
    }
    Ability::AbilityLoadData(unit, row);
}

void AbilityAbli::OnEnabled() {
    Ability::OnEnabled();
    // Without this return each further enabling would reach the growing branch of BlightTrigger
    // and add an extra step. Flags 0x80 stop here, while 0x180 go on because a call was held back.
    if ((flags & kFlagGrowing) != 0 && (flags & kFlagHeldBack) == 0) return;
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    const Vector3 at = owner->position.GetPosition();
    BlightTrigger(at.x, at.y, kRealZero);
}

void AbilityAbli::BlightTrigger(const Real x, const Real y, const Real extra) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || (owner->unitFlags & kUnitFlagGone) != 0) return;
    if (disableCount > 0 && FindAbility(*owner, kFrozenBuff) == nullptr) {
        // Only the fact of the call is kept, not its point or extra: OnEnabled asks again from the
        // owner's own place with extra 0.
        flags |= kFlagHeldBack;
        return;
    }
    flags &= ~kFlagHeldBack;
    // With a reach of 512 and an extra of 0, points up to 768 away count.
    if (!owner->position.IsWithinRangeOfPoint(blightRange.Value() + kTriggerMargin + extra, x, y)) return;
    BlightSpreader* const blight = Blight();
    if (blight == nullptr) return;
    if ((flags & kFlagGrowing) != 0) {
        blight->GrowthStep(true);
        return;
    }
    // Set only after the disc was resolved, so a call that finds no disc does not mark the growth
    // as started.
    flags |= kFlagGrowing;
    blight->StartGrowth();
}

void AbilityAbli::RestoreBlight(const Real x, const Real y, const Real radius) {
    BlightSpreader* const blight = Blight();
    if ((flags & kFlagGrowing) == 0 || blight == nullptr || blight->mode == 0 || blight->steps == 0) return;
    // A disc still growing paints itself whole again at its next step.
    if (blight->stepTimer.IsScheduled()) return;
    // Discs whose centres lie further apart than their radii and a cell share no cell.
    const Vector3 at = blight->center.GetPosition();
    // A disc grown to 512 and a clear of radius 128 give 768. Offsets of 600 and 500 make 610000,
    // above 768 squared (589824), so that disc is left alone.
    const Real reach = blight->ReachedRadius() + radius + kBlightCell;
    const Real dx = at.x - x;
    const Real dy = at.y - y;
    if (dx * dx + dy * dy > reach * reach) return;
    blight->GrowthStep(false);
}

void RestoreBlightSources(const Real x, const Real y, const Real radius) {
    for (AbilityAbli* const source : CollectAgentsOfType<AbilityAbli>(AbilityAbli::kTypeCode, true))
        source->RestoreBlight(x, y, radius);
}

void AbilityAbli::OnRemoval() {
    // The disc is found through the handle, so it has to be removed before the handle is emptied.
    if (BlightSpreader* const blight = Blight()) RemoveAgent(blight);
    blightEffect.Set(nullptr, 0);
    Ability::OnRemoval();
}

TESSERA_BIND_CLASS(AbilityAbli, "Abli")

}  // namespace tessera
