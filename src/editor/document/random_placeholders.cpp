/*
 * Picks concrete object codes for random placeholders and checks the group references they hold.
 * ResolvePlaceholder chooses the source from settings.randomKind: a level goes straight to
 * RandomOfKind, a group goes through PickRandomGroupObject, and a list is drawn by weight. Group
 * and list entries may themselves be level codes, which ResolveLevelCode turns into a real type in
 * one further step. A result of 0 means that nothing could be picked.
 */
#include "editor/document/random_placeholders.h"

#include <algorithm>
#include <cstdint>

#include "base/c_random.h"
#include "base/weighted_list.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/item_data_table.h"
#include "objectdata/unit_data_table.h"
#include "world/map/map_info.h"
#include "world/placed/placed_object.h"
#include "world/placed/unit_layer.h"

namespace tessera {

namespace {

constexpr std::int32_t kFullChance = 100;

// A table that is not available gives 0, like an unknown kind. The level does not matter for
// buildings, nor the tileset for items.
TypeCode RandomOfKind(const int kind, const std::int32_t level, const char tileset) {
    switch (kind) {
        case kPlacedUnit: {
            const UnitDataTable* const units = GetUnitDataTable();
            return units != nullptr ? units->PickRandomUnit(level, tileset) : 0;
        }
        case kPlacedBuilding: {
            const UnitDataTable* const units = GetUnitDataTable();
            return units != nullptr ? units->PickRandomBuilding(tileset) : 0;
        }
        case kPlacedItemKind: {
            const ItemDataTable* const items = GetItemDataTable();
            return items != nullptr ? items->PickRandomItem(level) : 0;
        }
        default:
            return 0;
    }
}

char Tileset(const MapInfo& info) {
    return static_cast<char>(info.tilesetLetter);
}

}  // namespace

// With chances 30 and 20 the sum 50 is raised to 100, so rolls run from 1 to 99. Row 0 then gets 1
// to 30 and also 51 to 99, which is 79 of the 99 values, and row 1 gets the other 20.
std::int32_t RandomGroupRollRange(const RandomGroup& group) {
    // Summed in 64 bits and then capped, so large chances cannot overflow the 32-bit result.
    std::int64_t sum = 0;
    for (const RandomGroupRow& row : group.rows) sum += row.chance;
    if (sum < kFullChance) return kFullChance;
    return sum > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(sum);
}

// An empty group also gives 0, which is then no valid row; callers must check for rows before they
// index with the result.
std::int32_t RandomGroupRowAt(const RandomGroup& group, const std::int32_t roll) {
    std::int64_t running = 0;
    for (std::size_t i = 0; i < group.rows.size(); ++i) {
        running += group.rows[i].chance;
        if (running >= roll) return static_cast<std::int32_t>(i);
    }
    return 0;
}

// Returns an index into info.randomGroups, or -1. When two groups share an id, the first one is
// found.
std::int32_t FindRandomGroup(const MapInfo& info, const std::int32_t id) {
    for (std::size_t i = 0; i < info.randomGroups.size(); ++i) {
        if (info.randomGroups[i].id == id) return static_cast<std::int32_t>(i);
    }
    return -1;
}

TypeCode ResolveLevelCode(const TypeCode code, const char tileset) {
    int kind = 0;
    int level = 0;
    if (!ParseRandomLevelCode(code, kind, level)) return 0;
    return RandomOfKind(kind, level, tileset);
}

TypeCode PickRandomGroupObject(const MapInfo& info, const std::int32_t id, const std::int32_t column) {
    const std::int32_t index = FindRandomGroup(info, id);
    if (index < 0) return 0;
    const RandomGroup& group = info.randomGroups[static_cast<std::size_t>(index)];
    // The stored column count is capped at the size limit, so a larger count cannot lead past the
    // code array of a row.
    const std::int32_t columns = std::min(group.columnCount, kRandomGroupMaxColumns);
    // The group is known to have a row and the column before the roll, so a failed pick draws no
    // random number.
    if (column < 0 || column >= columns || group.rows.empty()) return 0;
    const std::int32_t row = RandomGroupRowAt(group, CRandomIntInRange(1, RandomGroupRollRange(group)));
    const TypeCode code = group.rows[static_cast<std::size_t>(row)].code[column];
    return IsRandomLevelCode(code) ? ResolveLevelCode(code, Tileset(info)) : code;
}

std::int32_t RandomCodeKind(const TypeCode code) {
    if (code == kRandomUnitCode) return kPlacedUnit;
    if (code == kRandomBuildingCode) return kPlacedBuilding;
    if (code == kRandomItemCode) return kPlacedItemKind;
    return -1;
}

// The bounds are tested before columnKind is read. A missing group and a column out of range fail
// just like a column of another kind.
bool CheckPlaceholderReference(const MapInfo& info, const TypeCode code,
                               const PlacedObjectSettings& settings) {
    if (settings.randomKind != kRandomKindGroup) return true;
    const std::int32_t index = FindRandomGroup(info, settings.randomGroup);
    if (index < 0) return false;
    const RandomGroup& group = info.randomGroups[static_cast<std::size_t>(index)];
    const std::int32_t column = settings.randomColumn;
    if (column < 0 || column >= std::min(group.columnCount, kRandomGroupMaxColumns)) return false;
    return RandomCodeKind(code) == group.columnKind[column];
}

// On failure the kind and level are set to 0, while randomGroup and randomColumn keep their
// values. Returns whether the reference was good as it came in, not whether it is good now.
bool ValidatePlaceholderReference(const MapInfo& info, const TypeCode code, PlacedObjectSettings& settings) {
    if (CheckPlaceholderReference(info, code, settings)) return true;
    settings.randomKind = 0;
    settings.randomLevel = 0;
    return false;
}

TypeCode ResolvePlaceholder(const MapInfo& info, const TypeCode code, const PlacedObjectSettings& settings) {
    switch (settings.randomKind) {
        case kRandomKindLevel: {
            // The kind comes from the placeholder's own code, and a code that is no random
            // placeholder gives 0 even when its settings hold a level.
            const int kind = GetPlacedCodeKind(code);
            if (!IsRandomPlaceholderCode(code)) return 0;
            return RandomOfKind(kind, settings.randomLevel, Tileset(info));
        }
        case kRandomKindGroup:
            return PickRandomGroupObject(info, settings.randomGroup, settings.randomColumn);
        // The entries' chances serve as weights as they stand; unlike in a group, nothing here
        // raises their sum to 100.
        case kRandomKindList: {
            WeightedList list;
            for (const RandomChoice& choice : settings.randomList)
                list.Append({choice.code, static_cast<std::int32_t>(choice.chance)});
            const TypeCode picked = PickWeighted(list, 1);
            return IsRandomLevelCode(picked) ? ResolveLevelCode(picked, Tileset(info)) : picked;
        }
        default:
            return 0;
    }
}

}  // namespace tessera
