/*
 * Keeps a unit's ground marks in step with the unit by passing decal indices held in the unit to
 * the ground mark services. The field shadowState carries both the kind of shadow and its decal:
 * zero or more is a decal index, negative values stand for no shadow, a laid ground image or a
 * hidden one. Each update function first leaves when there is no decal to move, then works out a
 * point and whether it lies over a platform, and sets mode and position together. Switches and
 * indices live in the unit, so calls can come in while no decal exists.
 */
#include "sim/units/visuals/unit_shadow.h"

#include "base/game_constants.h"
#include "objectdata/type_ui_records.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sim/units/types/unit_names.h"
#include "sim/units/visuals/unit_selection_circle.h"
#include "world/effects/world_decal_facade.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

namespace names = unit_names;

constexpr TypeCode kRootCode = CodeFromString("Aroo");
constexpr std::uint32_t kUnitFlagUprooted = 0x8000000;
constexpr std::uint32_t kUnitFlagAirborne = 0x20000000;

Vector3 PositionOf(const Unit& unit) {
    return unit.GetPositionRef()->GetPosition();
}

// The constant is looked up only when it is needed; a mark that is not floating gets height 0.
float FloatingHeight(const bool floating) {
    return floating ? GetGameConstFloat(names::kUnitMarksSection, names::kFlyingDecalHeightKey) : 0.0f;
}

bool TakesGroundImage(const Unit& unit) {
    if (!IsUnitStructure(unit)) return false;
    return FindAbility(unit, kRootCode) == nullptr || (unit.unitFlags & kUnitFlagUprooted) != 0;
}

}  // namespace

void SetUnitShadow(Unit& unit, const bool on) {
    GroundMarkServices& marks = GetGroundMarkServices();
    const TypeUIRecord* const ui = GetTypeUIRecord(unit.typeRecord);
    if (!on) {
        // Turning off twice is harmless. A hidden ground image was lifted when it was hidden, so
        // for that state only the reset to kNoShadow below remains.
        if (unit.shadowState == kNoShadow) return;
        if (unit.shadowState == kShadowGroundImage && ui != nullptr)
            marks.SetGroundImage(ui->groundImage.c_str(), PositionOf(unit), false);
        if (unit.shadowState >= 0) marks.RemoveDecal(unit.shadowState);
        unit.shadowState = kNoShadow;
        return;
    }
    if (ui == nullptr) return;
    if (TakesGroundImage(unit)) {
        if (ui->groundImage.empty()) return;
        marks.SetGroundImage(ui->groundImage.c_str(), PositionOf(unit), true);
        unit.shadowState = kShadowGroundImage;
        return;
    }
    if (ui->shadowImage.empty()) return;
    // The new index replaces whatever shadowState held, so an existing shadow has to be turned off
    // before another is turned on.
    unit.shadowState = marks.CreateImageDecal(ui->shadowImage.c_str(), ui->shadowSize[0], ui->shadowSize[1],
                                              ui->shadowOffset[0], ui->shadowOffset[1], PositionOf(unit));
}

// States that already match the request fall through all three branches, so hiding a hidden ground
// image does not lift it a second time.
void ShowUnitShadow(Unit& unit, const bool show) {
    if (unit.shadowState >= 0) {
        GetGroundMarkServices().ShowDecal(unit.shadowState, show);
    } else if (unit.shadowState == kShadowGroundImage && !show) {
        SetUnitShadow(unit, false);
        // Must follow the call above, which leaves kNoShadow; otherwise a later show would find
        // nothing to lay again.
        unit.shadowState = kShadowGroundImageHidden;
    } else if (unit.shadowState == kShadowGroundImageHidden && show) {
        SetUnitShadow(unit, true);
        unit.shadowState = kShadowGroundImage;
    }
}

void SetUnitShadowAlpha(Unit& unit, const std::uint32_t alpha) {
    // Only the low byte counts: 0x7F gives the colour 0x7F000000, and 0x17F gives the same.
    if (unit.shadowState >= 0) GetGroundMarkServices().SetDecalColor(unit.shadowState, (alpha & 0xFFu) << 24);
}

