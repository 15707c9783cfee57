/*
 * Sorts arrays of object codes in place by texts and numbers looked up in the data table of their
 * kind. Each public function only picks a table and a field selection; SortCodes reads one key per
 * code, sorts the keys and writes the codes back in the new order.
 */
#include "base/code_sorting.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/object_data_tables.h"
#include "base/text_utilities.h"

namespace tessera {
namespace {

constexpr std::size_t kTextSize = 260;

// Fields outside the chosen selection keep their defaults and are not compared.
struct SortKey {
    TypeCode code = 0;
    std::string category;
    std::int32_t number = 0;
    std::string name;
};

enum class SortFields { kCategoryNumberName, kCategoryName, kName };

std::string ReadText(const ObjectDataTableInterface& table, const TypeCode code, const bool category) {
    char buffer[kTextSize] = {};
    const bool found = category ? table.GetCategoryText(code, buffer, sizeof buffer)
                                : table.GetName(code, buffer, sizeof buffer);
    // A failed lookup counts as empty text, which places the code after the named ones.
    if (!found) return {};
    // Ends the text inside the buffer even if the table filled it completely.
    buffer[kTextSize - 1] = '\0';
    return buffer;
}

// The fields are read once per code, not once per comparison.
void SortCodes(const ObjectDataTableInterface* const table, const SortFields fields, TypeCode* const codes,
               const std::size_t count) {
    // Fewer than two codes need no lookup, and a missing table leaves the caller's order alone.
    if (table == nullptr || codes == nullptr || count < 2) return;
    std::vector<SortKey> keys(count);
    for (std::size_t i = 0; i < count; ++i) {
        SortKey& key = keys[i];
        key.code = codes[i];
        if (fields != SortFields::kName) key.category = ReadText(*table, key.code, true);
        if (fields == SortFields::kCategoryNumberName) key.number = table->GetSortInteger(key.code);
        key.name = ReadText(*table, key.code, false);
    }
    // The stable sort keeps codes with equal keys in input order; std::sort would not promise
    // that.
    std::stable_sort(keys.begin(), keys.end(), [fields](const SortKey& a, const SortKey& b) {
        if (fields != SortFields::kName) {
            const int byCategory = CompareTextEmptyLast(a.category.c_str(), b.category.c_str(), true);
            if (byCategory != 0) return byCategory < 0;
        }
        // Within one category, number 1 "Sage" comes before number 2 "Archer"; names decide only
        // between equal numbers.
        if (fields == SortFields::kCategoryNumberName && a.number != b.number) return a.number < b.number;
        return CompareTextEmptyLast(a.name.c_str(), b.name.c_str(), true) < 0;
    });
    for (std::size_t i = 0; i < count; ++i) codes[i] = keys[i].code;
}

}  // namespace

void SortUnitCodes(TypeCode* const codes, const std::size_t count) {
    SortCodes(GetObjectDataTable(ObjectDataTableKind::kUnit), SortFields::kCategoryNumberName, codes, count);
}

void SortItemCodes(TypeCode* const codes, const std::size_t count) {
    SortCodes(GetObjectDataTable(ObjectDataTableKind::kItem), SortFields::kCategoryName, codes, count);
}

void SortDoodadCodes(TypeCode* const codes, const std::size_t count) {
    SortCodes(GetObjectDataTable(ObjectDataTableKind::kDoodad), SortFields::kCategoryName, codes, count);
}

void SortDestructableCodes(TypeCode* const codes, const std::size_t count) {
    SortCodes(GetObjectDataTable(ObjectDataTableKind::kDestructable), SortFields::kCategoryName, codes,
              count);
}

void SortAbilityCodes(TypeCode* const codes, const std::size_t count) {
    SortCodes(GetObjectDataTable(ObjectDataTableKind::kAbility), SortFields::kCategoryName, codes, count);
}

void SortCliffCodes(TypeCode* const codes, const std::size_t count) {
    SortCodes(GetObjectDataTable(ObjectDataTableKind::kCliff), SortFields::kName, codes, count);
}

}  // namespace tessera
