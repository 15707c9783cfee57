/*
 * Ties a slot of the path finder's warp table to a gate unit. Loading takes a slot and writes its
 * number into the cells around the owner; release writes 0 into them and gives the slot back. Slot
 * 0 means no region, both in warpSlot and in the marked cells.
 */
#include "sim/abilities/classes/warp/ability_awrp_warp_region.h"

#include "object/classes/class_binding.h"
#include "object/map_rect.h"
#include "objectdata/ability_data_row.h"
#include "pathing/warp_region_table.h"
#include "sim/abilities/base/ability_data_columns.h"
#include "sim/abilities/classes/warp/warp_regions.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/visuals/unit_visuals.h"

namespace tessera {

void AbilityAwrp::MarkRegion(const std::uint32_t slot) const {
    WarpRegionTable* const table = GameWarpRegions();
    const Unit* const owner = OwnerUnitOfAbility();
    const PathGrid* const grid = GetPathGrid();
    if (table == nullptr || owner == nullptr || grid == nullptr) return;
    const Vector3 at = owner->position.GetPosition();
    const Real w = halfWidth.Value();
    const Real h = halfHeight.Value();
    table->SetWarpRect(WarpCellsOfWorldRect(at.x - w, at.y - h, at.x + w, at.y + h), slot, grid->Width(),
                       grid->Height());
}

void AbilityAwrp::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    WarpRegionTable* const table = GameWarpRegions();
    warpSlot = table != nullptr ? table->AllocWarpSlot() : 0;
    // The row holds full sizes, the members half of them, because the rectangle is built outward
    // from the owner: a width of 256 is kept as 128 and spans x - 128 to x + 128.
    halfWidth.SetValue(Real{0.5f} * row.GetReal(ability_columns::kDataA[0]));
    halfHeight.SetValue(Real{0.5f} * row.GetReal(ability_columns::kDataB[0]));
    Ability::AbilityLoadData(unit, row);
    if (warpSlot != 0) MarkRegion(warpSlot);
}

void AbilityAwrp::ReleaseWarpRegion() {
    if (warpSlot == 0) return;
    // The cells lose the number before the slot is handed back, or its next holder would own them
    // too. Zeroing warpSlot afterwards turns a second release into a no-op.
    MarkRegion(0);
    if (WarpRegionTable* const table = GameWarpRegions()) table->FreeWarpSlot(warpSlot);
    warpSlot = 0;
}

void AbilityAwrp::OnRemoval() {
    // Release finds its cells through the owner, so it runs before the base class's removal.
    ReleaseWarpRegion();
    Ability::OnRemoval();
}

Vector2 AbilityAwrp::GetWarpDestination() const {
    const WarpRegionTable* const table = GameWarpRegions();
    if (table == nullptr || warpSlot == 0) return {};
    return GridToWorldPoint(table->GetWarpDestination(warpSlot));
}

void AbilityAwrp::SetWarpDestination(const Real x, const Real y) {
    if (WarpRegionTable* const table = GameWarpRegions())
        table->SetWarpDestination(warpSlot, WorldToGridPoint({x, y}));
}

void AbilityAwrp::SetWarpEnabled(const bool on) {
    if (WarpRegionTable* const table = GameWarpRegions()) table->SetWarpEnabled(warpSlot, on);
    Unit* const owner = OwnerUnitOfAbility();
    // Without an owner the region is still switched; only the display is left out.
    if (owner == nullptr) return;
    if (on) {
        AddUnitAnimTag(*owner, kOpenAnimTag);
    } else {
        RemoveUnitAnimTag(*owner, kOpenAnimTag);
    }
    PlayUnitAnimTaskNow(*owner, kChangeAnimationKind);
}

bool AbilityAwrp::IsWarpEnabled() const {
    const WarpRegionTable* const table = GameWarpRegions();
    return table != nullptr && table->IsWarpEnabled(warpSlot);
}

TESSERA_BIND_CLASS(AbilityAwrp, "Awrp")

}  // namespace tessera
