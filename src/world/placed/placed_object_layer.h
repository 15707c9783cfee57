#pragma once
// The placed objects of one kind for one map: the base of the doodad and unit layers. The layer
// owns its records, creates them from placement keys (with random variation, facing and scale),
// finds, changes and deletes them, keeps their models, footprints and ground marks in step with
// the terrain, offers temporary records that follow the editor's placement brush until committed,
// and reads and writes its placed-objects file:
//
//   4 bytes magic "POBJ", uint32 version 7, int32 unit-data sub-version 9, uint32 record count,
//   the records (code, variation, position, facing, scale, file flags, the layer's own data, the
//   unit data block for unit layers, id), and for doodad layers the terrain-shaping doodad list.
//
// Derived layers answer the virtual operations below; the base answers with fixed defaults (no
// special treatment, 0, 1.0 or nothing). Indexes are not stable across deletions: the last record
// fills the gap.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/matrix4.h"
#include "base/type_code.h"
#include "base/vector3.h"
#include "world/editor_layer.h"
#include "world/placed/placed_model.h"
#include "world/placed/placed_object.h"
#include "world/placed/placed_object_terrain.h"
#include "world/placed/shaping_doodads.h"
#include "world/view/view_volume.h"

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

// The per-record data a layer reads from its file before the record exists.
struct LayerRecordData {
    std::array<std::int32_t, 4> words{-1, -1, -1, -1};
};

// Layer kinds.
inline constexpr int kLayerKindDoodads = 1;
inline constexpr int kLayerKindUnits = 2;
inline constexpr int kLayerKindThird = 3;

// Creation flag bits of AddObject.
inline constexpr std::uint32_t kCreateNoFootprint = 0x1;
inline constexpr std::uint32_t kCreateNoGroundTexture = 0x2;
inline constexpr std::uint32_t kCreateNoShadow = 0x4;
inline constexpr std::uint32_t kCreateExplicitHeight = 0x8;
inline constexpr std::uint32_t kCreateKeepId = 0x10;

// Any code, for the searches.
inline constexpr TypeCode kAnyPlacedCode = 0xFFFFFFFFu;

// Overlap options.
inline constexpr std::uint32_t kOverlapSkipSelected = 0x1;
inline constexpr std::uint32_t kOverlapRound = 0x2;

// The placed-objects file.
inline constexpr std::uint32_t kPlacedObjectsVersion = 7;
inline constexpr std::int32_t kUnitDataSubVersion = 9;
// File flag bits of a record.
inline constexpr std::uint8_t kFileOutsidePlayable = 0x1;
inline constexpr std::uint8_t kFileQueryZero = 0x2;
inline constexpr std::uint8_t kFileExplicitHeight = 0x4;

// A facing brought into [0, 2 pi]: values that are not finite become 0.
float WrapFacing(float facing);

class PlacedObjectLayer : public EditorLayer {
  public:
    using ProgressCallback = void (*)(int percent);

    explicit PlacedObjectLayer(PlacedObjectTerrain* terrain = nullptr);
    ~PlacedObjectLayer() override;
    PlacedObjectLayer(const PlacedObjectLayer&) = delete;
    PlacedObjectLayer& operator=(const PlacedObjectLayer&) = delete;

