/*
 * Creates the objects that a map's units part lists and reports how many were placed.
 * PlacePreplacedUnits reads the records, refuses the map if that fails, sorts the pointers with
 * OrderForCreation, then creates each object and applies its settings. A unit gets its experience,
 * life, mana and items first and its waygate target after that. CheckPreplacedUnits makes the same
 * read and refusal without creating anything, and LogScriptMadeUnits only writes debug lines.
 */
#include "entry/preplaced_units.h"

#include <algorithm>
#include <array>
#include <string>

#include "game/player.h"
#include "objectdata/unit_data_table.h"
#include "platform/support/debug_log.h"
#include "sim/abilities/base/item_support.h"
#include "sim/abilities/classes/items/ability_ainv_inventory.h"
#include "sim/abilities/classes/warp/ability_awrp_warp_region.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/hero_functions.h"
#include "sim/units/abilities/unit_inventory.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/search/unit_search.h"
#include "sim/units/widgets/widget.h"
#include "world/map/map_region_rects.h"
#include "world/map/world_map_load.h"
#include "world/placed/placed_unit_records.h"
#include "world/placed/unit_layer.h"
#include "world/world_names.h"

namespace tessera {
namespace {

namespace support = platform::support;

// As a map's own creation of them: finished units for their owner, with the supply their type
// uses and provides.
constexpr std::uint32_t kPlacedUnitOptions = kCreateCountFinished | kCreateUseSupply | kCreateProvideSupply;
// Marks a life or mana setting the map left open; the unit then keeps the value it was created
// with.
constexpr std::int32_t kNoValue = -1;

// The owners in their order of creation.
constexpr std::array<int, 14> kOwnerOrder = {
    kHostileNeutralPlayer, kPassiveNeutralPlayer, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

void ApplySettings(Unit& unit, const PlacedObjectSettings& settings, const Real x, const Real y) {
    if (settings.level > 1) {
        // The threshold of a level is what it takes to leave it: a hero reaches its level with the
        // threshold of the level below.
        const std::int32_t missing = GetHeroXpThreshold(settings.level - 1) - GetHeroExperience(unit);
        // Experience is only ever added: a level 3 setting asks for the threshold of level 2, and
        // a hero already at or past it is left alone.
        if (missing > 0) AddHeroExperience(unit, missing, false, true, false);
    }
    // The setting is a percentage of the life the unit has now, after any experience given above.
    // With 500 life, a setting of 40 gives 200; a setting of 150 is held to 100 and changes
    // nothing.
    if (settings.hitPoints != kNoValue)
        unit.SetLife(unit.GetLife() * static_cast<Real>(std::clamp(settings.hitPoints, 0, 100)) / Real(100));
    // Mana is an amount and not a percentage, and a negative one other than the open mark becomes
    // 0.
    if (settings.mana != kNoValue) unit.mana.SetValue(static_cast<Real>(std::max(settings.mana, 0)));
    // An item its inventory cannot take lies at the unit's feet.
    for (const InventoryItem& entry : settings.inventory) {
        Item* const item = CreateItemAtPoint(entry.item, x, y);
        // A code that makes no item is passed over, and the rest of the inventory is still handed
        // out.
        if (item != nullptr && PutItemInSlot(unit, *item, entry.slot, 0) == 0) PlaceItemAtPoint(*item, x, y);
    }
}

// A placed waygate whose settings name a region of the map opens to the region's centre; one that
// names none, or a region the map lacks, stays closed.
void OpenWaygate(Unit& unit, const PlacedObjectSettings& settings,
                 const std::vector<MapRegionRect>& regions) {
    if (settings.waygateTarget < 0) return;
    auto* const gate = dynamic_cast<AbilityAwrp*>(FindAbility(unit, AbilityAwrp::kTypeCode));
    const MapRegionRect* const region = FindMapRegion(regions, settings.waygateTarget);
    if (gate == nullptr || region == nullptr) return;
    // The midpoint of the rectangle: a region from 0 to 256 across gives 128. The destination is
    // set before the gate is enabled, so it is not open without one.
    gate->SetWarpDestination((region->minX + region->maxX) / 2, (region->minY + region->maxY) / 2);
    gate->SetWarpEnabled(true);
}

// A placed hero's level and what it carries, as the map's settings gave them.
void LogHeroStart(const Unit& unit, const char* const code) {
    std::string items;
    for (std::int32_t slot = 0; slot < AbilityAInv::kSlots; ++slot) {
        const auto* const item = static_cast<const Widget*>(GetUnitItemInSlot(unit, slot));
        // Empty slots are left out of the line, while the others keep their slot number.
        if (item == nullptr) continue;
        char itemCode[kTypeCodeTextSize];
        CodeToString(item->typeRecord, itemCode);
        items += " " + std::to_string(slot) + ":" + itemCode;
    }
    support::DebugLog(support::LogLevel::kDebug, "game start: hero %s is level %d, carrying%s", code,
                      static_cast<int>(GetUnitLevel(unit)), items.empty() ? " nothing" : items.c_str());
}

}  // namespace

// The pointers lead into the caller's records, which must outlive the result and must not be
// resized while it is in use. A record whose kind or owner matches none of the passes is absent
// from the result, so the placing code does not count it as skipped either.
std::vector<const PlacedUnitRecord*> OrderForCreation(const std::vector<PlacedUnitRecord>& records) {
    std::vector<const PlacedUnitRecord*> ordered;
    const auto byId = [](const PlacedUnitRecord* a, const PlacedUnitRecord* b) { return a->id < b->id; };
    // Appends the records that match and sorts just the part it added, so groups taken earlier
    // keep their place. Records with equal ids stay in the order the map lists them.
    const auto take = [&](auto&& wanted) {
        const std::size_t first = ordered.size();
        for (const PlacedUnitRecord& record : records)
            if (wanted(record)) ordered.push_back(&record);
        std::stable_sort(ordered.begin() + static_cast<std::ptrdiff_t>(first), ordered.end(), byId);
    };
    take([](const PlacedUnitRecord& r) { return GetPlacedCodeKind(r.code) == kPlacedItemKind; });
    // The kind is the outer loop, so every owner's buildings come before the first unit. A
    // building of player 0 with id 9 is created before a hostile neutral unit with id 1.
    for (const int kind : {kPlacedBuilding, kPlacedUnit}) {
        for (const int owner : kOwnerOrder) {
            take([&](const PlacedUnitRecord& r) {
                return GetPlacedCodeKind(r.code) == kind && r.settings.owner == owner;
            });
        }
    }
    return ordered;
}

namespace {

// Shared by the check and the placing, so that both refuse a damaged units part in the same way.
bool LoadRecordsOrRefuse(const char* const mapName, std::vector<PlacedUnitRecord>& records) {
    if (LoadPlacedUnitRecords(records)) return true;
    RefuseMapPart(mapName, world_names::kUnitLayerExtension);
    return false;
}

}  // namespace

bool CheckPreplacedUnits(const char* const mapName) {
    std::vector<PlacedUnitRecord> records;
    return LoadRecordsOrRefuse(mapName, records);
}

PlacedCounts PlacePreplacedUnits(const char* const mapName) {
    PlacedCounts counts;
    std::vector<PlacedUnitRecord> records;
    if (!LoadRecordsOrRefuse(mapName, records)) {
        // Leaves all counts at zero, so the caller must look at refused to tell this from a map
        // that places nothing.
        counts.refused = true;
        return counts;
    }
    // Read once for all waygates. Damaged regions do not stop the placing; they only cost a
    // warning.
    std::vector<MapRegionRect> regions;
    if (!LoadMapRegionRects(regions))
        support::DebugLog(support::LogLevel::kWarning,
                          "game start: the map's regions are damaged; its waygates stay closed");
    for (const PlacedUnitRecord* const record : OrderForCreation(records)) {
        // Placeholders are counted and passed over before anything tries to create an object from
        // their code.
        if (IsRandomPlaceholderCode(record->code) || IsRandomLevelCode(record->code)) {
            ++counts.skipped;
            continue;
        }
        Real x = record->x;
        Real y = record->y;
        if (GetPlacedCodeKind(record->code) == kPlacedItemKind) {
            if (CreateItemAtPoint(record->code, x, y) != nullptr) {
                ++counts.items;
            } else {
                ++counts.skipped;
            }
            continue;
        }
        Real facing = record->facing;
        Unit* const unit =
            CreateUnit(record->settings.owner, record->code, x, y, facing, kPlacedUnitOptions, 1, -1);
        // A unit that could not be created is counted as skipped, and its settings, with the items
        // in them, are dropped.
        if (unit == nullptr) {
            ++counts.skipped;
            continue;
        }
        ApplySettings(*unit, record->settings, x, y);
        OpenWaygate(*unit, record->settings, regions);
        // Asking for the level first saves the text work for each unit when nobody reads it.
        if (support::IsDebugLogEnabled(support::LogLevel::kDebug)) {
            char code[kTypeCodeTextSize];
            CodeToString(record->code, code);
            // The position is read back from the unit, so the line shows where it stands and not
            // where the record asked for it.
            const Vector3 at = unit->GetPositionRef()->GetPosition();
            support::DebugLog(support::LogLevel::kDebug, "game start: placed %s of player %d at (%.1f, %.1f)",
                              code, static_cast<int>(record->settings.owner), static_cast<double>(at.x),
                              static_cast<double>(at.y));
            if (IsHeroCode(record->code)) LogHeroStart(*unit, code);
        }
        ++counts.units;
    }
    support::DebugLog(support::LogLevel::kInfo,
                      "game start: the map placed %d units and %d items (%d left out)", counts.units,
                      counts.items, counts.skipped);
    return counts;
}

// Lists whatever units the search finds without checking who made them, so it has to run while the
// script's units are the only ones there.
void LogScriptMadeUnits() {
    if (!support::IsDebugLogEnabled(support::LogLevel::kDebug)) return;
    // A list holding only its end mark sets no search options.
    const SearchWord everyUnit[] = {kSearchEndOfOptions};
    FindUnits(
        [](Unit& unit, void*) -> std::int32_t {
            char code[kTypeCodeTextSize];
            CodeToString(unit.typeRecord, code);
            const Vector3 at = unit.GetPositionRef()->GetPosition();
            support::DebugLog(support::LogLevel::kDebug,
                              "game start: the script made %s of player %d at (%.1f, %.1f)", code,
                              static_cast<int>(unit.OwnerPlayerIndex()), static_cast<double>(at.x),
                              static_cast<double>(at.y));
            return 1;
        },
        nullptr, everyUnit);
}

}  // namespace tessera
