#pragma once
// The placed-object layer of a map's scenery: doodads (types of the doodad table) and
// destructables (types of the destructable table). Over the base layer it adds what depends on
// those tables: which table answers for an object, its display colour (computed once per model),
// the snapping of facing and position while placing, the life and animation states of
// destructables with their replaceable textures, looping ambient sounds of doodads, custom
// animations by name, the editor's labels, script names and properties dialog, and a block of
// saved games:
//
//   uint32 version 1, int32 count, per record {int32 object index, int32 random, name (zero-
//   terminated), int32 ended}, int32 object count, one byte per object (255 sound on, else 0)
//
// Records are kept for looping custom animations (ended 0) and one-shots (ended 1: played once
// more after the load), those that ended and those whose model has not played them yet.
//
// In the game the world owns one layer over the world terrain; in the editor each map document
// owns one. The EditorMode switch selects the few behaviours that differ.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/hash_table.h"
#include "base/port.h"
#include "objectdata/doodad_data_tables.h"
#include "world/placed/placed_destructables.h"
#include "world/placed/placed_object_layer.h"
#include "world/terrain/terrain.h"

namespace tessera {

class DestructableDataTable;

// Bits of a doodad layer's objects (the layer holds no items or start locations, whose bits the
// unit layer uses): a destructable's type; its looping sound plays; the type bits copied from the
// doodad table's integer slots 8, 11, 12, 13 and 14: slot 11 stands the doodad on raised surfaces,
// 12 makes it a shadow caster, 13 keeps it shown in fog and 14 animating there.
inline constexpr std::uint32_t kPlacedDestructable = 0x20000;
inline constexpr std::uint32_t kPlacedSoundPlaying = 0x80000;
inline constexpr std::uint32_t kPlacedTypeSlot8 = 0x4;
inline constexpr std::uint32_t kPlacedTypeSlot11 = kPlacedOnRaisedSurface;
inline constexpr std::uint32_t kPlacedTypeSlot12 = 0x40000;
inline constexpr std::uint32_t kPlacedTypeSlot13 = kPlacedAlwaysColoured;
inline constexpr std::uint32_t kPlacedTypeSlot14 = kPlacedAnimatedHidden;
static_assert(DoodadDataTable::kOnPlatformsSlot == 11 && DoodadDataTable::kCastsShadowSlot == 12 &&
                  DoodadDataTable::kShowInFogSlot == 13 && DoodadDataTable::kAnimInFogSlot == 14,
              "the type bits follow the doodad slots that name them");

// Animation states of destructables and custom animations.
enum DoodadAnimationState : std::int32_t {
    kAnimBirth = 0,
    kAnimStand = 1,
    kAnimDying = 2,
    kAnimDeadPose = 3,
    kAnimDead = 4,
    kAnimCustomLoop = 5,
    kAnimCustomEnded = 6,
    kAnimCustomOnce = 7,
};

inline constexpr std::int32_t kFullLife = 100;

struct DoodadAnimEntry {
    std::int32_t inUse = 0;
    // Non-zero: a random sequence whose name begins with the name.
    std::int32_t random = 0;
    char name[100] = {};
};

// The properties dialog of the map editor: one record per edited object, read back on OK.
struct DoodadPropertiesRecord {
    TypeCode code = 0;
    std::int32_t variation = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float facing = 0.0f;
    float scale[3] = {};
    std::int32_t id = 0;
    std::int32_t life = 0;
};
class DoodadPropertiesDialog {
  public:
    virtual ~DoodadPropertiesDialog() = default;
    // ok: the records edited; cancel: records untouched. The callback's 0 keeps the dialog open.
    using CloseCallback = int (*)(void* context, bool ok, const std::vector<DoodadPropertiesRecord>& records);
    virtual void SetCloseCallback(CloseCallback callback, void* context) = 0;
    virtual void SetRecords(const std::vector<DoodadPropertiesRecord>& records) = 0;
    virtual void Show() = 0;
    // Closes it as cancelled, as an open dialog ends when its object goes.
    virtual void EndDialog() = 0;
};
// The editor's dialogs install the maker of the dialog; with the defaults no dialog opens.
class DoodadPropertiesDialogs {
  public:
    virtual ~DoodadPropertiesDialogs() = default;
    virtual std::unique_ptr<DoodadPropertiesDialog> Open(void* /*editorWindow*/) const { return nullptr; }
};
using DoodadPropertiesDialogPort = Port<const DoodadPropertiesDialogs>;

// The doodad layer is the terrain's shadow-caster source: its doodads whose type casts a baked
// shadow (type slot 12; destructables never) with their models' ray tests (doodad_shadow_casters.cpp).
class DoodadLayer : public PlacedObjectLayer, public TerrainDependent, public ShadowCasterSource {
  public:
    explicit DoodadLayer(PlacedObjectTerrain* terrain = nullptr);
    ~DoodadLayer() override;

