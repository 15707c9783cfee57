#pragma once
// The data tables of the two kinds of decorative placed objects: doodads, and destructables (which
// carry their own replaceable texture). Both read one file, are not change-aware, build a model
// path per model variation, and keep the one-letter lists the editor's palettes show (filled only
// in editor mode).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "objectdata/object_data_names.h"
#include "objectdata/object_data_table.h"

namespace tessera {

// One-letter entries of a game-text section: one per key, the letter its first character and the
// name the strings-section text of its value (the value itself on a miss, with the usual warning).
class PaletteLetterList {
  public:
    void Fill(const char* section);
    int GetCount() const { return static_cast<int>(entries_.size()); }
    // "" and 0 for an index outside the list.
    void GetName(int index, char* buffer, std::size_t size) const;
    char GetLetter(int index) const;
    // The first entry of the letter; -1 when none.
    int IndexOf(char letter) const;

  private:
    struct Entry {
        char letter = '\0';
        std::string name;
    };
    static void Add(const char* key, const char* value, void* user);
    std::vector<Entry> entries_;
};

class DoodadDataTable final : public ObjectDataTable {
  public:
    enum Slot : int {
        kGroupSlot = 0,
        kModelDirSlot = 1,
        kModelFileSlot = 2,
        kNameSlot = 3,
        kVariationCountSlot = 9,
        kSpecialFileSlot = 10,
        // The flags a placed doodad takes from its type (doodad_layer.h).
        kOnPlatformsSlot = object_data_names::DoodadSlot("onPlatforms"),
        kCastsShadowSlot = object_data_names::DoodadSlot("castsShadow"),
        kShowInFogSlot = object_data_names::DoodadSlot("showInFog"),
        kAnimInFogSlot = object_data_names::DoodadSlot("animInFog"),
        kTilesetsSlot = 15,
        kSortGroupSlot = 19,
        kPathTextureSlot = 20,
        kHasTintSlot = 22,
        kTintRedSlot = 23,
        kTintGreenSlot = 24,
        kTintBlueSlot = 25,
    };

    DoodadDataTable();

    int GetTilesetCount() const { return tilesets_.GetCount(); }
    void GetTilesetName(int index, char* buffer, std::size_t size) const {
        tilesets_.GetName(index, buffer, size);
    }
    char GetTilesetLetter(int index) const { return tilesets_.GetLetter(index); }
    int GetGroupCount() const { return groups_.GetCount(); }
    void GetGroupName(int index, char* buffer, std::size_t size) const {
        groups_.GetName(index, buffer, size);
    }
    char GetGroupLetter(int index) const { return groups_.GetLetter(index); }
    // The group of the type's letter (the code's second character when the cell is empty or "_");
    // -1 when no group has it.
    int GetGroupIndex(TypeCode code) const;
    // Types of this group snap in steps of 4 on the placement grid.
    bool IsGroupC(int index) const;
    bool IsInGroupC(TypeCode code) const { return IsGroupC(GetGroupIndex(code)); }

    // Variation -1 picks one at random (the view's casual generator).
    void GetVariationModelPath(TypeCode code, char* buffer, std::size_t size, int variation) const;
    // 0xFF000000 | r << 16 | g << 8 | b of the variation's colour columns (variation from 0).
    std::uint32_t GetVariationColor(TypeCode code, int variation) const;
    // 1 and the colour when the type has a fixed tint; 0 and colour untouched otherwise.
    int GetTint(TypeCode code, std::uint32_t& colour) const;
    bool IsAllowedOnTileset(TypeCode code, char letter) const;
    // The text goes to the buffer; set when it names a file.
    bool HasSpecialField10(TypeCode code, char* buffer, std::size_t size) const;
    bool HasField20(TypeCode code, char* buffer, std::size_t size) const;

    float GetFloatField4(TypeCode code) const { return GetFloatField(code, 4); }
    float GetFloatField5(TypeCode code) const { return GetFloatField(code, 5); }
    float GetFloatField6(TypeCode code) const { return GetFloatField(code, 6); }
    float GetFloatField7(TypeCode code) const { return GetFloatField(code, 7); }
    std::int32_t GetIntField8(TypeCode code) const { return GetIntField(code, 8); }
    std::int32_t GetVariationCount(TypeCode code) const { return GetIntField(code, kVariationCountSlot); }
    std::int32_t GetIntField11(TypeCode code) const { return GetIntField(code, 11); }
    std::int32_t GetIntField12(TypeCode code) const { return GetIntField(code, 12); }
    std::int32_t GetIntField13(TypeCode code) const { return GetIntField(code, 13); }
    std::int32_t GetIntField14(TypeCode code) const { return GetIntField(code, 14); }
    float GetFloatField16(TypeCode code) const { return GetFloatField(code, 16); }
    float GetFloatField17(TypeCode code) const { return GetFloatField(code, 17); }
    float GetFloatField18(TypeCode code) const { return GetFloatField(code, 18); }
    int GetStringField19(TypeCode code, char* buffer, std::size_t size) const {
        return GetStringField(code, kSortGroupSlot, buffer, size);
    }
    int GetStringField20(TypeCode code, char* buffer, std::size_t size) const {
        return GetStringField(code, kPathTextureSlot, buffer, size);
    }
    std::int32_t GetIntField21(TypeCode code) const { return GetIntField(code, 21); }
    float GetFloatField26(TypeCode code) const { return GetFloatField(code, 26); }
    std::int32_t GetIntField27(TypeCode code) const { return GetIntField(code, 27); }
    std::int32_t GetIntField28(TypeCode code) const { return GetIntField(code, 28); }
    std::int32_t GetIntField29(TypeCode code) const { return GetIntField(code, 29); }
    std::int32_t GetIntField30(TypeCode code) const { return GetIntField(code, 30); }
    bool GetBoolField31(TypeCode code) const { return GetIntField(code, 31) != 0; }