    // --- records and state ---
    std::int32_t Count() const { return static_cast<std::int32_t>(objects_.size()); }
    PlacedObject& At(std::int32_t index) { return objects_[static_cast<std::size_t>(index)]; }
    const PlacedObject& At(std::int32_t index) const { return objects_[static_cast<std::size_t>(index)]; }
    PlacedObjectTerrain* Terrain() const { return terrain_; }
    void SetTerrain(PlacedObjectTerrain* terrain) { terrain_ = terrain; }
    bool IsModified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }
    bool IsLoading() const { return loading_; }
    void SetLayerValue(std::int32_t value) { layerValue_ = value; }
    void SetModelOption(std::int32_t value) { modelOption_ = value; }
    void SetDetailLevel(std::int32_t value) { detailLevel_ = value; }
    void SetProgressCallback(ProgressCallback callback) { progressCallback_ = callback; }
    // Records that picking may be restricted to.
    std::vector<std::int32_t>& IndexList() { return indexList_; }
    // Further layers whose records count in overlap tests.
    std::vector<PlacedObjectLayer*>& OtherLayers() { return otherLayers_; }
    // The terrain-shaping doodads a doodad layer's file carries, as read.
    std::vector<ShapingDoodadEntry>& ShapingDoodads() { return shapingDoodads_; }
    UndoAction* LastUndo() const { return lastUndo_; }
    // The editor's queries: the layer kind (kLayerKind...), and a type's scale limits and whether
    // its axes scale apart.
    int GetLayerKind() const { return Kind(); }
    void GetScaleLimits(TypeCode code, float& minimum, float& maximum, bool& perAxis) const {
        minimum = MinScale(code);
        maximum = MaxScale(code);
        perAxis = PerAxisScale(code);
    }

    // --- creation ---
    // Fills out from key (random variation, facing and scale resolved, type values set); 0 only
    // when addToWorld is set and the placement check refuses.
    int BuildObject(const LayerRecordData* data, const PlacementKey& key, PlacedObject& out, bool addToWorld,
                    const PlacedObjectSettings* settings, std::uint32_t creationFlags);
    // Builds a record and puts it into the world (footprint, marks, colour, transform) and the
    // layer; null when it could not be built. The pointer lives until the next addition.
    PlacedObject* AddObject(const PlacementKey& key, CompoundUndoAction* undo, bool addToWorld,
                            const PlacedObjectSettings* settings, std::uint32_t creationFlags);
    // Whether a record could be built there (the placement check); nothing is added.
    int AddObjectSimple(const PlacementKey& key, const PlacedObjectSettings* settings);

    // --- lookup ---
    std::int32_t FindByKey(const PlacementKey& key) const;
    // Records (of the code, or kAnyPlacedCode) whose horizontal distance to the point is below
    // radius; with sort nearest first (ties in index order).
    void FindInRange(float x, float y, float radius, std::vector<std::int32_t>& out, TypeCode code,
                     bool sort) const;
    void FindInRect(const WorldRect& rect, std::vector<std::int32_t>& out, TypeCode code) const;

    // --- change ---
    void ChangeKey(const PlacementKey& key, const PlacementKey& newKey);
    void SetType(std::int32_t index, TypeCode code);
    // The record takes its type's values again (model, scale, footprint, marks), as after a
    // change of type: the type's data changed.
    void RefreshType(std::int32_t index);
    void ReplaceType(TypeCode oldCode, TypeCode newCode, bool selectedOnly);
    void SetSettingsByKey(const PlacementKey& key, const PlacedObjectSettings& settings);
    void ApplyValueByKey(const PlacementKey& key, std::int32_t value);
    void ScaleAll(float factor);

    // --- deletion ---
    // 1 when deleted or not found; with askFirst the layer's veto is returned.
    int DeleteObject(const PlacementKey& key, CompoundUndoAction* undo, CompoundUndoAction* otherUndo,
                     bool askFirst);
    void RemoveAt(std::int32_t index);
    // Every record removed from the world and the layer.
    void RemoveAll();
    // Releases every record without touching the world (the terrain is going too).
    void Clear();
    void QueueDelete(const PlacementKey& key) { pendingKeys_.push_back(key); }
    void DeleteQueued();
    void DeleteUnknownTypes();
    int DeleteMarked(CompoundUndoAction* undo, bool quiet);
    void MoveCodelessTo(PlacedObjectLayer& other);

    // --- models ---
    void LoadModel(PlacedObject& record, bool withExtras);
    void ReleaseModel(PlacedObject& record);
    void EvictModels(int filter, bool selectedOnly);
    void LoadAllModels();
    void DrawObject(std::int32_t index);
    void SetModelSwitch(int value);
    void StartLayerAnimation(PlacedObject& record);
    void PlayAnimation(std::int32_t index, const char* name, bool alternate);
    void SetupAnimation(PlacedObject& record);
    // The grid rebuilt from every record, and every footprint refreshed.
    void RebuildAll();

    // --- the view's passes (one per frame) ---
    // Fills the visible list from the objects of the cells under the volume whose chunks were seen.
    void UpdateVisibility(const ViewVolume& volume);
    // Animates and draws the visible objects.
    void DrawVisibleObjects(const Vector3& cameraPosition, const Vector3& cameraDirection,
                            float elapsedSeconds);
    // Updates the models of the visible objects whose temporary bit equals unsaved.
    void UpdateVisibleModels(bool unsaved);
    const std::vector<std::int32_t>& VisibleList() const { return visible_; }
    std::int32_t VisibilityFrame() const { return visibilityFrame_; }
    // Released models of objects long out of view while on.
    void SetModelFreeing(bool on) { modelFreeing_ = on; }
    bool ModelFreeing() const { return modelFreeing_; }
    void SetHiddenWord(std::int32_t value) { hiddenWord_ = value; }
    std::int32_t HiddenWord() const { return hiddenWord_; }
    const Vector3& CameraPosition() const { return cameraPosition_; }

    // --- temporary records (the placement brush) ---
    // A record outside the layer shaped as the layer makes one of its key's type (the type's
    // scale, footprint and flags), for what the editor shows before anything is placed; its model
    // loads through LoadModel and it never joins the layer.
    void PrepareDetached(PlacedObject& record);
    PlacedObject* AddTemporary(const PlacementKey& key, const PlacedObjectSettings* settings,
                               std::int32_t value);
    void ComputeBrushOffsets();
    void MoveTemporary(float x, float y);
    // 0 (nothing committed) while a temporary record is marked.
    int CommitTemporary(CompoundUndoAction* undo);
    void DeleteTemporary();
    void SetTemporaryFootprintShown(bool shown);
    bool HasTemporary(std::int32_t* scannedTo = nullptr) const;
    float SnapStep() const { return snapStep_; }

    // --- the placed-objects file ---
    // Unless the layer may not load (then 1): every record removed and the file read. A file that
    // is missing or refused leaves the records as they were and gives 0.
    int Load(const char* baseName);
    int Save(const char* baseName);
    int WriteStream(platform::objects::MemoryStream& stream);
    // All or nothing: 0 for a bad magic, version 0, a failed layer or unit data read, a failed
    // shaping list or a stream that ends early, and then no record is added.
    int ReadStream(platform::objects::MemoryStream& stream);
    static int ReadUnitData(platform::objects::MemoryStream& stream, std::int32_t subVersion,
                            PlacedObjectSettings& settings);
    static int WriteUnitData(platform::objects::MemoryStream& stream, std::int32_t subVersion,
                             const PlacedObjectSettings& settings);
    PlacedObject* CreateFromFile(PlacementKey key, const LayerRecordData& data, std::uint8_t fileFlags);

    // --- transform and height ---
    void UpdateTransform(PlacedObject& record);
    void BuildTilt(const PlacedObject& record, Matrix4& matrix) const;
    // 1 when the height changed by kPlacementEpsilon or more.
    int UpdateHeight(PlacedObject& record);
    float GroundHeight(const PlacedObject& record) const;
    void RefreshHeights(CompoundUndoAction* undo, const WorldRect* rect);

    // --- footprints ---
    void LoadFootprint(PlacedObject& record);
    static void FreeFootprint(PlacedObject& record);
    // The facing's quarter turn, 0 to 3; odd quarters swap width and height.
    static int FootprintQuadrant(const PlacedObject& record);
    // The footprint's world rectangle; empty without a footprint.
    static WorldRect FootprintRect(const PlacedObject& record);
    // The footprint's pathing cells and, when asked, its values turned into them (row 0 at the
    // bottom, as the cells count).
    void FootprintCells(const PlacedObject& record, PathingCellBox& cells,
                        std::vector<std::uint32_t>* values) const;
    void ApplyFootprint(PlacedObject& record, bool on);
    void RefreshFootprint(PlacedObject& record, bool quiet);
    void RefreshFootprintsIn(const WorldRect& rect);
    void RefreshAllFootprints();

    // --- overlap ---
    // With a mask (one byte per cell of the candidate's footprint cells) every record is tested
    // and the covered cells set to 255; without one the first overlap answers.
    int Overlaps(const PlacedObject& candidate, std::uint32_t options, std::vector<std::uint8_t>* mask) const;
    int PairOverlaps(const PlacedObject& a, const PlacedObject& b, std::uint32_t options,
                     std::vector<std::uint8_t>* mask) const;
    int CanPlaceAt(const PlacedObject& record, float x, float y, std::uint32_t options,
                   std::vector<std::uint8_t>* mask) const;
    int CanPlace(const PlacedObject& record) const;

    // --- rectangles and picking ---
    bool MeetsRect(const PlacedObject& record, const WorldRect& rect, bool widen) const;
    bool Pick(const Vector3& start, const Vector3& end, std::int32_t& index, Vector3& point, float& distance,
              bool restrict) const;
    bool PickPoint(float x, float y, float& height) const;
    bool PickObject(std::int32_t index, const Vector3& origin, const Vector3& direction, float& distance);
    static Vector3 ScaledExtent(const PlacedObject& record);
    static void WorldBounds(const PlacedObject& record, Vector3& a, Vector3& b);

    // --- marks and colour ---
    void ApplyGroundTexture(PlacedObject& record, bool on);
    void ApplyShadow(PlacedObject& record, bool on);
    void RefreshShadows();
    void ApplyHeightMark(PlacedObject& record, bool on);
    void ApplySelectionCircle(PlacedObject& record, bool on);
    void ShowMarks(bool groundMarks);
    void ShowSelectionMarks(bool shown);
    void UpdateColour(PlacedObject& record);
    void UpdateTeamColour(PlacedObject& record);
    void AddClickTarget(PlacedObject& record);

  protected:
    // --- the layer's operations ---
    virtual int MayDelete(const PlacedObject& /*record*/) { return 1; }
    virtual void ApplyValue(PlacedObject& /*record*/, std::int32_t /*value*/) {}
    virtual int Kind() const { return 0; }
    virtual void Prepare(PlacedObject& /*record*/, int /*flag*/) {}
    virtual void SetTint(PlacedObject& /*record*/) {}
    virtual std::uint32_t TeamColour(const PlacedObject& /*record*/) const { return 0xFFFFFFFFu; }
    virtual bool KnowsType(TypeCode /*code*/) const { return false; }
    // 0 sets file flag bit 1 of the record.
    virtual int RecordQuery(std::int32_t /*index*/) const { return 1; }
    // Whether a record of the file becomes an object of the layer (fileFlags: the record's flags).
    virtual bool AcceptFileRecord(const LayerRecordData& /*data*/, const PlacementKey& /*key*/,
                                  std::uint8_t /*fileFlags*/) {
        return true;
    }
    virtual void AfterFileRecord(PlacedObject& /*record*/) {}
    virtual bool MayLoad() const { return true; }
    virtual bool WriteRecordData(platform::objects::MemoryStream& /*stream*/,
                                 const PlacedObject& /*record*/) {
        return true;
    }
    virtual bool ReadRecordData(platform::objects::MemoryStream& /*stream*/, std::uint32_t /*version*/,
                                LayerRecordData& /*data*/) {
        return true;
    }
    virtual void ApplyRecordData(PlacedObject& /*record*/, const LayerRecordData& /*data*/) {}
    virtual const char* FileExtension() const { return ""; }
    virtual void AfterLoad() {}
    virtual TypeCode FindTypeByModel(const PlacedObject& /*record*/, const char* /*name*/) const { return 0; }
    virtual void AfterTypeValues(PlacedObject& /*record*/) {}
    virtual void SettingsChanged(PlacedObject& /*record*/) {}
    virtual void SettingsChangedByKey(std::int32_t /*value*/, PlacedObject& /*record*/) {}
    virtual void BeforeDelete(PlacedObject& /*record*/, CompoundUndoAction* /*undo*/) {}
    // Drops the record's model, footprint, selection circle and attachments.
    virtual void ReleaseModelState(PlacedObject& record);
    virtual bool MayRemove(std::int32_t /*index*/) { return true; }
    virtual void Added(PlacedObject& /*record*/) {}
    virtual void Removed(std::int32_t /*index*/) {}
    virtual void AlternateForm(PlacedObject& /*record*/) {}
    // The code's four characters by default.
    virtual void TypeName(TypeCode code, char* buffer, std::size_t size) const;
    virtual bool FootprintImage(const PlacedObject& /*record*/, char* /*buffer*/,
                                std::size_t /*size*/) const {
        return false;
    }
    virtual bool FootprintApplies(const PlacedObject& /*record*/) const { return true; }
    virtual bool ModelName(const PlacedObject& /*record*/, char* /*buffer*/, std::size_t /*size*/) const {
        return false;
    }
    // The ground texture: its image, whether it is painted into the terrain (else a ground mark)
    // and the mark's size.
    virtual bool GroundTexture(const PlacedObject& /*record*/, char* /*buffer*/, std::size_t /*size*/,
                               bool& /*painted*/, float& /*markSize*/) const {
        return false;
    }
    virtual bool ShadowName(const PlacedObject& /*record*/, char* /*buffer*/, std::size_t /*size*/) const {
        return false;
    }
    virtual float HeightMarkHeight(const PlacedObject& /*record*/) const { return 0.0f; }
    virtual std::int32_t VariationCount(TypeCode /*code*/) const { return 1; }
    virtual bool EvictModel(const PlacedObject& /*record*/, int /*filter*/) const { return true; }
    virtual void AfterModelLoaded(PlacedObject& /*record*/) {}
    // Every record whose model was just loaded.
    virtual void ModelReady(PlacedObject& /*record*/) {}
    // The record's position changed (before: its key until then).
    virtual void PositionChanged(PlacedObject& /*record*/, const PlacementKey& /*before*/) {}
    // A sequence of the record's model came to its end.
    virtual void SequenceEnded(PlacedObject& /*record*/) {}
    // The visibility pass: its start, whether a record may be drawn at all, its box, the passes
    // out of view after which its model is released, and the step after the draw pass.
    virtual void BeginVisibilityPass() {}
    virtual bool MayDraw(const PlacedObject& /*record*/) const { return true; }
    virtual void VisibilityBounds(const PlacedObject& record, Vector3& minimum, Vector3& maximum) const;
    virtual std::int32_t UnseenFrameLimit() const;
    virtual void AfterDraw(const Vector3& /*cameraPosition*/, const Vector3& /*cameraDirection*/,
                           float /*elapsedSeconds*/) {}
    virtual void BeforeModelRelease(PlacedObject& /*record*/) {}
    virtual float SelectionCircleSize(const PlacedObject& /*record*/) const { return 0.0f; }
    virtual float MaxScale(TypeCode /*code*/) const { return 1.0f; }
    virtual float MinScale(TypeCode /*code*/) const { return 1.0f; }
    virtual bool PerAxisScale(TypeCode /*code*/) const { return true; }
    virtual float TypeModelScale(TypeCode /*code*/) const { return 1.0f; }
    virtual float TypeSelectionValue(TypeCode /*code*/) const { return 0.0f; }
    virtual float TypeRadius(TypeCode /*code*/) const { return 0.0f; }
    // Tilt limits (radians) and the tilt sample distance; both limits 0 keep the model upright.
    virtual void TiltLimits(const PlacedObject& /*record*/, float& maxPitch, float& maxRoll,
                            float& sampleDistance) const {
        maxPitch = 0.0f;
        maxRoll = 0.0f;
        sampleDistance = 0.0f;
    }
    virtual float HeightSampleRadius(const PlacedObject& /*record*/) const { return 0.0f; }
    virtual int HeightSampleCount(const PlacedObject& /*record*/) const { return 1; }
    virtual bool UseHighestSample(const PlacedObject& /*record*/) const { return false; }
    virtual void BuildTransform(const PlacedObject& record, Matrix4& matrix) const {
        BuildTilt(record, matrix);
    }
    // The pathing layer a footprint is written into: 4, or 2 when the layer says so.
    virtual int FootprintValueKind(const PlacedObject& /*record*/) const { return 4; }
    virtual bool FootprintMark(const PlacedObject& /*record*/) const { return false; }
    // Whether the record may stand where its key puts it; the layer may mark it.
    virtual bool PlacementCheck(const PlacementKey& /*key*/, PlacedObject& /*record*/) { return true; }
    virtual void CommitTemporaryRecord(PlacedObject& /*record*/, CompoundUndoAction* /*undo*/) {}
    virtual void AfterCommit(CompoundUndoAction* /*undo*/) {}
    virtual std::unique_ptr<UndoAction> UndoForDeletion(std::int32_t index);
    virtual std::unique_ptr<UndoAction> UndoForCommit(std::int32_t index);
    virtual bool NeedsClickTarget(const PlacedObject& /*record*/) const { return false; }
    virtual bool AnimationName(const PlacedObject& /*record*/, char* /*buffer*/, std::size_t /*size*/) const {
        return false;
    }
    // The brush's snap step for a record.
    virtual float RecordSnapStep(const PlacedObject& /*record*/) const { return DefaultSnapStep(); }
    // Overlap rules: whether the layer counts the record as solid, its solidity class, and
    // whether its records are round.
    virtual bool AcceptsAsSolid(const PlacedObject& /*record*/) const { return true; }
    virtual int SolidityClass(const PlacedObject& /*record*/) const { return 0; }
    virtual bool RecordsAreRound() const { return false; }

    // EditorLayer
    std::int32_t ObjectCount() const override { return Count(); }
    std::int32_t ObjectIdAt(std::int32_t index) const override { return At(index).id; }

  private:
    // forced: change flags taken as changed whatever the keys say.
    void ChangeAt(std::int32_t index, const PlacementKey& newKey, std::uint32_t forced = 0);
    void ApplyTypeValues(PlacedObject& record);
    // Footprint, ground texture, shadow and height mark off, out of the grid.
    void TakeOutOfWorld(PlacedObject& record, std::int32_t index);
    void Progress(std::uint32_t done, std::uint32_t count) const;
    int ReadRecords(platform::objects::MemoryStream& stream, bool create);
    std::unique_ptr<UndoAction> MakeUndo(const PlacedObject* before, const PlacedObject* after);
    void WarnTypeOnce(const char* format, TypeCode code) const;

    std::vector<PlacedObject> objects_;
    std::vector<std::int32_t> indexList_;
    std::vector<PlacedObjectLayer*> otherLayers_;
    std::vector<PlacementKey> pendingKeys_;
    std::vector<ShapingDoodadEntry> shapingDoodads_;
    PlacedObjectTerrain* terrain_ = nullptr;
    bool loading_ = false;
    bool modified_ = false;
    std::int32_t layerValue_ = 0;
    std::int32_t modelOption_ = 1;
    bool tempFootprintShown_ = true;
    float snapStep_ = 0.0f;
    std::int32_t detailLevel_ = 2;
    UndoAction* lastUndo_ = nullptr;
    PlacedDrawParams drawParamsA_;
    PlacedDrawParams drawParamsB_;
    ProgressCallback progressCallback_ = nullptr;
    bool groundMarksShown_ = true;
    bool selectionMarksShown_ = true;
    // The view's passes.
    std::vector<std::int32_t> visible_;
    std::int32_t visibilityFrame_ = 0;
    bool modelFreeing_ = false;
    std::int32_t hiddenWord_ = 0;
    Vector3 cameraPosition_;
    Vector3 cameraDirection_;
};

}  // namespace tessera
