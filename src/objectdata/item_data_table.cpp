/*
 * Answers item questions from two sources: texts come from the profile by key, while model, class
 * and level class come from the slots of the item table. The random pick builds on the inherited
 * enumeration and on GetIntField2.
 */
#include "objectdata/item_data_table.h"

#include <vector>

#include "base/game_text.h"
#include "objectdata/object_data_names.h"

namespace tessera {

namespace names = object_data_names;

ItemDataTable::ItemDataTable()
    : ChangeAwareDataTable(names::kItemFile, names::kItemKeyColumn, false, names::kItemColumns, 3,
                           kClassSlot) {
    for (const char* const column : names::kItemColumns) AddField(column, 0);
}

bool ItemDataTable::GetName(const TypeCode code, char* buffer, const std::size_t size) const {
    // The buffer is filled before the type is checked, so the result tells whether the type
    // exists, not whether a name was found.
    GetProfileString(code, names::kNameKey, buffer, size, 0);
    return HasType(code, true);
}

void ItemDataTable::GetIconPath(const TypeCode code, char* buffer, const std::size_t size) const {
    GetProfileString(code, names::kIconKey, buffer, size, 0);
}

void ItemDataTable::GetTooltipText(const TypeCode code, char* buffer, const std::size_t size) const {
    GetProfileString(code, names::kTooltipSecondKey, buffer, size, 0);
}

void ItemDataTable::GetDescription(const TypeCode code, char* buffer, const std::size_t size) const {
    // The raw text is bounded by this scratch buffer and the expanded text by size.
    char scratch[names::kTooltipScratchSize];
    GetProfileString(code, names::kDescriptionKey, scratch, sizeof scratch, 0);
    ExpandTextMarkup(scratch, buffer, size);
}

TypeCode ItemDataTable::PickRandomItem(const std::int32_t levelClass) const {
    std::vector<TypeCode> candidates;
    // The candidates are gathered first, so the pick is made among matches alone: with level
    // classes 1, 2 and 2, asking for 2 chooses between two codes.
    const int count = CountTypes(true);
    for (int i = 0; i < count; ++i) {
        const TypeCode code = GetCodeAt(i);
        if (GetIntField2(code) == levelClass) candidates.push_back(code);
    }
    return PickRandomCode(candidates);
}

}  // namespace tessera
