/*
 * Reads the targets column of every row in an ability table and logs each word that
 * ForEachUnknownFlagWord hands back, adding up the counts it returns.
 */
#include "sim/abilities/base/ability_target_words_check.h"

#include "base/message_log.h"
#include "base/table_file.h"
#include "sim/abilities/base/ability_data_columns.h"
#include "sim/units/types/flag_words.h"

namespace tessera {

namespace {

constexpr int kErrorLevel = 5;

}  // namespace

int ReportUnknownTargetWords(DataTableRef& table, const char* fileName) {
    const DataTableColumnRef column = table.FindColumn(ability_columns::kTargets);
    // Without the column there are no words to check, so the table counts as having none unknown.
    if (!column || column->Index() < 0) return 0;
    int count = 0;
    for (int n = 0; n < table.GetRowCount(); ++n) {
        const DataTableRowRef row = table.GetRowAt(n);
        const char* const words = DataTableFile::GetText(row.Get(), column.Get());
        // Column 0 labels the row in the message; a null text there is shown as "?".
        const char* const rowName = table->GetTextAt(row->Index(), 0);
        count += ForEachUnknownFlagWord(words, [&](const char* word) {
            LogMessageF(kErrorLevel, "%s: row %s: unknown target word \"%s\"", fileName,
                        rowName != nullptr ? rowName : "?", word);
        });
    }
    return count;
}

}  // namespace tessera
