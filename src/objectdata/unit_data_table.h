#pragma once
// The data table of unit types (units, buildings and heroes) over the five unit files, with the
// questions the editor, the placed objects and the field metadata ask of a unit type. It consults
// the map's change store (ChangeAwareDataTable) on the unit side.

#include <cstddef>
#include <cstdint>

#include "objectdata/change_aware_data_table.h"
#include "objectdata/object_data_names.h"

namespace tessera {

class UnitDataTable final : public ChangeAwareDataTable {
  public:
    // Slots with a role of their own, by their column in the one slot list (the rest are plain
    // accessors by number).
    enum Slot : int {
        kModelSlot = object_data_names::UnitSlot("modelFile"),
        kCategorySlot = object_data_names::UnitSlot("category"),
        kUseNameListSlot = object_data_names::UnitSlot("useNameList"),
        kRandomNeutralSlot = object_data_names::UnitSlot("randomNeutral"),
        // The selection circle: its size as a scale of the base circle, and its height.
        kSelectionScaleSlot = object_data_names::UnitSlot("selectionScale"),
        kSelectionHeightSlot = object_data_names::UnitSlot("selectionHeight"),
        kTilesetSlot = object_data_names::UnitSlot("tilesets"),
        kModelScaleSlot = object_data_names::UnitSlot("scale"),
        kClassWordsSlot = object_data_names::UnitSlot("unitClass"),
        kTargetWordsSlot = object_data_names::UnitSlot("targetedAs"),
        // The type's own colour number (-1: none), and whether a placed unit's chosen colour replaces it.
        kTeamColorSlot = object_data_names::UnitSlot("teamColor"),
        kCustomTeamColorSlot = object_data_names::UnitSlot("customTeamColor"),
        kTintRedSlot = object_data_names::UnitSlot("tintRed"),
        kPortraitSlot = object_data_names::UnitSlot("portraitFile"),
        kShadowSlot = object_data_names::UnitSlot("shadowImage"),
        kBuildingShadowSlot = object_data_names::UnitSlot("buildingShadow"),
        kBuildingSlot = object_data_names::UnitSlot("isBuilding"),
        kNeutralBuildingSlot = object_data_names::UnitSlot("neutralBuilding"),
        kSizeLabelSlot = object_data_names::UnitSlot("sizeLabel"),
        kRaceSlot = object_data_names::UnitSlot("race"),
        kSoundSetSlot = object_data_names::UnitSlot("soundSet"),
        kCollisionSlot = object_data_names::UnitSlot("collisionSize"),
        kFootprintSlot = object_data_names::UnitSlot("footprintSize"),
        kMoveKindSlot = object_data_names::UnitSlot("moveKind"),
        kLevelSlot = object_data_names::UnitSlot("level"),
        kGoldSlot = object_data_names::UnitSlot("goldCost"),
        kLumberSlot = object_data_names::UnitSlot("lumberCost"),
        kHeroGoldBaseSlot = object_data_names::UnitSlot("heroGoldBase"),
        kHeroGoldLevelSlot = object_data_names::UnitSlot("heroGoldPerLevel"),
        kHeroLumberBaseSlot = object_data_names::UnitSlot("heroLumberBase"),
        kHeroLumberLevelSlot = object_data_names::UnitSlot("heroLumberPerLevel"),
        kAbilityListSlot = object_data_names::UnitSlot("abilities"),
        kHeroAbilityListSlot = object_data_names::UnitSlot("heroAbilities"),
        kExtentFirstSlot = object_data_names::UnitSlot("extentLeft"),
    };

    UnitDataTable();

    // Texts.
    bool GetName(TypeCode code, char* buffer, std::size_t size) const override;
    void GetModelPath(TypeCode code, char* buffer, std::size_t size) const;
    void GetIconPath(TypeCode code, char* buffer, std::size_t size) const;
    void GetTooltip(TypeCode code, char* buffer, std::size_t size) const;
    // 1 when a text was written.
    int GetRaceSizeText(TypeCode code, char* buffer, std::size_t size, bool rooted) const;
    int CountNameListEntries(TypeCode code) const;
    void GetNameListEntry(TypeCode code, int index, char* buffer, std::size_t size) const;
    int CountSecondListEntries(TypeCode code) const;
    void GetSecondListEntry(TypeCode code, int index, char* buffer, std::size_t size) const;
    // Code lists 0 to 2 (kUnitCodeListKeys).
    int CountListCodes(TypeCode code, int list) const;
    TypeCode GetListCodeAt(TypeCode code, int list, int n) const;
    // The first unit type (custom ones included) whose list holds the code; 0 when none.
    TypeCode FindTypeListing(TypeCode code, int list) const;

