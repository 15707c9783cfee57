#pragma once
// The name-keyed definitions of the world's effects (ground marks, splats, model effects,
// textured effects). Each kind reads one table file on first use and looks its columns up once;
// a definition is built on its first request and cached by name (letter case ignored). A name
// the table lacks is cached as invalid, so the table is asked once per name. Release, part of
// the map's unload, drops the table and the definitions.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/hash_table.h"
#include "base/port.h"
#include "base/table_file.h"
#include "platform/objects/ref_object.h"

namespace tessera {

// Where the effect tables come from: the defaults read the data file (LoadDataTableFile, text
// form); tests install their own to watch the reads.
class EffectTableSource {
  public:
    virtual ~EffectTableSource() = default;
    virtual platform::objects::RefPtr<DataTableFile> Load(const char* name);
};
using EffectTableSourcePort = Port<EffectTableSource>;

class EffectTable {
  public:
    EffectTable(const char* fileName, const char* const* columnNames, std::size_t columnCount)
        : fileName_(fileName), columnNames_(columnNames), columnCount_(columnCount) {}
    EffectTable(const EffectTable&) = delete;
    EffectTable& operator=(const EffectTable&) = delete;
    ~EffectTable() { Release(); }

    // The table, read on the first call (and again only after Release); null when it cannot be
    // read.
    DataTableFile* Get();
    // Column n of the names given (0-based); a handle of index -1 when the table lacks it.
    const DataTableColumnHandle* Column(std::size_t n) const {
        return n < columns_.size() ? columns_[n].Get() : nullptr;
    }
    void Release();

  private:
    const char* fileName_;
    const char* const* columnNames_;
    std::size_t columnCount_;
    bool tried_ = false;
    platform::objects::RefPtr<DataTableFile> table_;
    std::vector<DataTableColumnRef> columns_;
};

// Definition: default-constructible, with a bool `valid` that a default one leaves false.
template <typename Definition>
class EffectDefinitions {
  public:
    EffectDefinitions(const char* fileName, const char* const* columnNames, std::size_t columnCount)
        : table_(fileName, columnNames, columnCount), cache_("EffectDefinitions") {}

    // The cached definition of name; on a miss build(table, row, definition) fills one from the
    // row of that name, when the table has it. Null only when memory runs out.
    template <typename Build>
    Definition* Find(const char* const name, Build&& build) {
        const char* const key = name != nullptr ? name : "";
        if (auto* const node = cache_.Find(key)) return &node->value;
        auto* const node = cache_.Insert(key);
        if (node == nullptr) return nullptr;
        DataTableFile* const table = table_.Get();
        if (table != nullptr && table->HasRow(key)) {
            const DataTableRowRef row = table->GetRow(key);
            build(table_, *row.Get(), node->value);
        }
        return &node->value;
    }
    EffectTable& Table() { return table_; }
    std::uint32_t CachedCount() const { return cache_.Count(); }
    void Release() {
        cache_.RemoveAll();
        table_.Release();
    }

  private:
    EffectTable table_;
    TextHashTable<Definition> cache_;
};

// Alpha in the top byte, then red, green, blue: (a, r, g, b) read from four columns.
std::uint32_t ReadPackedColour(EffectTable& table, const DataTableRowHandle& row, std::size_t alpha,
                               std::size_t red, std::size_t green, std::size_t blue);

}  // namespace tessera
