#pragma once
// How the sound readers see the cells of a table file: columns by position, row 0 never read, a
// text cell that is missing, not text, "" or "_" counts as empty.

#include <cstdint>
#include <functional>

#include "base/table_file.h"

namespace tessera {

// Null for an empty cell.
const char* SoundCellText(const DataTableFile& table, int row, int column);
std::int32_t SoundCellInt(const DataTableFile& table, int row, int column);
float SoundCellFloat(const DataTableFile& table, int row, int column);

// Opens the table file in its text form and visits its rows 1 to the last; false (nothing
// visited) when the file cannot be read.
bool VisitSoundTableRows(const char* fileName, const std::function<void(const DataTableFile&, int row)>& visit);

// Splits text into tokens at the sound separators; stops at the first empty token. A token
// longer than maxLength refuses the whole list (false).
bool SplitSoundTokens(const char* text, std::size_t maxLength, const std::function<void(const char*)>& visit);

}  // namespace tessera
