/*
 * Answers questions about upgrades by reading the game-side data table afresh on each call,
 * keeping no copy of its own. A query by code turns the code into text, finds the row and the
 * named column, and converts that one cell; FindCell is the shared way in, and it reports a
 * missing table and a missing row alike. Costs and research time add one step, combining a base
 * cell and a step cell for the level asked. The race sum and the row listing go by row index
 * instead, so they do not pass through FindCell.
 */
#include "sim/units/upgrades/upgrade_table.h"

#include <cstring>
#include <iterator>

#include "base/table_file.h"
#include "platform/support/text.h"
#include "sim/units/types/unit_names.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/types/unit_type_services.h"

namespace tessera {
namespace {

// The upgrade's row and the named column of the game-side upgrade table; both empty without one.
struct UpgradeCell {
    DataTableRowRef row;
    DataTableColumnRef column;
    // Tells a missing row from a row whose cell reads 0; GetUpgradeMaxLevel needs the difference.
    bool found = false;
};

// HasUpgradeRow also tests the table for null, so the table can be used below without a second
// test. The column is not tested: found says that the row exists, not that the column does.
UpgradeCell FindCell(const TypeCode code, const char* column) {
    if (!HasUpgradeRow(code)) return {};
    DataTableRef* const table = GetUpgradeDataTable();
    char text[kTypeCodeTextSize];
    CodeToString(code, text);
    return {table->FindRow(text), table->FindColumn(column), true};
}

// There is no test of found here: for a code without a row the 0 comes from GetInt reading the
// empty refs.
std::int32_t CellInt(const TypeCode code, const char* column) {
    const UpgradeCell cell = FindCell(code, column);
    return DataTableFile::GetInt(cell.row.Get(), cell.column.Get());
}

const char* CellText(const TypeCode code, const char* column) {
    const UpgradeCell cell = FindCell(code, column);
    return DataTableFile::GetText(cell.row.Get(), cell.column.Get());
}

// The numbered column of an effect slot (0 to 3 names columns 1 to 4).
struct SlotColumn {
    // The text lives inside the object, so a temporary's name may be passed to a call in the same
    // expression but must not be kept after it.
    char name[32];
    SlotColumn(const char* base, const std::int32_t slot) {
        platform::support::StrPrintF(name, sizeof name, unit_names::kUpgradeSlotColumnFormat, base, slot + 1);
    }
};

// base + step x (level - 1) as 32-bit integers that wrap, the same on every machine.
std::int32_t Scaled(const std::int32_t base, const std::int32_t step, const std::int32_t level) {
    // The sums are unsigned because signed overflow is undefined in C++. Base 100 and step 50 at
    // level 3 give 2 steps and 200. At level 0 the step count wraps to 4294967295, which acts as
    // -1 and gives 50.
    const std::uint32_t steps = static_cast<std::uint32_t>(level) - 1u;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(base) +
                                     static_cast<std::uint32_t>(step) * steps);
}

// The value picks the pair of columns: 0 gold, 1 lumber, 2 time, as the getters below pass it. It
// is not range checked.
std::int32_t ScaledBase(const TypeCode code, const int value) {
    return CellInt(code, unit_names::kUpgradeScaledColumns[value][0]);
}

std::int32_t ScaledStep(const TypeCode code, const int value) {
    return CellInt(code, unit_names::kUpgradeScaledColumns[value][1]);
}

std::int32_t ScaledValue(const TypeCode code, const int value, const std::int32_t level) {
    return Scaled(ScaledBase(code, value), ScaledStep(code, value), level);
}

}  // namespace

bool HasUpgradeRow(const TypeCode code) {
    DataTableRef* const table = GetUpgradeDataTable();
    if (table == nullptr) return false;
    char text[kTypeCodeTextSize];
    CodeToString(code, text);
    return table->HasRow(text);
}

std::uint32_t GetUpgradeBits(const TypeCode code) {
    return static_cast<std::uint32_t>(CellInt(code, unit_names::kUpgradeBitsColumn));
}

const char* GetUpgradeClassText(const TypeCode code) {
    return CellText(code, unit_names::kUpgradeClassColumn);
}

std::int32_t GetUpgradeClassValue(const char* text) {
    if (text == nullptr) return 0;
    constexpr int kCount = static_cast<int>(std::size(unit_names::kUpgradeClassWords));
    // Going backwards lets the last entry win if a word is listed twice. The index is signed so
    // that it can reach -1 and end the loop.
    for (int i = kCount - 1; i >= 0; --i) {
        if (std::strcmp(unit_names::kUpgradeClassWords[i].word, text) == 0)
            return unit_names::kUpgradeClassWords[i].value;
    }
    return 0;
}

std::uint32_t GetUpgradeBitsFromList(const char* text) {
    if (text == nullptr) return 0;
    // Bits are joined with OR, so a repeated code changes nothing: codes with bits 1 and 2 give 3
    // however often each is named.
    std::uint32_t bits = 0;
    char token[16];
    const char* cursor = text;
    while (platform::support::StrTokenize(&cursor, token, sizeof token, unit_names::kCodeListSeparators) > 0)
        bits |= GetUpgradeBits(CodeFromString(token));
    return bits;
}

std::int32_t GetUpgradeMaxLevel(const TypeCode code) {
    const UpgradeCell cell = FindCell(code, unit_names::kUpgradeMaxLevelColumn);
    // A code without a row must not read as level 0, so it gets its own answer; a row whose cell
    // is 0 still returns 0.
    if (!cell.found) return kUpgradeMaxLevelWithoutRow;
    return DataTableFile::GetInt(cell.row.Get(), cell.column.Get());
}

