#pragma once
// The game's view of the item data table: the values of its bound columns for an item type named
// by its code text, the map's changes first, a custom item type of the map falling back to its
// base type (the base's own changes included); the enumeration of every item type, the standard
// ones first; and a random item type of a level, drawn from the game's stream of type picks.
//
// The table is not owned and must outlive the view; a null table answers as an empty one.

#include <cstddef>
#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"

namespace tessera {

class ItemDataTable;

// The bound columns, in their order (unit_names::kItemTypeColumns names them).
enum class ItemColumn : int {
    kCode = 0,
    kModel,
    kClass,
    kGoldCost,
    kLumberCost,
    kAbility1,
    kAbility5 = kAbility1 + 4,
    kUses,
    kCooldown,
    kRequirement1,
    kRequirement5 = kRequirement1 + 4,
    kLevel,
    // Nonzero: the item goes with its last charge; it falls from a carrier that dies.
    kPerishable,
    kDroppedOnDeath,
    // What a shop keeps of the type: at most this many pieces, one more every kStockRegen
    // seconds, the first after kStockInitial seconds (none: the stock starts full).
    kStockMax,
    kStockRegen,
    kStockInitial,
};

// A row reference: the item type's code, and whether it is one of the map's custom types.
struct ItemRow {
    TypeCode code = 0;
    bool custom = false;
};

class ItemTypeTable {
  public:
    explicit ItemTypeTable(const ItemDataTable* table) : table_(table) {}

    // A row of the table, or a custom type of the map whose base type has one. A text of more
    // than four characters names no type.
    bool HasItemType(const char* codeText) const;
    // Standard and custom types together.
    int ItemTypeCount() const;
    // False, with out left empty, for a type the table does not have or an index out of range.
    bool GetItemRow(ItemRow& out, const char* codeText) const;
    bool GetItemRowAt(ItemRow& out, int index) const;

    std::int32_t GetItemInt(const ItemRow& row, ItemColumn column) const;
    float GetItemFloat(const ItemRow& row, ItemColumn column) const;
    Real GetItemReal(const ItemRow& row, ItemColumn column) const;
    // 1 when a text was found (the buffer then holds it, cut to size), else 0.
    int GetItemString(const ItemRow& row, ItemColumn column, char* buffer, std::size_t size) const;

    // One of the item types whose level column holds level, in enumeration order; 0, and no draw,
    // when none does.
    TypeCode RandomItemOfLevel(std::int32_t level) const;

  private:
    // The code whose own values a read of code takes when the map changed nothing of it: a
    // custom type's base; the code itself otherwise.
    TypeCode ValueSource(TypeCode code, ItemColumn column) const;

    const ItemDataTable* table_;
};

}  // namespace tessera
