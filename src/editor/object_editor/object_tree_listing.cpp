/*
 * Works out which types belong under each branch of the object editor's tree. A unit's race group
 * and kind are computed from the unit table, and a listing call walks all candidates, keeps those
 * that match the pair asked for and sorts them. Standard codes come from the data tables and
 * custom codes from the change store, but the race and kind of a custom unit are still read from
 * the unit table. Nothing is kept between calls, so each one sees the current tables and store.
 */
#include "editor/object_editor/object_tree_listing.h"

#include "base/code_sorting.h"
#include "objectdata/item_data_table.h"
#include "objectdata/object_data_names.h"
#include "objectdata/object_mod_store.h"
#include "objectdata/unit_data_table.h"

namespace tessera {
namespace {

namespace names = object_data_names;

constexpr int kInEditorSlot = names::UnitSlot("inEditor");
constexpr int kSpecialSlot = names::UnitSlot("isSpecial");
constexpr int kCampaignSlot = names::UnitSlot("isCampaign");
constexpr int kRaceCount = 4;
constexpr int kCampaignGroup = 4;
constexpr int kFurtherGroup = 5;

bool Fits(const UnitDataTable& units, const TypeCode code, const int group, const int kind) {
    return GetRaceGroup(units, code) == group && GetUnitKind(units, code) == kind;
}

std::vector<TypeCode> SortedUnits(std::vector<TypeCode> codes) {
    SortUnitCodes(codes.data(), codes.size());
    return codes;
}

}  // namespace

int GetRaceGroup(const UnitDataTable& units, const TypeCode code) {
    const int race = units.GetRaceIndex(code);
    if (race >= 0 && race < kRaceCount) return race;
    // A race index below 4 is its own group. The other race splits into 4 for campaign units and 5
    // for the rest; any remaining index gives -1, which equals no group asked for, so Fits drops
    // the type.
    if (race != names::kOtherRaceIndex) return -1;
    return units.GetBoolField(code, kCampaignSlot) ? kCampaignGroup : kFurtherGroup;
}

int GetUnitKind(const UnitDataTable& units, const TypeCode code) {
    // The first match decides: a special building is kind 3 and not 1.
    if (units.GetBoolField(code, kSpecialSlot)) return 3;
    if (units.IsBuilding(code)) return 1;
    if (IsHeroCode(code)) return 2;
    return 0;
}

std::vector<TypeCode> ListStandardUnits(const UnitDataTable& units, const int group, const int kind) {
    std::vector<TypeCode> codes;
    for (int n = 0; n < units.CountTypes(false); ++n) {
        const TypeCode code = units.GetCodeAt(n);
        // A type kept out of the editor is never shown, though custom types based on it are.
        if (code == 0 || !units.GetBoolField(code, kInEditorSlot)) continue;
        if (Fits(units, code, group, kind)) codes.push_back(code);
    }
    return SortedUnits(std::move(codes));
}

std::vector<TypeCode> ListStandardItems(const ItemDataTable& items) {
    std::vector<TypeCode> codes;
    for (int n = 0; n < items.CountTypes(false); ++n) {
        if (const TypeCode code = items.GetCodeAt(n); code != 0) codes.push_back(code);
    }
    SortItemCodes(codes.data(), codes.size());
    return codes;
}

std::vector<TypeCode> ListCustomUnits(const ObjectModStore* const store, const UnitDataTable& units,
                                      const int group, const int kind) {
    std::vector<TypeCode> codes;
    if (store == nullptr) return codes;
    for (int n = 0; n < store->CountCustom(-1); ++n) {
        const TypeCode code = store->GetCustomCodeAt(n, -1);
        // The store keeps units and items under one index, so items are dropped before the unit
        // table is asked about the code.
        if (code != 0 && !store->IsItem(code) && Fits(units, code, group, kind)) codes.push_back(code);
    }
    return SortedUnits(std::move(codes));
}

std::vector<TypeCode> ListCustomItems(const ObjectModStore* const store) {
    std::vector<TypeCode> codes;
    if (store == nullptr) return codes;
    for (int n = 0; n < store->CountCustom(-1); ++n) {
        const TypeCode code = store->GetCustomCodeAt(n, -1);
        if (code != 0 && store->IsItem(code)) codes.push_back(code);
    }
    SortItemCodes(codes.data(), codes.size());
    return codes;
}

}  // namespace tessera
