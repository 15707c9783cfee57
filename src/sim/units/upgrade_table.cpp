/*
 * Reads cells of the upgrade table by turning a type code into its row text, and gives callers
 * bits or class words. Both cell readers share one lookup, which yields empty refs when the table
 * is not there or lacks the row, and they pass these on without a check of their own. The list
 * reader splits its text into codes and uses the bits reader for each.
 */
#include "sim/units/upgrade_table.h"

#include <cstring>

#include "base/table_file.h"
#include "platform/support/text.h"
#include "sim/units/unit_names.h"
#include "sim/units/unit_type_services.h"

namespace tessera {
namespace {

// The upgrade's row and the named column of the game-side upgrade table; both empty without one.
struct UpgradeCell {
    DataTableRowRef row;
    DataTableColumnRef column;
};

UpgradeCell FindCell(const TypeCode code, const char* column) {
    DataTableRef* const table = GetUpgradeDataTable();
    if (table == nullptr || !*table) return {};
    char text[kTypeCodeTextSize];
    CodeToString(code, text);
    if (!table->HasRow(text)) return {};
    return {table->FindRow(text), table->FindColumn(column)};
}

}  // namespace

std::uint32_t GetUpgradeBits(const TypeCode code) {
    const UpgradeCell cell = FindCell(code, unit_names::kUpgradeBitsColumn);
    return static_cast<std::uint32_t>(DataTableFile::GetInt(cell.row.Get(), cell.column.Get()));
}

const char* GetUpgradeClassText(const TypeCode code) {
    const UpgradeCell cell = FindCell(code, unit_names::kUpgradeClassColumn);
    return DataTableFile::GetText(cell.row.Get(), cell.column.Get());
}

std::int32_t GetUpgradeClassValue(const char* text) {
    if (text == nullptr) return 0;
    constexpr int kCount = static_cast<int>(std::size(unit_names::kUpgradeClassWords));
    // The index is signed so that the countdown can pass 0 and end; a word listed twice gives the
    // later entry's value.
    for (int i = kCount - 1; i >= 0; --i) {
        if (std::strcmp(unit_names::kUpgradeClassWords[i].word, text) == 0)
            return unit_names::kUpgradeClassWords[i].value;
    }
    return 0;
}

std::uint32_t GetUpgradeBitsFromList(const char* text) {
    if (text == nullptr) return 0;
    std::uint32_t bits = 0;
    char token[16];
    const char* cursor = text;
    // The tokenizer moves the cursor on with each call. Codes with bits 1 and 2 give 3, and a
    // repeated code changes nothing.
    while (platform::support::StrTokenize(&cursor, token, sizeof token, unit_names::kCodeListSeparators) > 0)
        bits |= GetUpgradeBits(CodeFromString(token));
    return bits;
}

}  // namespace tessera
