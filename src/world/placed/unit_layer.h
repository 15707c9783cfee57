#pragma once
// The placed-object layer of a map's preplaced units, buildings, items, player start locations and
// random placeholders. It tells what kind each code is, creates the objects with their settings,
// keeps one start location per player, snaps buildings to the build grid, and gives names, icons
// and colours. A random placeholder stands for an object chosen when the map starts: a random
// unit, building or item of a level, or a pick from a list.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "base/type_code.h"
#include "world/placed/placed_object_layer.h"
#include "world/terrain/terrain.h"

namespace tessera {

class ItemDataTable;
class UnitDataTable;

// Kinds of placed codes.
enum PlacedCodeKind : int {
    kPlacedUnit = 0,
    kPlacedBuilding = 1,
    kPlacedItemKind = 2,
    kPlacedStartLocationKind = 3,
};

inline constexpr TypeCode kRandomUnitCode = CodeFromString("uDNR");
inline constexpr TypeCode kRandomBuildingCode = CodeFromString("bDNR");
inline constexpr TypeCode kRandomItemCode = CodeFromString("iDNR");
inline constexpr TypeCode kStartLocationCode = CodeFromString("sloc");

int GetPlacedCodeKind(TypeCode code);
bool IsRandomPlaceholderCode(TypeCode code);
// "YY", then U, B or I (the kind), then "0" to ":" (level 0 to 10).
bool IsRandomLevelCode(TypeCode code);
// The kind and level of a random level code; false for any other code.
bool ParseRandomLevelCode(TypeCode code, int& kind, int& level);
void GetPlacedCodeName(TypeCode code, char* buffer, std::size_t size);
void GetPlacedCodeIcon(TypeCode code, char* buffer, std::size_t size);
void GetPlacedCodeTooltip(TypeCode code, char* buffer, std::size_t size);
// The model a start location of a player of the race (1-based) shows: the race's own building,
// the common marker for a race that has none (0, unknown, or chosen in the game).
void GetStartLocationModel(std::int32_t race, char* buffer, std::size_t size);
// A building's position on the build grid for its footprint size (pathing cells), and the
// building facing.
void SnapToBuildGrid(const Terrain& terrain, std::int32_t width, std::int32_t height, float& facing, float& x,
                     float& y);

// What the unit layer asks of the map editor; without one nothing more happens.
class UnitLayerEditor {
  public:
    virtual ~UnitLayerEditor() = default;
    // The editor's set-up of a newly placed unit or building.
    virtual void SetUpPlacedUnit(PlacedObject& /*record*/) {}
    virtual void StartLocationsChanged() {}
    // The map's name of the player; false leaves the default.
    virtual bool GetPlayerName(int /*player*/, char* /*buffer*/, std::size_t /*size*/) { return false; }
    // Set around the creation check of a start location.
    virtual void SetStartLocationCheck(bool /*on*/) {}
    // The editor's placement rules for the record at the key's position; without an editor
    // everything may stand where it is put.
    virtual bool AllowsPlacement(PlacedObject& /*record*/, const PlacementKey& /*key*/) { return true; }
};

class UnitLayer : public PlacedObjectLayer, public TerrainDependent {
  public:
    // Registers the layer with the terrain (which may be null).
    UnitLayer(::tessera::Terrain* ground, PlacedObjectTerrain* terrain);
    ~UnitLayer() override;

    void SetEditor(UnitLayerEditor* editor) { editor_ = editor; }
    void SetTintSwitch(bool on) { tintSwitch_ = on; }
    void SetStartLocationsShown(bool on) { startLocationsShown_ = on; }
    // The race (1-based, 0 unknown) of a player, asked for the model of the player's start
    // location; without a source every start location shows the common marker.
    using PlayerRaceSource = std::function<std::int32_t(int player)>;
    void SetPlayerRaceSource(PlayerRaceSource source) { playerRace_ = std::move(source); }
    std::int32_t PlayerRace(int player) const { return playerRace_ ? playerRace_(player) : 0; }
    // The player's start location takes the model of the player's race again.
    void RefreshStartLocation(int player);

    // --- codes and texts ---
    bool KnowsType(TypeCode code) const override;
    void TypeName(TypeCode code, char* buffer, std::size_t size) const override;
    void GetObjectLabel(std::int32_t index, char* buffer, std::size_t size) const;
    TypeCode FindCodeByModel(PlacedObject& record, const char* modelName) const;
    // The record's code, or for a placeholder the code chosen to show it (0 when none).
    TypeCode ResolvedCode(const PlacedObject& record) const;

    // --- creation ---
    void BuildUnitKey(TypeCode code, int player, const Vector3& position, float facing, std::uint32_t options,
                      PlacementKey& key, PlacedObjectSettings& settings) const;
    int CreateUnit(TypeCode code, int player, const Vector3& position, float facing, std::uint32_t options);
    // 1 when the creation check refuses a start location for the player there.
    int CanPlaceStartLocation(int player, const Vector3& position);
    // The new record (its place may have moved when a start location it replaces was deleted), or
    // null.
    PlacedObject* AddUnit(TypeCode code, int player, const Vector3& position, std::uint32_t options,
                          float facing, CompoundUndoAction* undo);
    PlacedObject* AddUnitSimple(TypeCode code, const Vector3& position, CompoundUndoAction* undo);
    PlacedObject* AddStartLocation(int player, const Vector3& position, CompoundUndoAction* undo);
    // The index of the player's start location, or -1.
    std::int32_t FindStartLocation(int player) const;
    bool GetStartLocationPosition(int player, float& x, float& y) const;
    static void SetKindFlags(PlacedObject& record);

