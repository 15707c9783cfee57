#pragma once
// The game's ability numbers: the ability data table file, loaded once into the game context, and
// a short-lived accessor for one ability code's row that reads cells by column name (abilities
// open it while they load their per-level values and close it at once). Per-level values come in
// threes, picked by a level clamped to 1 to 3. The map's change store is not consulted here.

#include <cstdint>

#include "base/real.h"
#include "base/table_file.h"
#include "base/type_code.h"

namespace tessera {

// The reference, made and loaded on first use and kept in the game context's ability entry
// (when a context exists).
DataTableRef* GetAbilityDataRef();
// The game modules' start step: makes the reference.
void InitAbilityData();
// Their release step: releases the table, frees the reference and empties its context entry.
void ReleaseAbilityData();

class AbilityDataRow {
  public:
    AbilityDataRow() = default;
    // The row of the code.
    explicit AbilityDataRow(TypeCode code) { Open(code); }
    ~AbilityDataRow() { Close(); }
    AbilityDataRow(const AbilityDataRow&) = delete;
    AbilityDataRow& operator=(const AbilityDataRow&) = delete;

    void Open(TypeCode code);
    void Close();
    // A code without a row, or a column the table lacks, reads 0, the Real zero and null.
    std::int32_t GetInt(const char* column) const;
    Real GetReal(const char* column) const;
    const char* GetString(const char* column) const;

  private:
    DataTableRef* table_ = nullptr;
    DataTableRowRef row_;
};

// 1 for levels up to 1, 3 for levels from 3, else the level.
constexpr int ClampLevel(const int level) {
    return level <= 1 ? 1 : level >= 3 ? 3 : level;
}

// The value for ClampLevel(level): 1, 2 or 3 and above.
template <typename T>
constexpr const T& PickLevelValue(const int level, const T& atLevel1, const T& atLevel2,
                                  const T& fromLevel3) {
    const int clamped = ClampLevel(level);
    return clamped == 1 ? atLevel1 : clamped == 2 ? atLevel2 : fromLevel3;
}

}  // namespace tessera