std::int32_t GetUpgradeEnabled(const TypeCode code) {
    return CellInt(code, unit_names::kUpgradeEnabledColumn);
}

std::int32_t GetUpgradeExtra(const TypeCode code) {
    return CellInt(code, unit_names::kUpgradeExtraColumn);
}

std::int32_t GetUpgradeRace(const TypeCode code) {
    const UpgradeCell cell = FindCell(code, unit_names::kUpgradeRaceColumn);
    // The missing row is answered here, so that its 0 does not depend on how LookupRaceWord treats
    // an absent text.
    if (!cell.found) return 0;
    return LookupRaceWord(DataTableFile::GetText(cell.row.Get(), cell.column.Get()));
}

std::int32_t GetUpgradeGoldBase(const TypeCode code) {
    return ScaledBase(code, 0);
}
std::int32_t GetUpgradeGoldStep(const TypeCode code) {
    return ScaledStep(code, 0);
}
std::int32_t GetUpgradeLumberBase(const TypeCode code) {
    return ScaledBase(code, 1);
}
std::int32_t GetUpgradeLumberStep(const TypeCode code) {
    return ScaledStep(code, 1);
}
std::int32_t GetUpgradeTimeBase(const TypeCode code) {
    return ScaledBase(code, 2);
}
std::int32_t GetUpgradeTimeStep(const TypeCode code) {
    return ScaledStep(code, 2);
}
// Level 1 costs the base alone, because the step counts from the second level on.
std::int32_t GetUpgradeGoldCost(const TypeCode code, const std::int32_t level) {
    return ScaledValue(code, 0, level);
}
std::int32_t GetUpgradeLumberCost(const TypeCode code, const std::int32_t level) {
    return ScaledValue(code, 1, level);
}
std::int32_t GetUpgradeResearchTime(const TypeCode code, const std::int32_t level) {
    return ScaledValue(code, 2, level);
}

std::int32_t IsUpgradeOfRace(const TypeCode code, const std::int32_t race) {
    // The enabled test also rules out codes without a row: they read 0 there, so they cannot match
    // a query for race 0.
    return GetUpgradeEnabled(code) != 0 && GetUpgradeRace(code) == race ? 1 : 0;
}

std::int32_t SumUpgradeMaxLevels(const std::int32_t race) {
    DataTableRef* const table = GetUpgradeDataTable();
    if (table == nullptr || !*table) return 0;
    // Row by row: a code named twice counts every row.
    const DataTableColumnRef enabled = table->FindColumn(unit_names::kUpgradeEnabledColumn);
    // The columns are looked up once, before the loop, since they are the same for each row.
    const DataTableColumnRef raceText = table->FindColumn(unit_names::kUpgradeRaceColumn);
    const DataTableColumnRef maxLevel = table->FindColumn(unit_names::kUpgradeMaxLevelColumn);
    // Unsigned, so that a sum of very large levels wraps instead of overflowing a signed integer.
    std::uint32_t sum = 0;
    for (int n = 0; n < table->GetRowCount(); ++n) {
        const DataTableRowRef row = table->GetRowAt(n);
        if (DataTableFile::GetInt(row.Get(), enabled.Get()) == 0) continue;
        if (LookupRaceWord(DataTableFile::GetText(row.Get(), raceText.Get())) != race) continue;
        sum += static_cast<std::uint32_t>(DataTableFile::GetInt(row.Get(), maxLevel.Get()));
    }
    return static_cast<std::int32_t>(sum);
}

UpgradeEffectSlot GetUpgradeEffectSlot(const TypeCode code, const std::int32_t slot) {
    // Checked before a column name is made, as only slots 0 to 3 have columns.
    if (slot < 0 || slot >= kUpgradeEffectSlotCount) return {};
    const UpgradeCell effect = FindCell(code, SlotColumn(unit_names::kUpgradeEffectColumn, slot).name);
    if (!effect.found) return {};
    const char* const text = DataTableFile::GetText(effect.row.Get(), effect.column.Get());
    // The empty-slot text counts as no effect, and the two values are then left at 0 without being
    // read.
    if (text == nullptr || std::strcmp(text, unit_names::kUpgradeEmptySlot) == 0) return {};
    // Not tested for null again: effect.found already shows that the table exists.
    DataTableRef* const table = GetUpgradeDataTable();
    const DataTableColumnRef base =
        table->FindColumn(SlotColumn(unit_names::kUpgradeEffectBaseColumn, slot).name);
    const DataTableColumnRef step =
        table->FindColumn(SlotColumn(unit_names::kUpgradeEffectStepColumn, slot).name);
    return {text, DataTableFile::GetReal(effect.row.Get(), base.Get()),
            DataTableFile::GetReal(effect.row.Get(), step.Get())};
}

std::int32_t GetUpgradeRowCount() {
    DataTableRef* const table = GetUpgradeDataTable();
    return table != nullptr ? table->GetRowCount() : 0;
}

UpgradeRow GetUpgradeRow(const std::int32_t n) {
    DataTableRef* const table = GetUpgradeDataTable();
    // An index out of range gives code 0 and a null text, the same as a missing table.
    if (table == nullptr || n < 0 || n >= table->GetRowCount()) return {};
    // Unlike GetUpgradeEffectSlot, this passes the empty-slot text on unchanged, so a caller that
    // wants only real effects has to compare it.
    const DataTableColumnRef effect = table->FindColumn(SlotColumn(unit_names::kUpgradeEffectColumn, 0).name);
    const DataTableRowRef row = table->GetRowAt(n);
    // Data row n is table row n + 1; the key is column 0.
    return {CodeFromString(table->Get()->GetTextAt(n + 1, 0)),
            DataTableFile::GetText(row.Get(), effect.Get())};
}

}  // namespace tessera
