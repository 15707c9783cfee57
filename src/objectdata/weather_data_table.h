#pragma once
// The data table of weather effect types: particle weather laid over rectangles of the map, its
// kind told by the code's first character, with three phases of colour and size and an ambient
// sound.

#include <cstddef>
#include <cstdint>

#include "objectdata/object_data_table.h"

namespace tessera {

class WeatherDataTable final : public ObjectDataTable {
  public:
    enum Slot : int {
        kNameSlot = 0,
        kTextureDirSlot = 1,
        kTextureFileSlot = 2,
        kFirstPhaseSlot = 20,
        kSoundSlot = 41,
    };
    // Slots per phase: red, green, blue, alpha, a float, two integers.
    static constexpr int kPhaseSlotCount = 7;
    static constexpr int kPhaseCount = 3;

    WeatherDataTable();

    // 0 rain, 1 snow, 2 wind by the code's first character; -1 for any other.
    static int GetKind(TypeCode code);
    // The code without its first character (its last three characters).
    static TypeCode GetCodeTail(TypeCode code) { return code & 0x00FFFFFFu; }

    // The display name; true when the table has the type.
    bool GetName(TypeCode code, char* buffer, std::size_t size) const override;
    // An empty name or one starting with '-' stands for no sound.
    int GetSoundName(TypeCode code, char* buffer, std::size_t size) const {
        return GetStringField(code, kSoundSlot, buffer, size);
    }
    void GetTexturePath(TypeCode code, char* buffer, std::size_t size) const;

    // Phases 0 to 2; any other phase reads colour 0, the float default and 0 without a lookup.
    std::uint32_t GetPhaseColor(TypeCode code, int phase) const;
    float GetPhaseFloat(TypeCode code, int phase) const;
    std::int32_t GetPhaseInt1(TypeCode code, int phase) const;
    std::int32_t GetPhaseInt2(TypeCode code, int phase) const;

    std::int32_t GetIntField3(TypeCode code) const { return GetIntField(code, 3); }
    float GetFloatField4(TypeCode code) const { return GetFloatField(code, 4); }
    float GetFloatField5(TypeCode code) const { return GetFloatField(code, 5); }
    float GetFloatField6(TypeCode code) const { return GetFloatField(code, 6); }
    float GetFloatField7(TypeCode code) const { return GetFloatField(code, 7); }
    float GetFloatField8(TypeCode code) const { return GetFloatField(code, 8); }
    float GetFloatField9(TypeCode code) const { return GetFloatField(code, 9); }
    float GetFloatField10(TypeCode code) const { return GetFloatField(code, 10); }
    float GetFloatField11(TypeCode code) const { return GetFloatField(code, 11); }
    std::int32_t GetIntField12(TypeCode code) const { return GetIntField(code, 12); }
    std::int32_t GetIntField13(TypeCode code) const { return GetIntField(code, 13); }
    std::int32_t GetIntField14(TypeCode code) const { return GetIntField(code, 14); }
    std::int32_t GetIntField15(TypeCode code) const { return GetIntField(code, 15); }
    float GetFloatField16(TypeCode code) const { return GetFloatField(code, 16); }
    float GetFloatField17(TypeCode code) const { return GetFloatField(code, 17); }
    float GetFloatField18(TypeCode code) const { return GetFloatField(code, 18); }
    float GetFloatField19(TypeCode code) const { return GetFloatField(code, 19); }
    std::int32_t GetIntField42(TypeCode code) const { return GetIntField(code, 42); }

  private:
    // The first slot of the phase; -1 outside 0 to 2.
    static int PhaseBase(int phase);
};

}  // namespace tessera