    // Tests and values.
    bool IsBuilding(TypeCode code) const { return GetIntField(code, kBuildingSlot) != 0; }
    std::int32_t GetLevel(TypeCode code) const { return GetIntField(code, kLevelSlot); }
    // 0 to 3 for the races, 5 for the further names, -1 for none.
    int GetRaceIndex(TypeCode code) const;
    bool IsOtherRace(TypeCode code) const;
    bool IsThirdFurtherRace(TypeCode code) const;
    std::int32_t GetGoldCost(TypeCode code, int level) const;
    std::int32_t GetLumberCost(TypeCode code, int level) const;
    std::uint32_t GetTintColor(TypeCode code) const;
    TypeCode GetListCode(TypeCode code, int k) const;
    TypeCode GetHeroListCode(TypeCode code, int k) const;
    // An entry matches the ability itself or through its base ability.
    bool HasAbility(TypeCode code, TypeCode ability) const;
    bool HasHeroAbility(TypeCode code, TypeCode ability) const;
    bool HasAnyAbility(TypeCode code, TypeCode ability) const;
    bool IsAllowedOnTileset(TypeCode code, char letter) const;
    TypeCode PickRandomUnit(std::int32_t level, char letter) const;
    TypeCode PickRandomBuilding(char letter) const;
    TypeCode GetAlternateForm(TypeCode code) const;
    TypeCode GetFormRequirement(TypeCode code, std::int32_t* count) const;
    bool IsSecondForm(TypeCode code) const;
    bool HasAbilityAroo(TypeCode code) const;
    bool HasArglOrArgd(TypeCode code) const;
    bool HasAvulOrAneu(TypeCode code) const;
    float GetAbglOrAbgsValue(TypeCode code) const;
    // which 1: slots 54 + 56; any other value: 55 + 57.
    float GetFloatPairSum(TypeCode code, int which) const;
    bool Field11HasWord(TypeCode code, int k) const;
    bool Field12HasWord(TypeCode code, int k) const;
    bool Field39IsFixedText(TypeCode code) const;

    // Plain slot accessors.
    int GetStringField1(TypeCode code, char* buffer, std::size_t size) const;
    bool GetBoolField(TypeCode code, int slot) const { return GetIntField(code, slot) != 0; }
    // Slot 22 for non-buildings (or with the flag), 23 for buildings; 21; 35: true when the text
    // exists and is not the none text.
    bool GetFile22Or23(TypeCode code, char* buffer, std::size_t size, bool forceFirst) const;
    // The pathing texture of the type (the footprint that the game's pathing stamps); false when
    // the type has none.
    bool GetPathTexture(TypeCode code, char* buffer, std::size_t size) const;
    bool GetFile21(TypeCode code, char* buffer, std::size_t size) const;
    bool GetFile35(TypeCode code, char* buffer, std::size_t size) const;
    void GetFloatPair24(TypeCode code, float& a, float& b) const;
    void GetFloatPair26(TypeCode code, float& a, float& b) const;

    // Base's sort fields: category text (slot 1), then the level.
    std::int32_t GetSortInteger(TypeCode code) const override { return GetLevel(code); }

  private:
    TypeCode ListEntry(TypeCode code, int slot, int k, int limit) const;
    bool GetFileSlot(TypeCode code, int slot, char* buffer, std::size_t size) const;
    bool HasWord(TypeCode code, int slot, int k) const;
    std::int32_t HeroCost(TypeCode code, int level, int baseSlot, int levelSlot, int plainSlot,
                          const char* factorKey) const;
};

// Its first character is an upper-case letter.
bool IsHeroCode(TypeCode code);
bool IsGoldMineCode(TypeCode code);
bool IsCodeUgol(TypeCode code);
bool IsCodeEgol(TypeCode code);
bool IsCodeNwgt(TypeCode code);

}  // namespace tessera
