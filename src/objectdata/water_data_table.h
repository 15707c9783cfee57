#pragma once
// The data table of water types: the texture frames and their animation, the surface motion, the
// depth colours and the shore models the terrain's water takes from it.
//
// A map archive may carry its own water table, so the two values the water's arithmetic divides by
// are mended on the way out: a repeat below 1 and a frame rate that is not a positive number give
// their defaults, with a warning naming the type and the column.

#include <cstddef>
#include <cstdint>

#include "objectdata/object_data_table.h"

namespace tessera {

class WaterDataTable final : public ObjectDataTable {
  public:
    enum Slot : int {
        kHeightOffsetSlot = 0,
        kTextureNameSlot = 1,
        kFrameCountSlot = 2,
        kFrameRateSlot = 3,
        kStartFrameSlot = 4,
        kBlendModeSlot = 5,
        kTextureModeSlot = 6,
        kRepeatSlot = 7,
        kMinimumSlot = 8,
        kMaximumSlot = 11,
        kSpeedSlot = 14,
        kBounceUSlot = 17,
        kBounceVSlot = 18,
        kShoreDirSlot = 19,
        // Shore kind k: file slot 20 + 2k, variation count 21 + 2k.
        kFirstShoreSlot = 20,
        // Colour n (1 to 4) at 26 + 4(n - 1): alpha, red, green, blue; the shade colour after them.
        kFirstColorSlot = 26,
        kShadeColorSlot = 42,
    };
    static constexpr int kShoreKindCount = 3;

    WaterDataTable();

    float GetHeightOffset(TypeCode code) const { return GetFloatField(code, kHeightOffsetSlot); }
    int GetTextureName(TypeCode code, char* buffer, std::size_t size) const {
        return GetStringField(code, kTextureNameSlot, buffer, size);
    }
    std::int32_t GetFrameCount(TypeCode code) const { return GetIntField(code, kFrameCountSlot); }
    // Frames per second, positive.
    float GetFrameRate(TypeCode code) const;
    std::int32_t GetStartFrame(TypeCode code) const { return GetIntField(code, kStartFrameSlot); }
    std::int32_t GetBlendMode(TypeCode code) const { return GetIntField(code, kBlendModeSlot); }
    bool GetTextureModeFlag(TypeCode code) const { return GetIntField(code, kTextureModeSlot) != 0; }
    // Cells covered by one texture repeat, at least 1.
    std::int32_t GetRepeat(TypeCode code) const;
    bool GetBounceU(TypeCode code) const { return GetIntField(code, kBounceUSlot) != 0; }
    bool GetBounceV(TypeCode code) const { return GetIntField(code, kBounceVSlot) != 0; }

    // {u, v, height} triples.
    void GetMinimum(TypeCode code, float out[3]) const { ReadTriple(code, kMinimumSlot, out); }
    void GetMaximum(TypeCode code, float out[3]) const { ReadTriple(code, kMaximumSlot, out); }
    void GetSpeed(TypeCode code, float out[3]) const { ReadTriple(code, kSpeedSlot, out); }

    // ARGB words: colours 1 to 4 feed the depth colour ramp, the shade colour tints the water.
    std::uint32_t GetColor1(TypeCode code) const { return ReadColor(code, kFirstColorSlot); }
    std::uint32_t GetColor2(TypeCode code) const { return ReadColor(code, kFirstColorSlot + 4); }
    std::uint32_t GetColor3(TypeCode code) const { return ReadColor(code, kFirstColorSlot + 8); }
    std::uint32_t GetColor4(TypeCode code) const { return ReadColor(code, kFirstColorSlot + 12); }
    std::uint32_t GetShadeColor(TypeCode code) const { return ReadColor(code, kShadeColorSlot); }

    // Model variations of shore kind 0 to 2; 0 for any other kind.
    std::int32_t GetShoreModelCount(TypeCode code, int kind) const;
    // 1 when a path was written: a kind with models, variation -1 picking one at random (the
    // view's casual generator, drawn only when the kind has models).
    int GetShoreModelPath(TypeCode code, int kind, char* buffer, std::size_t size, int variation) const;

  private:
    void ReadTriple(TypeCode code, int firstSlot, float out[3]) const;
    // Four integer slots alpha, red, green, blue.
    std::uint32_t ReadColor(TypeCode code, int alphaSlot) const;
};

}  // namespace tessera