    // The display name; true when the table has the type.
    bool GetName(TypeCode code, char* buffer, std::size_t size) const override;
    // The sort group text, which orders the editor's lists before the name.
    bool GetCategoryText(TypeCode code, char* buffer, std::size_t size) const override;

  private:
    PaletteLetterList tilesets_;
    PaletteLetterList groups_;
};

class DestructableDataTable final : public ObjectDataTable {
  public:
    enum Slot : int {
        kCategorySlot = 0,
        kModelDirSlot = 1,
        kModelFileSlot = 2,
        kHasStatesSlot = 3,
        kNameSlot = 4,
        kVariationCountSlot = 5,
        kSpecialFileSlot = 6,
        kAltSpecialFileSlot = 7,
        kDeathFileSlot = 8,
        kTextureIdSlot = 9,
        kTextureFileSlot = 10,
        kTilesetsSlot = 11,
        kSortGroupSlot = 19,
        kHasTintSlot = 22,
        kTintRedSlot = 23,
        kTintGreenSlot = 24,
        kTintBlueSlot = 25,
        kDeathSoundSlot = 28,
    };

    DestructableDataTable();

    int GetCategoryCount() const { return categories_.GetCount(); }
    void GetCategoryName(int index, char* buffer, std::size_t size) const {
        categories_.GetName(index, buffer, size);
    }
    char GetCategoryLetter(int index) const { return categories_.GetLetter(index); }
    // The category of the type's letter ("_" is none); -1 when no category has it.
    int GetCategoryIndex(TypeCode code) const;

    // Variation -1 picks one at random (the view's casual generator). Unless noState is set, a type
    // with states adds the state letter: the second one with secondState, else the first.
    void GetVariationModelPath(TypeCode code, char* buffer, std::size_t size, int variation, bool noState,
                               bool secondState) const;
    int GetTint(TypeCode code, std::uint32_t& colour) const;
    bool IsAllowedOnTileset(TypeCode code, char letter) const;
    // The alternative special file with the flag, else the first; the text goes to the buffer.
    bool HasSpecialPath(TypeCode code, bool alternative, char* buffer, std::size_t size) const;
    bool HasSpecialField8(TypeCode code, char* buffer, std::size_t size) const;
    // Set unless empty or starting with "-" or "_".
    bool HasField28(TypeCode code, char* buffer, std::size_t size) const;
    // The replaceable texture applied to the model; 0 for none.
    std::int32_t GetTextureId(TypeCode code) const { return GetIntField(code, kTextureIdSlot); }
    int GetTextureFile(TypeCode code, char* buffer, std::size_t size) const {
        return GetStringField(code, kTextureFileSlot, buffer, size);
    }

    std::int32_t GetIntField5(TypeCode code) const { return GetIntField(code, kVariationCountSlot); }
    float GetFloatField12(TypeCode code) const { return GetFloatField(code, 12); }
    float GetFloatField13(TypeCode code) const { return GetFloatField(code, 13); }
    float GetFloatField14(TypeCode code) const { return GetFloatField(code, 14); }
    float GetFloatField15(TypeCode code) const { return GetFloatField(code, 15); }
    float GetFloatField16(TypeCode code) const { return GetFloatField(code, 16); }
    float GetFloatField17(TypeCode code) const { return GetFloatField(code, 17); }
    float GetFloatField18(TypeCode code) const { return GetFloatField(code, 18); }
    int GetStringField19(TypeCode code, char* buffer, std::size_t size) const {
        return GetStringField(code, kSortGroupSlot, buffer, size);
    }
    std::int32_t GetIntField20(TypeCode code) const { return GetIntField(code, 20); }
    std::int32_t GetIntField21(TypeCode code) const { return GetIntField(code, 21); }
    float GetFloatField26(TypeCode code) const { return GetFloatField(code, 26); }
    std::int32_t GetIntField27(TypeCode code) const { return GetIntField(code, 27); }
    std::int32_t GetIntField29(TypeCode code) const { return GetIntField(code, 29); }
    std::int32_t GetIntField30(TypeCode code) const { return GetIntField(code, 30); }
    std::int32_t GetIntField31(TypeCode code) const { return GetIntField(code, 31); }
    std::int32_t GetIntField32(TypeCode code) const { return GetIntField(code, 32); }
    std::int32_t GetIntField33(TypeCode code) const { return GetIntField(code, 33); }
    bool GetBoolField34(TypeCode code) const { return GetIntField(code, 34) != 0; }

    bool GetName(TypeCode code, char* buffer, std::size_t size) const override;
    bool GetCategoryText(TypeCode code, char* buffer, std::size_t size) const override;

  private:
    PaletteLetterList categories_;
};

}  // namespace tessera