void UpdateUnitShadowPosition(Unit& unit) {
    // Ground images have negative states and stay where they were laid; only decals follow.
    if (unit.shadowState < 0) return;
    bool floating = false;
    Vector3 point;
    // For an airborne unit without a height lock the platform question is put to the ground under
    // its model point. The returned height is not used, only the platform answer. In all other
    // cases GetUnitModelPoint reports floating itself.
    if ((unit.unitFlags & kUnitFlagAirborne) != 0 && unit.heightLockCount <= 0) {
        point = GetUnitModelPoint(unit, nullptr);
        std::int32_t onPlatform = 0;
        GetGroundHeight(-1, &onPlatform, point.x, point.y, 0);
        floating = onPlatform != 0;
    } else {
        point = GetUnitModelPoint(unit, &floating);
    }
    GroundMarkServices& marks = GetGroundMarkServices();
    marks.SetDecalMode(unit.shadowState, floating, FloatingHeight(floating));
    marks.SetDecalPosition(unit.shadowState, point);
}

void UpdateUnitSelectionDecals(Unit& unit) {
    const std::int32_t decals[] = {OwnSelectionCircle(unit), IndicatorDecal(unit), OtherPlayerCircle(unit)};
    // Leaves before the model point is worked out, since many calls may concern units without a
    // circle.
    if (decals[0] < 0 && decals[1] < 0 && decals[2] < 0) return;
    bool floating = false;
    const Vector3 point = GetUnitModelPoint(unit, &floating);
    GroundMarkServices& marks = GetGroundMarkServices();
    for (const std::int32_t decal : decals) {
        if (decal < 0) continue;
        if (unit.raisedDecal == 0) {
            marks.SetDecalMode(decal, floating, FloatingHeight(floating));
        } else if (!(point.z > 0.0f)) {
            marks.SetDecalMode(decal, false, 0.0f);
        }
        marks.SetDecalPosition(decal, point);
    }
}

// For size 25 the own circle and the indicator get side 50, and with an extra of 0.5 the other
// player's circle gets 2 x 25.5 = 51.
void SetUnitSelectionCircleSize(Unit& unit, const Real size) {
    GroundMarkServices& marks = GetGroundMarkServices();
    for (const std::int32_t decal : {OwnSelectionCircle(unit), IndicatorDecal(unit)}) {
        if (decal >= 0) marks.SetDecalSize(decal, 2 * size, 2 * size);
    }
    if (OtherPlayerCircle(unit) >= 0) {
        const float side =
            2 * (size + GetGameConstFloat(names::kUnitMarksSection, names::kSelectionCircleExtraKey));
        marks.SetDecalSize(OtherPlayerCircle(unit), side, side);
    }
}

void SetUnitSecondDecalAllowed(Unit& unit, const bool allowed) {
    if (IsUnitStructure(unit) || (unit.secondDecalAllowed != 0) == allowed) return;
    // Stores the permission and leaves the decal alone; the next SetUnitSecondDecalShown call
    // applies it.
    unit.secondDecalAllowed = allowed ? 1 : 0;
}

void SetUnitSecondDecalShown(Unit& unit, const bool shown) {
    // Kept even while there is no decal, so the switch does not depend on when the decal is made.
    unit.secondDecalShown = shown ? 1 : 0;
    if (unit.secondDecal >= 0)
        GetGroundMarkServices().ShowDecal(unit.secondDecal, unit.secondDecalAllowed != 0 && shown);
}

void UpdateUnitSecondDecalPosition(Unit& unit) {
    if (unit.secondDecal < 0) return;
    Vector3 point = PositionOf(unit);
    std::int32_t onPlatform = 0;
    // Height and platform answer come from the same query at the unit's own x and y, so the raised
    // mode below matches the z given to the decal.
    point.z = GetUnitViewHeightAt(unit, point.x, point.y, &onPlatform);
    GroundMarkServices& marks = GetGroundMarkServices();
    marks.SetDecalMode(unit.secondDecal, onPlatform != 0, 0.0f);
    marks.SetDecalPosition(unit.secondDecal, point);
}

void RemoveUnitSecondDecal(Unit& unit) {
    if (unit.secondDecal < 0) return;
    GetGroundMarkServices().RemoveDecal(unit.secondDecal);
    // The world reuses the index for the next decal: the unit must not show or move that one.
    unit.secondDecal = -1;
}

// Ownership passes to the caller along with the index. A unit without a splat hands over -1, and
// kSplatTaken tells that apart from a splat that is out; taking twice answers kSplatTaken.
std::int32_t TakeUnitTypeSplat(Unit& unit) {
    const std::int32_t splat = unit.typeSplat;
    unit.typeSplat = kSplatTaken;
    return splat;
}

bool GiveUnitTypeSplat(Unit& unit, const std::int32_t splat) {
    // Refusing here protects a splat the unit holds, whose index would otherwise be overwritten.
    if (unit.typeSplat != kSplatTaken) return false;
    unit.typeSplat = splat;
    return true;
}

}  // namespace tessera
