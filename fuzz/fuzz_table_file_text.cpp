// Text-form table files: parse arbitrary bytes, read every cell, look names up, sum the table.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/table_file.h"

// Parses the input with the last flag false, reads each cell as text and integer, then looks up
// the first cell's text as both a row and a column name.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto table = tessera::ParseDataTable(reinterpret_cast<const char*>(data), size, false);
    if (!table) return 0;
    // Summing the results keeps the reads from being optimised away; a cell of -1 simply wraps.
    std::size_t total = 0;
    for (int row = 0; row < table->GetRowCount(); ++row) {
        for (int column = 0; column < table->GetColumnCount(); ++column) {
            if (const char* text = table->GetTextAt(row, column)) total += std::strlen(text);
            total += static_cast<std::size_t>(table->GetIntAt(row, column));
        }
    }
    if (const char* name = table->GetTextAt(0, 0)) {
        const auto row = table->GetRow(name);
        const auto column = table->GetColumn(name);
        total += static_cast<std::size_t>(tessera::DataTableFile::GetInt(row.Get(), column.Get()));
    }
    // Runs whatever the table's size, and its answer is dropped.
    table->FindRowByText(1, "x");
    total += table->ComputeChecksum();
    tessera::DataTableFile::Release(std::move(table));
    return total == 0x7fffffff ? 1 : 0;
}