    // Load of a new game's file: its destructables that go to the game are handed to the game's
    // maker (PlacedDestructablePort) instead of being dropped.
    int LoadForNewGame(const char* baseName);
    // The ground grid whose points the terrain's notices name.
    void SetGround(const ::tessera::Terrain* ground) { ground_ = ground; }
    // The editor window that the properties dialog opens over (null in the game).
    void SetEditorWindow(void* window) { editorWindow_ = window; }
    // A listed shadow caster's object: the doodad, by its index in this layer.
    struct ShadowCasterRef {
        DoodadLayer* layer = nullptr;
        std::int32_t index = 0;
    };
    void CollectShadowCasters(std::vector<ShadowCaster>& out) override;

    // --- types ---
    bool IsDestructable(const PlacedObject& record) const {
        return (record.flags & kPlacedDestructable) != 0;
    }
    bool IsDestructableType(TypeCode code) const;
    bool IsKnownType(TypeCode code) const;
    // The model path of the object's variation (with the destructable's state letter).
    void GetModelPath(const PlacedObject& record, char* buffer, std::size_t size) const;
    // Sets or clears the destructable bit and copies the doodad type's bits.
    void ApplyTypeFlags(PlacedObject& record) const;
    // The type and variation whose model path (without extension) is path: doodads first; 0 when
    // none matches.
    TypeCode FindTypeByModelPath(PlacedObject& record, const char* path) const;

    // --- placing ---
    // Adds an object (alive, or dead when asked) and records it in the undo group when given.
    PlacedObject* PlaceObject(const PlacementKey& key, CompoundUndoAction* undo, bool dead);
    // Facing snapped to quarter turns (unless a square footprint) or the type's fixed facing, and
    // the position to the placement grid; shift moves an odd axis back by one step.
    void SnapPlacement(std::int32_t width, std::int32_t height, bool square, TypeCode code, bool shift,
                       float& facing, float& x, float& y) const;
    void SnapObject(PlacedObject& record, std::uint32_t flags);
    // Whether the object may stand at (x, y): inside the map, the base's test, and the placement
    // permissions of its type against the pathing grid; the conflicting cells (one byte per
    // footprint cell) go to conflicts when given.
    int CanPlaceAt(PlacedObject& record, float x, float y, std::uint32_t mode,
                   std::vector<std::uint8_t>* conflicts);
    // Whether a dead destructable could come back to life where it stands.
    int CanRevive(std::int32_t index);

    // --- life, animation and sound ---
    // Destructables only: life kept within 0 (dead) and 100; a change (or force) re-selects the
    // animation state, animated (birth, death) or not (stand, dead pose).
    void SetLife(PlacedObject& record, std::int32_t life, bool animate, bool force);
    std::int32_t GetLife(std::int32_t index) const;
    // Runs when the animation state changes and whenever a sequence of the model ends.
    void StepAnimation(PlacedObject& record);
    void SetCustomAnimation(std::int32_t index, const char* name, bool random, bool once);
    void SetSoundPlaying(PlacedObject& record, bool on);
    const std::vector<DoodadAnimEntry>& AnimationTable() const { return animations_; }

    // --- replaceable textures and colour ---
    void ApplyReplaceableTexture(PlacedObject& record);
    // Terrain cell indices, ends included.
    void RefreshTexturesInRect(std::int32_t firstRow, std::int32_t firstColumn, std::int32_t lastRow,
                               std::int32_t lastColumn);
    void RefreshTexturesAt(std::int32_t column, std::int32_t row);
    // The object's display colour: the type's fixed tint, else the average colour of its model's
    // textures, computed once per model (and replaceable texture).
    void ComputeObjectColor(PlacedObject& record);
    std::uint32_t ColourCacheSize() const { return colourCache_.Count(); }
    // Drops the cached colours of the objects the change concerns and builds them again.
    void RefreshAfterTypeChange(TypeCode code);

    // --- counts and the saved-game block ---
    // Destructables inside the playable area into out[1], every other saved object into out[2].
    void CountSavedObjects(std::int32_t out[3]) const;
    int SaveState(platform::objects::MemoryStream& stream) const;
    // 0 for a version above 1 or a block cut short, and then nothing is applied.
    int LoadState(platform::objects::MemoryStream& stream);

