#pragma once
// The data table of ability types over one file. Most of what it answers comes from the type's
// profile texts; an ability derived from a base ability reads a profile key from the base's
// section when its own section lacks it.

#include <cstddef>
#include <cstdint>

#include "objectdata/object_data_table.h"

namespace tessera {

class AbilityDataTable final : public ObjectDataTable {
  public:
    enum Slot : int { kBaseSlot = 0, kRaceSlot = 4, kAreaSlot = 9 };

    AbilityDataTable();

    // Slot 0's first four characters; 0 for an empty slot or a missing row.
    TypeCode GetBaseCode(TypeCode code) const;

    // Profile reads with the base fallback.
    bool HasProfileKey(TypeCode code, const char* key) const;
    // Non-zero when the key was found (in the own or the base's section).
    int GetProfileString(TypeCode code, const char* key, char* buffer, std::size_t size, int index = 0) const;
    std::int32_t GetProfileInt(TypeCode code, const char* key, int index = 0) const;

    bool GetName(TypeCode code, char* buffer, std::size_t size) const override;
    void GetIconPath(TypeCode code, char* buffer, std::size_t size) const;
    void GetTooltip(TypeCode code, char* buffer, std::size_t size) const;
    void GetText3(TypeCode code, char* buffer, std::size_t size) const;
    void GetText6Or3(TypeCode code, char* buffer, std::size_t size) const;
    void GetText5Or4(TypeCode code, char* buffer, std::size_t size) const;
    bool HasKey4Or5(TypeCode code) const;
    // Column + 3 x row of the button position key.
    std::int32_t GetButtonPosition(TypeCode code) const;
    // Float slot 9 of "Abgl" (flag set) or "Abgs".
    float GetAbglOrAbgsFloat(bool large) const;

    std::int32_t GetIntField1(TypeCode code) const { return GetIntField(code, 1); }
    bool GetBoolField2(TypeCode code) const { return GetIntField(code, 2) != 0; }
    std::int32_t GetIntField3(TypeCode code) const { return GetIntField(code, 3); }
    int GetStringField4(TypeCode code, char* buffer, std::size_t size) const {
        return GetStringField(code, kRaceSlot, buffer, size);
    }
    std::int32_t GetIntField5(TypeCode code) const { return GetIntField(code, 5); }
    std::int32_t GetIntField6(TypeCode code) const { return GetIntField(code, 6); }
    std::int32_t GetIntField7(TypeCode code) const { return GetIntField(code, 7); }
    std::int32_t GetIntField8(TypeCode code) const { return GetIntField(code, 8); }
    float GetFloatField9(TypeCode code) const { return GetFloatField(code, kAreaSlot); }

    // Base's sort fields: the race text (slot 4), then the name.
    bool GetCategoryText(TypeCode code, char* buffer, std::size_t size) const override;

  private:
    // The section that holds the key: the own one, else the base's; 0 when neither does.
    TypeCode KeySection(TypeCode code, const char* key) const;
};

// The data table of upgrade types over one file; its texts are per level, as list entries.
class UpgradeDataTable final : public ObjectDataTable {
  public:
    UpgradeDataTable();

    // The nine race names: the first five give 0 to 4, the last four 6, none -2.
    int GetRaceIndex(TypeCode code) const;
    bool GetName(TypeCode code, char* buffer, std::size_t size) const override;
    void GetName(TypeCode code, int levelIndex, char* buffer, std::size_t size) const;
    void GetTooltip(TypeCode code, int levelIndex, char* buffer, std::size_t size) const;
    void GetIconPath(TypeCode code, int levelIndex, char* buffer, std::size_t size) const;
    // False for a level not below the level count; else whether the level's key has a value.
    bool HasLevelKey(TypeCode code, int level) const;
    // The level's key: the suffix is empty for level 0 or less.
    static void FormatLevelKey(int level, char* buffer, std::size_t size);
    // The list entry of the level's key packed as a code; 0 when the key is missing.
    TypeCode GetLevelCode(TypeCode code, int level, int index) const;

    std::int32_t GetIntField0(TypeCode code) const { return GetIntField(code, 0); }
    std::int32_t GetIntField1(TypeCode code) const { return GetIntField(code, 1); }
};

}  // namespace tessera
