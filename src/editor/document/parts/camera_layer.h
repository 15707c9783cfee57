#pragma once
// The map's named cameras. Each camera is three things kept in step: its record (ten values and a
// name), one placed object of this layer (its id and type-code word hold the camera's id; it
// stands at the target, faces the rotation) through which the view shows, picks and moves it,
// and one global trigger variable named after it. The layer's base operations keep them so: an
// object deleted through the base removes the camera's variable (when the user allows it) and
// its record, and records a camera undo action.
//
// The camera file: uint32 version 0 (any version is read alike), int32 count, then per camera
// ten float32 values in CameraValue order and the zero-terminated name (at most 79 characters).
// Floating cameras (pasted, not yet placed) are not written, counted or named.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/placed/placed_object_layer.h"

namespace tessera {

class DocumentTriggers;

enum CameraValue : int {
    kCameraTargetX = 0,
    kCameraTargetY,
    kCameraZOffset,
    kCameraRotation,
    kCameraAngleOfAttack,
    kCameraDistance,
    kCameraRoll,
    kCameraFieldOfView,
    kCameraFarClip,
    kCameraNearClip,
    kCameraValueCount
};

inline constexpr std::size_t kCameraNameSize = 80;
inline constexpr std::uint32_t kCameraFileVersion = 0;
// The undo kinds of a camera's creation, deletion and change.
inline constexpr std::int32_t kCameraCreatedUndoKind = 7;
inline constexpr std::int32_t kCameraDeletedUndoKind = 11;
inline constexpr std::int32_t kCameraChangedUndoKind = 19;

struct MapCameraRecord {
    // The camera's placed object's id; -1 only while the camera is made.
    std::int32_t id = -1;
    std::array<float, kCameraValueCount> values{};
    std::string name;
    friend bool operator==(const MapCameraRecord&, const MapCameraRecord&) = default;
};

// The global variable of a camera of that name.
std::string FormatCameraVariableName(const std::string& name);

class CameraLayer final : public PlacedObjectLayer {
  public:
    // Triggers may be null (no variables are kept then).
    CameraLayer(PlacedObjectTerrain* terrain, DocumentTriggers* triggers);
    ~CameraLayer() override;

    void SetTriggers(DocumentTriggers* triggers) { triggers_ = triggers; }

    // A camera of the default view at (0, 0), named after its id + 1; its index (the last).
    std::int32_t AddCamera(bool createVariable);
    // The camera's object deleted through the base (with confirm, the user is asked about its
    // variable first); the deletion is recorded in undo when given. False when refused.
    bool DeleteCamera(std::int32_t index, CompoundUndoAction* undo, CompoundUndoAction* otherUndo,
                      bool confirm);
    // The camera again as the record holds it, with its id, object and variable.
    void InsertRecord(const MapCameraRecord& record);
    // DeleteCamera of the record's id (true when there is none).
    bool DeleteRecord(const MapCameraRecord& record, CompoundUndoAction* undo, bool confirm);
    bool CanDeleteRecord(const MapCameraRecord& record);
    // The camera of key's id takes record's values and name (its variable renamed along).
    void ApplyRecord(const MapCameraRecord& key, const MapCameraRecord& record);
    // The floating cameras and their objects go.
    void DeleteFloating();
    // A floating copy of the record with an object of its own; the record takes that object's id.
    PlacedObject* PasteRecord(const MapCameraRecord& record);

    std::int32_t CameraCount() const { return static_cast<std::int32_t>(cameras_.size()); }
    const MapCameraRecord& GetRecord(std::int32_t index) const {
        return cameras_[static_cast<std::size_t>(index)];
    }
    // The list's order (the order the user sees); each camera keeps its object and id.
    void SwapRecords(std::int32_t a, std::int32_t b);
    // By name without letter case, empty names last; the order of equal names is not fixed.
    void SortRecordsByName();
    float GetValue(std::int32_t index, int value) const;
    // Clamped (angles wrapped) to the camera objects' limits; with updateObject the object follows.
    void SetValue(std::int32_t index, int value, float number, bool updateObject);
    void RenameCamera(std::int32_t index, const std::string& name, bool renameVariable);
    // The first name from the camera's own that no other placed camera has.
    std::string MakeUniqueName(std::int32_t index) const;