    // --- owners and colours ---
    void SetOwner(std::int32_t index, int player, CompoundUndoAction* undo);
    void SetOwnerOfSelected(int player, CompoundUndoAction* undo);
    int DisplayPlayer(const PlacedObject& record) const;
    static std::uint32_t Tint(const PlacedObject& record);
    static std::uint32_t PlaceholderColour(int player);
    std::uint32_t RecordColour(const PlacedObject& record) const;
    // Unless an item or owned above player 15: the model takes the display player's colour, and
    // the record's team colour is brought up to date.
    void ApplyPlayerColour(PlacedObject& record);

    // --- placement ---
    void SnapPosition(PlacedObject& record) const;
    float SnapStep(std::int32_t index) const;

    // --- selection ---
    // The level of the record: heroes their own, items their table level, units of no playable
    // race their type level; -1 for the others.
    std::int32_t LevelOf(std::int32_t index) const;
    void SelectionStatus(char* buffer, std::size_t size) const;
    // With flag 0x100 the layer's shown switch decides, else flag 0x10 must be set; flag 0x40 leaves
    // out gold mines, start locations and neutral buildings of no playable race.
    bool ShowFilter(const PlacedObject& record, std::uint32_t flags) const;
    // A unit (not a building) whose movement text is set.
    bool IsHeroLike(const PlacedObject& record) const;
    // A building's listed entries, each after the separator; empty for every other record.
    void ListedTexts(const PlacedObject& record, char* buffer, std::size_t size) const;

    // TerrainDependent
    void RefreshObjectsAtPoint(std::int32_t point) override;
    void PathingChanged(const WorldRect& area) override;
    int RefreshArea(const WorldRect& area) override;
    void DeleteMarkedObjects(CompoundUndoAction* undo, bool quiet) override;

  protected:
    int Kind() const override { return kLayerKindUnits; }
    const char* FileExtension() const override;
    void SetTint(PlacedObject& record) override;
    // A record read from the map file is a start location or an item by its code; its tint
    // follows the owner that its settings bring after it.
    void AfterFileRecord(PlacedObject& record) override { SetKindFlags(record); }
    void SettingsChanged(PlacedObject& record) override { SetTint(record); }
    bool PlacementCheck(const PlacementKey& key, PlacedObject& record) override {
        return editor_ == nullptr || editor_->AllowsPlacement(record, key);
    }
    std::uint32_t TeamColour(const PlacedObject& record) const override { return RecordColour(record); }
    TypeCode FindTypeByModel(const PlacedObject& record, const char* name) const override;
    bool ModelName(const PlacedObject& record, char* buffer, std::size_t size) const override;
    float TypeModelScale(TypeCode code) const override;
    bool ShadowName(const PlacedObject& record, char* buffer, std::size_t size) const override;
    bool FootprintImage(const PlacedObject& record, char* buffer, std::size_t size) const override;
    bool FootprintApplies(const PlacedObject& record) const override;
    bool GroundTexture(const PlacedObject& record, char* buffer, std::size_t size, bool& painted,
                       float& markSize) const override;
    float SelectionCircleSize(const PlacedObject& record) const override;
    float RecordSnapStep(const PlacedObject& record) const override;
    void TiltLimits(const PlacedObject& record, float& maxPitch, float& maxRoll,
                    float& sampleDistance) const override;
    float HeightSampleRadius(const PlacedObject& record) const override;
    bool NeedsClickTarget(const PlacedObject& record) const override;
    // A start location is drawn while it follows the brush or while start locations are shown.
    bool MayDraw(const PlacedObject& record) const override;
    void ModelReady(PlacedObject& record) override { ApplyPlayerColour(record); }
    // Placeholders: the animation asked once, else the one their second state word starts once,
    // else the cycle's; other records play their model's default.
    bool AnimationName(const PlacedObject& record, char* buffer, std::size_t size) const override;
    // A placeholder's ended animation steps its state (1, 2, 3, 0) and starts the next.
    void SequenceEnded(PlacedObject& record) override;

  private:
    bool IsUnitOrBuilding(const PlacedObject& record) const;
    // The kind a record counts as: its placeholder or start location kind, else its code's.
    int RecordKind(const PlacedObject& record) const;

    ::tessera::Terrain* ground_ = nullptr;
    const UnitDataTable* units_ = nullptr;
    const ItemDataTable* items_ = nullptr;
    UnitLayerEditor* editor_ = nullptr;
    PlayerRaceSource playerRace_;
    bool tintSwitch_ = true;
    bool startLocationsShown_ = false;
};

}  // namespace tessera
