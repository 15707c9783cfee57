#pragma once
// The data table of item types over one file. It consults the map's change store on the item
// side (ChangeAwareDataTable), so custom items of the map join its enumeration.

#include <cstddef>
#include <cstdint>

#include "objectdata/change_aware_data_table.h"

namespace tessera {

class ItemDataTable final : public ChangeAwareDataTable {
  public:
    enum Slot : int { kModelSlot = 0, kClassSlot = 1, kLevelClassSlot = 2 };

    ItemDataTable();

    bool GetName(TypeCode code, char* buffer, std::size_t size) const override;
    void GetIconPath(TypeCode code, char* buffer, std::size_t size) const;
    // The second tooltip key, not expanded.
    void GetTooltipText(TypeCode code, char* buffer, std::size_t size) const;
    // The description key with its markup expanded.
    void GetDescription(TypeCode code, char* buffer, std::size_t size) const;
    int GetStringField0(TypeCode code, char* buffer, std::size_t size) const {
        return GetStringField(code, kModelSlot, buffer, size);
    }
    int GetStringField1(TypeCode code, char* buffer, std::size_t size) const {
        return GetStringField(code, kClassSlot, buffer, size);
    }
    std::int32_t GetIntField2(TypeCode code) const { return GetIntField(code, kLevelClassSlot); }
    // A uniformly chosen item type (custom ones included) of the level class; 0 when none has it.
    TypeCode PickRandomItem(std::int32_t levelClass) const;
};

}  // namespace tessera