    // --- the editor ---
    void FormatObjectLabel(std::int32_t index, char* out, std::size_t size) const;
    bool DescribeSelection(char* out, std::size_t size) const;
    // A destructable's script variable name; false for doodads.
    bool GetScriptName(std::int32_t index, char* out, std::size_t size) const;
    bool GetDisplayLabel(std::int32_t index, char* out, std::size_t size) const;
    std::int32_t FindByScriptName(const char* name) const;
    // 2 (with the name) when exactly one destructable is selected, -1 otherwise.
    std::int32_t GetSelectedScriptKind(char* out, std::size_t size) const;
    bool IsUsedByTriggers(std::int32_t index, bool all) const;
    void EditProperties(std::int32_t index);
    void EditSelectedProperties();
    DoodadPropertiesDialog* PropertiesDialog() const { return dialog_.get(); }
    const std::vector<std::int32_t>& EditSelection() const { return editSelection_; }
    std::int32_t ToggleModelOption();

    // TerrainDependent
    void RefreshObjectsAtPoint(std::int32_t point) override;
    void PathingChanged(const WorldRect& area) override;
    // The ground under the area moved: the objects there stand on it again.
    int RefreshArea(const WorldRect& area) override;
    void DeleteMarkedObjects(CompoundUndoAction* undo, bool quiet) override { DeleteMarked(undo, quiet); }

  protected:
    int Kind() const override { return kLayerKindDoodads; }
    const char* FileExtension() const override;
    bool KnowsType(TypeCode code) const override { return IsKnownType(code); }
    void TypeName(TypeCode code, char* buffer, std::size_t size) const override;
    std::int32_t VariationCount(TypeCode code) const override;
    bool ModelName(const PlacedObject& record, char* buffer, std::size_t size) const override;
    bool ShadowName(const PlacedObject& record, char* buffer, std::size_t size) const override;
    float SelectionCircleSize(const PlacedObject& record) const override;
    float MinScale(TypeCode code) const override;
    float MaxScale(TypeCode code) const override;
    void AfterTypeValues(PlacedObject& record) override { ApplyTypeFlags(record); }
    void SetTint(PlacedObject& record) override { ComputeObjectColor(record); }
    std::uint32_t TeamColour(const PlacedObject& record) const override { return record.tint; }
    bool AcceptFileRecord(const LayerRecordData& data, const PlacementKey& key,
                          std::uint8_t fileFlags) override;
    // 0 for a destructable inside the playable area: the file hands it to the game, which makes
    // it a destructable of its own (the others stay placed objects).
    int RecordQuery(std::int32_t index) const override;
    bool WriteRecordData(platform::objects::MemoryStream& stream, const PlacedObject& record) override;
    bool ReadRecordData(platform::objects::MemoryStream& stream, std::uint32_t version,
                        LayerRecordData& data) override;
    void ApplyRecordData(PlacedObject& record, const LayerRecordData& data) override;
    void Added(PlacedObject& record) override;
    void BeforeDelete(PlacedObject& record, CompoundUndoAction* undo) override;
    void ModelReady(PlacedObject& record) override;
    void BeforeModelRelease(PlacedObject& record) override { record.textureVariant = 0; }
    void SequenceEnded(PlacedObject& record) override { StepAnimation(record); }
    void PositionChanged(PlacedObject& record, const PlacementKey& before) override;

  private:
    // What the listed shadow casters point at; kept until the next collection.
    std::vector<ShadowCasterRef> shadowCasterRefs_;
    static int CloseProperties(void* context, bool ok, const std::vector<DoodadPropertiesRecord>& records);
    void OpenProperties();
    bool FixedFacing(TypeCode code, float& degrees) const;
    void NotifyDocument();
    void BuildColourKey(const PlacedObject& record, char* key, std::size_t size) const;
    bool ReplaceableTexture(TypeCode code, std::int32_t& id, char* file, std::size_t size) const;
    void ApplyStamps(PlacedObject& record, bool on);

    const DoodadDataTable* doodads_ = nullptr;
    const DestructableDataTable* destructables_ = nullptr;
    std::unique_ptr<DoodadPropertiesDialog> dialog_;
    std::unique_ptr<DoodadPropertiesDialog> closedDialog_;
    std::int32_t modelOptionWord_ = 1;
    std::vector<std::int32_t> editSelection_;
    bool loadingNewGame_ = false;
    HashTable<NoCaseTextKey, std::uint32_t> colourCache_{"DoodadColourCache"};
    std::vector<DoodadAnimEntry> animations_;
    void* editorWindow_ = nullptr;
    const ::tessera::Terrain* ground_ = nullptr;
};

}  // namespace tessera
