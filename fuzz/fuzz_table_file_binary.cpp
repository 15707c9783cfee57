// Binary table images: a refused image is fine; an accepted one must read whole without stepping
// outside its bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/table_file.h"

// Parses the input with the last flag true, reads each cell as text, integer and float, then looks
// rows up by their own first cell.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto table = tessera::ParseDataTable(reinterpret_cast<const char*>(data), size, true);
    if (!table) return 0;
    std::size_t total = 0;
    for (int row = 0; row < table->GetRowCount(); ++row) {
        for (int column = 0; column < table->GetColumnCount(); ++column) {
            if (const char* text = table->GetTextAt(row, column)) total += std::strlen(text);
            total += static_cast<std::size_t>(table->GetIntAt(row, column));
            // Only the comparison's 0 or 1 is added, since casting a NaN, negative or huge float
            // to size_t would be undefined.
            total += static_cast<std::size_t>(table->GetFloatAt(row, column) > 0.0f);
        }
    }
    for (int row = 0; row < table->GetRowCount(); ++row) {
        if (const char* name = table->GetTextAt(row, 0)) {
            const auto handle = table->GetRow(name);
            // With duplicate names the index may differ from row, so it is summed and not
            // compared.
            total += static_cast<std::size_t>(handle->Index());
        }
    }
    total += table->ComputeChecksum();
    tessera::DataTableFile::Release(std::move(table));
    return total == 0x7fffffff ? 1 : 0;
}
