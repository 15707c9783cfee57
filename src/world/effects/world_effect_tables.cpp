/*
 * Reads an effect table on the first request and turns its column names into handles once, so rows
 * are then read by column position. Column yields null until Get has succeeded.
 */
#include "world/effects/world_effect_tables.h"

#include <algorithm>

namespace tessera {
namespace {

std::uint32_t Channel(const std::int32_t value) {
    // Without the clamp a cell of 300 would spill into the next channel of a packed colour; it
    // becomes 255, and -5 becomes 0.
    return static_cast<std::uint32_t>(std::clamp(value, 0, 255));
}

}  // namespace

platform::objects::RefPtr<DataTableFile> EffectTableSource::Load(const char* const name) {
    return LoadDataTableFile(name, false);
}

DataTableFile* EffectTable::Get() {
    if (tried_) return table_.Get();
    // Set before the load, so a failed read is remembered until Release.
    tried_ = true;
    table_ = EffectTableSourcePort::Get().Load(fileName_);
    if (table_ == nullptr) return nullptr;
    columns_.reserve(columnCount_);
    for (std::size_t i = 0; i < columnCount_; ++i) columns_.push_back(table_->GetColumn(columnNames_[i]));
    return table_.Get();
}

void EffectTable::Release() {
    columns_.clear();
    DataTableFile::Release(std::move(table_));
    table_ = nullptr;
    tried_ = false;
}

std::uint32_t ReadPackedColour(EffectTable& table, const DataTableRowHandle& row, const std::size_t alpha,
                               const std::size_t red, const std::size_t green, const std::size_t blue) {
    const auto read = [&](const std::size_t n) {
        return Channel(DataTableFile::GetInt(&row, table.Column(n)));
    };
    return read(alpha) << 24 | read(red) << 16 | read(green) << 8 | read(blue);
}

}  // namespace tessera
