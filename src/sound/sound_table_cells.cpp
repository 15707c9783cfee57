/*
 * Gives the table readers their view of a data table: single cells as text or numbers, a walk over
 * the data rows, and the splitting of a list cell into tokens. The walk owns the loaded table and
 * releases it at the end, so text taken from a cell must be copied by a visitor that keeps it.
 */
#include "sound/sound_table_cells.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/support/text.h"
#include "sound/sound_names.h"

namespace tessera {

const char* SoundCellText(const DataTableFile& table, const int row, const int column) {
    // GetCell takes the column first, unlike GetIntAt and GetFloatAt, which take the row first.
    const auto cell = table.GetCell(column, row);
    if (!cell || cell->type != 'S' || cell->text == nullptr) return nullptr;
    if (cell->text[0] == '\0' || std::strcmp(cell->text, "_") == 0) return nullptr;
    return cell->text;
}

std::int32_t SoundCellInt(const DataTableFile& table, const int row, const int column) {
    return table.GetIntAt(row, column);
}

float SoundCellFloat(const DataTableFile& table, const int row, const int column) {
    return table.GetFloatAt(row, column);
}

bool VisitSoundTableRows(const char* fileName, const std::function<void(const DataTableFile&, int)>& visit) {
    auto table = LoadDataTableFile(fileName, false);
    if (!table) return false;
    // A table with just its header row visits nothing and still counts as read.
    for (int row = 1; row < table->GetRowCount(); ++row) visit(*table, row);
    DataTableFile::Release(std::move(table));
    return true;
}

bool SplitSoundTokens(const char* text, const std::size_t maxLength, const std::function<void(const char*)>& visit) {
    if (text == nullptr) return true;
    // A buffer one longer than allowed shows a token that was too long.
    std::string token(maxLength + 2, '\0');
    // Tokens are gathered first and visited after the whole list has passed. With maxLength 3,
    // "ab,abcd" is refused without "ab" having been visited.
    std::vector<std::string> tokens;
    const char* cursor = text;
    for (;;) {
        const std::size_t length =
            platform::support::StrTokenize(&cursor, token.data(), token.size(), sound_names::kTokenSeparators);
        if (length == 0) break;
        if (length > maxLength) return false;
        tokens.emplace_back(token.data(), length);
    }
    for (const std::string& t : tokens) visit(t.c_str());
    return true;
}

}  // namespace tessera