    std::int32_t FindById(std::int32_t id) const;
    std::int32_t FindByObject(const PlacedObject& object) const { return FindById(object.id); }
    std::int32_t FindByName(const std::string& name, bool includeFloating) const;
    std::int32_t FindByVariableName(const std::string& text) const;
    std::string GetVariableName(std::int32_t index) const;
    void CreateVariable(std::int32_t index);
    bool ConfirmVariableRemoval(std::int32_t index) const;
    void RemoveVariable(std::int32_t index, CompoundUndoAction* undo);
    void RenameVariable(std::int32_t index, const std::string& oldName);
    bool IsFloating(std::int32_t index) const;
    // Null when the camera has no object.
    PlacedObject* FindObject(std::int32_t index);

    // --- how a camera object looks (camera_layer_appearance.cpp) ---
    // The camera model, turned by the camera's rotation, angle of attack and roll, scaled with its
    // distance and standing at its target raised by its height offset; an object without a camera
    // is placed as the base places it.
    void GetObjectTransform(const PlacedObject& object, Matrix4& matrix) const;
    // The same placement without the scale, and the scale apart (what picking takes).
    float GetObjectPlacement(const PlacedObject& object, Matrix4& placement) const;
    // The cube of the camera's distance around its object.
    void GetObjectBounds(const PlacedObject& object, Vector3& minimum, Vector3& maximum) const;
    // The selection circle's size: grows with the distance, within fixed limits.
    float GetObjectRadius(const PlacedObject& object) const;
    // The nearest shown camera object the segment hits, as drawn; false when none.
    bool PickCamera(const Vector3& start, const Vector3& end, std::int32_t& index, Vector3& point) const;

    // The camera file beside the base name; a missing or damaged file gives false and leaves the
    // layer as it was.
    bool SaveCameras(const std::string& baseName);
    bool LoadCameras(const char* baseName);
    void WriteCameraStream(platform::objects::MemoryStream& stream) const;
    // All or nothing (with the reason in the error log); the cameras are appended to the layer's.
    bool ReadCameraStream(platform::objects::MemoryStream& stream);

  protected:
    int Kind() const override { return kLayerKindThird; }
    bool KnowsType(TypeCode /*code*/) const override { return true; }
    int MayDelete(const PlacedObject& record) override;
    void BeforeDelete(PlacedObject& record, CompoundUndoAction* undo) override;
    std::unique_ptr<UndoAction> UndoForDeletion(std::int32_t index) override;
    std::unique_ptr<UndoAction> UndoForCommit(std::int32_t index) override;
    void Removed(std::int32_t index) override;
    void CommitTemporaryRecord(PlacedObject& record, CompoundUndoAction* undo) override;
    void PositionChanged(PlacedObject& record, const PlacementKey& before) override;
    void TypeName(TypeCode code, char* buffer, std::size_t size) const override;
    bool ModelName(const PlacedObject& record, char* buffer, std::size_t size) const override;
    void BuildTransform(const PlacedObject& record, Matrix4& matrix) const override;
    void VisibilityBounds(const PlacedObject& record, Vector3& minimum, Vector3& maximum) const override;
    float SelectionCircleSize(const PlacedObject& record) const override { return GetObjectRadius(record); }
    // A hidden layer's cameras are neither drawn nor picked.
    bool MayDraw(const PlacedObject& /*record*/) const override { return IsShown(); }

  private:
    // The camera of the object by its id; null when it has none.
    const MapCameraRecord* CameraOf(const PlacedObject& object) const;
    // The object takes the camera's look again: its transform, its grid cell and its circle.
    void RefreshObject(PlacedObject& object);
    PlacementKey PlacementOf(const MapCameraRecord& record) const;
    PlacedObject* AddCameraObject(const MapCameraRecord& record, bool keepId);
    std::unique_ptr<UndoAction> ChangeOf(std::int32_t objectIndex, bool created);

    DocumentTriggers* triggers_;
    std::vector<MapCameraRecord> cameras_;
};

// A camera's creation (after only), deletion (before only) or change (both): undo and redo
// bring the layer back by the records' ids.
class CameraChange final : public UndoAction {
  public:
    CameraChange(CameraLayer& layer, const MapCameraRecord* before, const MapCameraRecord* after);
    bool Undo() override;
    bool Redo() override;
    std::int32_t Kind() const override;
    std::size_t MemorySize() const override { return sizeof(CameraChange); }

  private:
    CameraLayer& layer_;
    int kind_;
    MapCameraRecord before_;
    MapCameraRecord after_;
};

}  // namespace tessera
