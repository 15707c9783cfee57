/*
 * Reads the doodad and destructable tables into plain lists for the palette; a table that is not
 * there adds nothing. BuildDoodadGroupList encodes the group numbers that DoodadGroupName and
 * BuildDoodadTypeList decode, so the offset of 2 has to change in all three together.
 */
#include "editor/document/placement_type_lists.h"

#include <algorithm>
#include <string>

#include "base/code_sorting.h"
#include "base/game_text.h"
#include "base/text_utilities.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/doodad_data_tables.h"

namespace tessera {

std::string DoodadGroupName(const std::int32_t group) {
    // Zeroed so that a missing table yields an empty name.
    char name[kGameTextSize] = {};
    if (group >= 0) {
        if (const DoodadDataTable* const doodads = GetDoodadDataTable())
            doodads->GetGroupName(group, name, sizeof name);
    } else if (const DestructableDataTable* const destructables = GetDestructableDataTable()) {
        destructables->GetCategoryName(-2 - group, name, sizeof name);
    }
    return name;
}

void BuildDoodadGroupList(std::vector<std::int32_t>& groups) {
    groups.clear();
    if (const DoodadDataTable* const doodads = GetDoodadDataTable()) {
        for (std::int32_t i = 0; i < doodads->GetGroupCount(); ++i) groups.push_back(i);
    }
    if (const DestructableDataTable* const destructables = GetDestructableDataTable()) {
        // Category 0 becomes -2 and category 3 becomes -5, which decodes as -2 - (-5) = 3. That
        // leaves -1 free to mean any doodad.
        for (std::int32_t i = 0; i < destructables->GetCategoryCount(); ++i) groups.push_back(-i - 2);
    }
    // The names are looked up anew for every comparison. The stable sort keeps groups that compare
    // equal in the order added, doodads before destructables.
    std::stable_sort(groups.begin(), groups.end(), [](const std::int32_t a, const std::int32_t b) {
        return CompareTextEmptyLast(DoodadGroupName(a).c_str(), DoodadGroupName(b).c_str(), true) < 0;
    });
}

void BuildDoodadTypeList(const DoodadTypeFilter& filter, std::vector<TypeCode>& types) {
    types.clear();
    if (filter.group <= -2) {
        const DestructableDataTable* const table = GetDestructableDataTable();
        if (table == nullptr) return;
        for (int n = 0; n < table->GetRowCount(); ++n) {
            const TypeCode code = table->GetCodeAt(n);
            // Rows with code 0 are passed over, and the category is decoded back from the group
            // number.
            if (code == 0 || table->GetCategoryIndex(code) != -2 - filter.group) continue;
            if (filter.tileset != 0 && !table->IsAllowedOnTileset(code, filter.tileset)) continue;
            types.push_back(code);
        }
        if (filter.sort) SortDestructableCodes(types.data(), types.size());
        return;
    }
    const DoodadDataTable* const table = GetDoodadDataTable();
    if (table == nullptr) return;
    for (int n = 0; n < table->GetRowCount(); ++n) {
        const TypeCode code = table->GetCodeAt(n);
        // Group -1 skips the group test, so it gathers doodads from every group but no
        // destructables.
        if (code == 0 || (filter.group != -1 && table->GetGroupIndex(code) != filter.group)) continue;
        if (filter.tileset != 0 && !table->IsAllowedOnTileset(code, filter.tileset)) continue;
        types.push_back(code);
    }
    if (filter.sort) SortDoodadCodes(types.data(), types.size());
}

}  // namespace tessera
