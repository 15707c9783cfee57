/*
 * Keeps the list of camera records in step with the placed objects of the base layer and with the
 * trigger variables. Record and object are joined by id alone, never by position, so the list may
 * be reordered freely. Edits of a record flow to its object through SetValue, and moves of the
 * object flow back through PositionChanged. Deletion runs through the base, whose hooks drop the
 * variable and then the record. Variable names are derived from the camera's current name on each
 * call, so a rename must keep the old name until the variable has followed.
 */
#include "editor/document/parts/camera_layer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "base/text_utilities.h"
#include "editor/document/camera_setup.h"
#include "editor/document/document_names.h"
#include "editor/document/document_triggers.h"
#include "editor/document/identifier_names.h"
#include "editor/document/parts/part_file_io.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/text.h"
#include "world/map/map_part_files.h"
#include "world/undo_action.h"

namespace tessera {

namespace doc = document_names;
using platform::objects::MemoryStream;

namespace {

constexpr float kDegreesPerRadian = 57.2957795f;
// Ground height with every height part.
constexpr int kAllHeightParts = 7;
constexpr std::uint32_t kCameraObjectFlags = kCreateNoFootprint | kCreateNoGroundTexture | kCreateNoShadow;
// Ten values and an empty name.
constexpr std::uint32_t kSmallestCameraBytes = 4 * kCameraValueCount + 1;
// The layer's objects all show under one type name.
constexpr const char* kCameraTypeName = "Camera";

// Cuts to 79 bytes, leaving room for the terminator, then at the first zero byte. When there is
// none, find gives npos and the minimum keeps the whole length. A name of 100 characters keeps its
// first 79.
std::string BoundedName(const std::string& name) {
    std::string out = name.substr(0, std::min(name.size(), kCameraNameSize - 1));
    out.resize(std::min(out.size(), out.find('\0')));
    return out;
}

// Brings an angle into one positive turn: 725 becomes 5, and -90 becomes 270 because fmod keeps
// the sign. Infinity and NaN become 0.
float WrapDegrees(float degrees) {
    if (!std::isfinite(degrees)) return 0.0f;
    degrees = std::fmod(degrees, 360.0f);
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

}  // namespace

std::string FormatCameraVariableName(const std::string& name) {
    char text[kCameraNameSize + 32];
    std::snprintf(text, sizeof text, doc::kVariableNameFormat, doc::kGlobalNamePrefix,
                  doc::kCameraVariablePrefix, ToIdentifier(name, kCameraNameSize).c_str());
    return text;
}

CameraLayer::CameraLayer(PlacedObjectTerrain* const terrain, DocumentTriggers* const triggers)
    : PlacedObjectLayer(terrain), triggers_(triggers) {}

CameraLayer::~CameraLayer() {
    // The base's clean-up must not call back into the records.
    Clear();
}

PlacementKey CameraLayer::PlacementOf(const MapCameraRecord& record) const {
    PlacementKey key;
    // The id stands in the type-code word, so two cameras at the same target still have different
    // keys.
    key.code = static_cast<TypeCode>(record.id);
    key.x = record.values[kCameraTargetX];
    key.y = record.values[kCameraTargetY];
    // The object stands on the ground; without a terrain its height is 0.
    key.z = Terrain() != nullptr ? Terrain()->GetCellHeight(key.x, key.y, kAllHeightParts) : 0.0f;
    // Records hold degrees and objects hold radians: 90 becomes about 1.5708.
    key.facing = record.values[kCameraRotation] / kDegreesPerRadian;
    key.scaleX = key.scaleY = key.scaleZ = 1.0f;
    return key;
}

// Creates the object for a record. With keepId it takes the record's id, as undo needs; otherwise
// the object has an id of its own, which the caller must store in the record.
PlacedObject* CameraLayer::AddCameraObject(const MapCameraRecord& record, const bool keepId) {
    PlacedObject* const object = AddObject(PlacementOf(record), nullptr, false, nullptr,
                                           kCameraObjectFlags | (keepId ? kCreateKeepId : 0));
    if (object == nullptr) return nullptr;
    if (keepId) object->id = record.id;
    // The key was built from the record's id, which may be -1 or that of the copied camera, so the
    // code is set again from the final id.
    object->key.code = static_cast<TypeCode>(object->id);
    RefreshObject(*object);
    return object;
}

// The order matters: the values are set while the id is still -1, the object is then made from
// them, its id goes into the record, and the name and variable follow from that id.
std::int32_t CameraLayer::AddCamera(const bool createVariable) {
    cameras_.push_back(MapCameraRecord{});
    const auto index = static_cast<std::int32_t>(cameras_.size() - 1);
    const CameraSetup preset = GetCameraPreset(0);
    for (int value = kCameraZOffset; value < kCameraValueCount; ++value)
        SetValue(index, value, SetupFieldValue(preset, value), true);
    SetValue(index, kCameraTargetX, 0.0f, true);
    SetValue(index, kCameraTargetY, 0.0f, true);
    PlacedObject* const object = AddCameraObject(cameras_.back(), false);
    MapCameraRecord& camera = cameras_[static_cast<std::size_t>(index)];
    // If no object could be made the id stays -1, and FindObject finds nothing for this camera.
    camera.id = object != nullptr ? object->id : -1;
    // Made before its camera had the id: it takes the camera's look now.
    if (object != nullptr) RefreshObject(*object);
    char name[kCameraNameSize];
    // An id of 0 gives the number 1.
    std::snprintf(name, sizeof name, doc::kDefaultCameraFormat, static_cast<int>(camera.id + 1));
    camera.name = name;
    // The variable is named after the camera, so the name has to be in place first.
    if (createVariable) CreateVariable(index);
    return index;
}

// With an object present, this only starts the base's deletion; MayDelete, BeforeDelete and
// Removed take care of the question, the variable and the record. The index is not checked and
// must be valid.
bool CameraLayer::DeleteCamera(const std::int32_t index, CompoundUndoAction* const undo,
                               CompoundUndoAction* const otherUndo, const bool confirm) {
    PlacedObject* const object = FindObject(index);
    if (object == nullptr) {
        // A camera whose object is gone: only its record and variable are left to remove.
        RemoveVariable(index, undo != nullptr ? undo : otherUndo);
        cameras_.erase(cameras_.begin() + index);
        SetModified(true);
        return true;
    }
    // A copy, because the object it comes from is about to be deleted.
    const PlacementKey key = object->key;
    const std::int32_t before = Count();
    const int answer = DeleteObject(key, undo, otherUndo, confirm);
    // Success takes both a non-zero answer and an object fewer on the layer.
    const bool deleted = answer != 0 && Count() < before;
    // Only undo is marked as a camera deletion. DeleteRecord passes its action as otherUndo, so a
    // larger action keeps the kind its owner gave it.
    if (deleted && undo != nullptr) undo->SetKind(kCameraDeletedUndoKind);
    return deleted;
}

void CameraLayer::InsertRecord(const MapCameraRecord& source) {
    // The source may be one of the layer's own records.
    const MapCameraRecord record = source;
    // The camera comes back at the end of the list, not at its former index.
    cameras_.push_back(record);
    cameras_.back().name = BoundedName(record.name);
    AddCameraObject(cameras_.back(), true);
    CreateVariable(static_cast<std::int32_t>(cameras_.size() - 1));
}

bool CameraLayer::DeleteRecord(const MapCameraRecord& record, CompoundUndoAction* const undo,
                               const bool confirm) {
    const std::int32_t index = FindById(record.id);
    // A camera that is already gone counts as deleted, so repeating a removal does no harm.
    if (index < 0) return true;
    return DeleteCamera(index, nullptr, undo, confirm);
}

bool CameraLayer::CanDeleteRecord(const MapCameraRecord& record) {
    const std::int32_t index = FindById(record.id);
    return index < 0 || ConfirmVariableRemoval(index);
}

// Only key's id is used, to find the camera; the id itself does not change. An unknown id is
// ignored.
void CameraLayer::ApplyRecord(const MapCameraRecord& key, const MapCameraRecord& record) {
    const std::int32_t index = FindById(key.id);
    if (index < 0) return;
    for (int value = 0; value < kCameraValueCount; ++value)
        SetValue(index, value, record.values[static_cast<std::size_t>(value)], true);
    RenameCamera(index, record.name, true);
}

void CameraLayer::DeleteFloating() {
    DeleteTemporary();
    // With the floating objects gone, the sweep drops the records left without one. It ignores its
    // argument, so -1 stands for no particular object.
    Removed(-1);
}

// Adds a floating camera, which has no variable until CommitTemporaryRecord makes one. Its name
// may equal that of a placed camera until then. Null when no object could be made, with the record
// taken out again.
PlacedObject* CameraLayer::PasteRecord(const MapCameraRecord& source) {
    const MapCameraRecord record = source;
    const bool wasModified = IsModified();
    cameras_.push_back(record);
    cameras_.back().name = BoundedName(record.name);
    PlacedObject* const object = AddCameraObject(cameras_.back(), false);
    if (object == nullptr) {
        cameras_.pop_back();
        return nullptr;
    }
    object->flags |= kPlacedTemporary;
    cameras_.back().id = object->id;
    // The first refresh ran while the record still had the source's id; now the object can find
    // its own record and look like it.
    RefreshObject(*object);
    // Floating cameras are not saved, so pasting leaves the modified state as it was.
    SetModified(wasModified);
    return object;
}

void CameraLayer::SwapRecords(const std::int32_t a, const std::int32_t b) {
    // Indexes out of range, or equal, change nothing.
    if (a < 0 || b < 0 || a >= CameraCount() || b >= CameraCount() || a == b) return;
    std::swap(cameras_[static_cast<std::size_t>(a)], cameras_[static_cast<std::size_t>(b)]);
    SetModified(true);
}

void CameraLayer::SortRecordsByName() {
    // Stable, so cameras with equal names keep their present order.
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const MapCameraRecord& a, const MapCameraRecord& b) {
                         return CompareTextEmptyLast(a.name.c_str(), b.name.c_str(), false) < 0;
                     });
    SetModified(true);
}

float CameraLayer::GetValue(const std::int32_t index, const int value) const {
    return GetRecord(index).values[static_cast<std::size_t>(value)];
}

// Stores the clamped number and, when asked, brings the object along. An unknown value number is
// ignored, but the index must be valid.
void CameraLayer::SetValue(const std::int32_t index, const int value, float number, const bool updateObject) {
    if (value < 0 || value >= kCameraValueCount) return;
    ClampCameraField(number, value, true);
    MapCameraRecord& camera = cameras_[static_cast<std::size_t>(index)];
    camera.values[static_cast<std::size_t>(value)] = number;
    // An id of -1 means that AddCamera is still filling the record, so there is no object to look
    // for.
    PlacedObject* const object = camera.id >= 0 ? FindObject(index) : nullptr;
    if (object == nullptr || !updateObject) return;
    const PlacementKey placement = PlacementOf(camera);
    if (!(placement.x == object->key.x && placement.y == object->key.y && placement.z == object->key.z &&
          placement.facing == object->key.facing)) {
        // Starts from the object's present key, so its code and scale survive the move.
        PlacementKey moved = object->key;
        moved.x = placement.x;
        moved.y = placement.y;
        moved.z = placement.z;
        moved.facing = WrapFacing(placement.facing);
        object->key = moved;
        SetModified(true);
    }
    // Every value shows on the object (its distance, angles and height too), and the view finds
    // it in the cell of its new place.
    RefreshObject(*object);
}

void CameraLayer::RenameCamera(const std::int32_t index, const std::string& name, const bool renameVariable) {
    MapCameraRecord& camera = cameras_[static_cast<std::size_t>(index)];
    // Copied before the overwrite: the old variable can be found only through the old name.
    const std::string oldName = camera.name;
    camera.name = BoundedName(name);
    SetModified(true);
    if (renameVariable) RenameVariable(index, oldName);
}

std::string CameraLayer::MakeUniqueName(const std::int32_t index) const {
    // The callback captures nothing, so the layer and index reach it through the user pointer.
    struct Context {
        const CameraLayer* layer;
        std::int32_t index;
    } context{this, index};
    char name[kCameraNameSize];
    const bool made = tessera::MakeUniqueName(
        GetRecord(index).name.c_str(), name, sizeof name,
        [](const char* candidate, void* user) {
            const auto& c = *static_cast<const Context*>(user);
            const std::int32_t found = c.layer->FindByName(candidate, false);
            // A name is taken only when another camera has it; the camera's own name stays
            // acceptable.
            return found >= 0 && found != c.index ? 1 : 0;
        },
        &context, false);
    // When no unique name could be made, the camera keeps the one it has.
    return made ? std::string(name) : GetRecord(index).name;
}

std::int32_t CameraLayer::FindById(const std::int32_t id) const {
    for (std::size_t i = 0; i < cameras_.size(); ++i) {
        if (cameras_[i].id == id) return static_cast<std::int32_t>(i);
    }
    return -1;
}

std::int32_t CameraLayer::FindByName(const std::string& name, const bool includeFloating) const {
    // Searches in list order, so among equal names the first one wins, and reordering the list can
    // change the answer.
    for (std::int32_t i = 0; i < CameraCount(); ++i) {
        if (!includeFloating && IsFloating(i)) continue;
        if (platform::support::StrCompareNoCase(GetRecord(i).name.c_str(), name.c_str()) == 0) return i;
    }
    return -1;
}

std::int32_t CameraLayer::FindByVariableName(const std::string& text) const {
    for (std::int32_t i = 0; i < CameraCount(); ++i) {
        if (IsFloating(i)) continue;
        // Compares the formatted variable name, not the camera's name, and ignores letter case.
        if (platform::support::StrCompareNoCase(GetVariableName(i).c_str(), text.c_str()) == 0) return i;
    }
    return -1;
}

std::string CameraLayer::GetVariableName(const std::int32_t index) const {
    return FormatCameraVariableName(GetRecord(index).name);
}

void CameraLayer::CreateVariable(const std::int32_t index) {
    // Without triggers, creating, removing and renaming variables do nothing, and
    // ConfirmVariableRemoval agrees.
    if (triggers_ != nullptr)
        triggers_->DeclareGlobal(GetVariableName(index), doc::kCameraVariableType, false);
}

bool CameraLayer::ConfirmVariableRemoval(const std::int32_t index) const {
    return triggers_ == nullptr || triggers_->ConfirmVariableRemoval(GetVariableName(index));
}

void CameraLayer::RemoveVariable(const std::int32_t index, CompoundUndoAction* const undo) {
    if (triggers_ != nullptr) triggers_->RemoveVariable(GetVariableName(index), false, undo);
}

void CameraLayer::RenameVariable(const std::int32_t index, const std::string& oldName) {
    if (triggers_ != nullptr)
        triggers_->RenameVariable(FormatCameraVariableName(oldName), GetVariableName(index));
}

bool CameraLayer::IsFloating(const std::int32_t index) const {
    // The cast only reaches the non-const search; nothing is changed through it. A camera without
    // an object counts as placed.
    const PlacedObject* const object = const_cast<CameraLayer*>(this)->FindObject(index);
    return object != nullptr && object->IsTemporary();
}

// A linear search by id, since records and objects may stand in different orders. The pointer
// leads into the base's storage, so fetch it again after objects are added or removed.
PlacedObject* CameraLayer::FindObject(const std::int32_t index) {
    const std::int32_t id = GetRecord(index).id;
    for (std::int32_t i = 0; i < Count(); ++i) {
        if (At(i).id == id) return &At(i);
    }
    return nullptr;
}

// --- the base's hooks ----------------------------------------------------------------------------

int CameraLayer::MayDelete(const PlacedObject& record) {
    // An object without a record has no variable, so nothing stands in the way of deleting it.
    const std::int32_t index = FindById(record.id);
    return index < 0 || ConfirmVariableRemoval(index) ? 1 : 0;
}

void CameraLayer::BeforeDelete(PlacedObject& record, CompoundUndoAction* const undo) {
    const std::int32_t index = FindById(record.id);
    // The record must still be present here, as the variable's name comes from it. Floating
    // cameras are passed over because they have no variable yet, and a placed camera may own one
    // of the same name.
    if (index >= 0 && !IsFloating(index)) RemoveVariable(index, undo);
}

// Builds the undo action for one object: a creation holds only the state after, a deletion only
// the state before. Null when the object has no camera.
std::unique_ptr<UndoAction> CameraLayer::ChangeOf(const std::int32_t objectIndex, const bool created) {
    const std::int32_t index = FindById(At(objectIndex).id);
    if (index < 0) return nullptr;
    const MapCameraRecord& record = GetRecord(index);
    return std::make_unique<CameraChange>(*this, created ? nullptr : &record, created ? &record : nullptr);
}

std::unique_ptr<UndoAction> CameraLayer::UndoForDeletion(const std::int32_t index) {
    return ChangeOf(index, false);
}

std::unique_ptr<UndoAction> CameraLayer::UndoForCommit(const std::int32_t index) {
    return ChangeOf(index, true);
}

// Looks at every record, whatever the index, so it also serves after several objects went at once.
// The position advances only when a record is kept, as an erase moves the next one into place.
void CameraLayer::Removed(std::int32_t /*index*/) {
    // The removed object's camera is the one whose object is gone; later records move down.
    for (std::size_t i = 0; i < cameras_.size();) {
        if (FindObject(static_cast<std::int32_t>(i)) == nullptr)
            cameras_.erase(cameras_.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

// Turns a pasted camera into a placed one: it gets a unique name first, then a variable of that
// name. The rename leaves variables alone, since the old name may belong to the camera it was
// copied from.
void CameraLayer::CommitTemporaryRecord(PlacedObject& record, CompoundUndoAction* /*undo*/) {
    const std::int32_t index = FindById(record.id);
    if (index < 0) return;
    // Named against the placed cameras only: the floating flag is still set.
    RenameCamera(index, MakeUniqueName(index), false);
    CreateVariable(index);
}

// The way back from object to record: target and rotation are taken from the object's key, and the
// other seven values stay. A facing of -1.5708 radians is stored as about 270 degrees.
void CameraLayer::PositionChanged(PlacedObject& record, const PlacementKey& /*before*/) {
    const std::int32_t index = FindById(record.id);
    if (index < 0) return;
    MapCameraRecord& camera = cameras_[static_cast<std::size_t>(index)];
    float x = record.key.x;
    float y = record.key.y;
    float rotation = WrapDegrees(record.key.facing * kDegreesPerRadian);
    ClampCameraField(x, kCameraTargetX, true);
    ClampCameraField(y, kCameraTargetY, true);
    ClampCameraField(rotation, kCameraRotation, true);
    camera.values[kCameraTargetX] = x;
    camera.values[kCameraTargetY] = y;
    camera.values[kCameraRotation] = rotation;
}

void CameraLayer::TypeName(TypeCode /*code*/, char* const buffer, const std::size_t size) const {
    platform::support::StrCopy(buffer, kCameraTypeName, size);
}

// --- the camera file -----------------------------------------------------------------------------

bool CameraLayer::SaveCameras(const std::string& baseName) {
    MemoryStream stream;
    WriteCameraStream(stream);
    // A failed write returns before the flag is cleared, so the layer still counts as modified.
    if (!SavePartStream(baseName, doc::kCameraFileSuffix, stream)) return false;
    SetModified(false);
    return true;
}

bool CameraLayer::LoadCameras(const char* const baseName) {
    const std::optional<std::string> bytes = LoadPartBytes(baseName, doc::kCameraFileSuffix);
    if (!bytes) return false;
    MemoryStream stream(bytes->data(), static_cast<std::uint32_t>(bytes->size()));
    return ReadCameraStream(stream);
}

void CameraLayer::WriteCameraStream(MemoryStream& stream) const {
    stream.WriteUInt32(kCameraFileVersion);
    std::int32_t count = 0;
    // The count precedes the cameras, so it takes a pass of its own. Both loops must skip the same
    // cameras, or the count would not match what follows.
    for (std::int32_t i = 0; i < CameraCount(); ++i) count += IsFloating(i) ? 0 : 1;
    stream.WriteInt32(count);
    for (std::int32_t i = 0; i < CameraCount(); ++i) {
        if (IsFloating(i)) continue;
        const MapCameraRecord& camera = GetRecord(i);
        for (const float value : camera.values) stream.WriteFloat(value);
        stream.WriteText(camera.name.c_str());
    }
}

bool CameraLayer::ReadCameraStream(MemoryStream& stream) {
    stream.ReadUInt32();
    std::uint32_t count = 0;
    // Each camera takes at least 4 * 10 + 1 = 41 bytes, so a count of 3 needs 123 bytes. The check
    // comes before the count sizes the vector below.
    if (stream.Failed() || !ReadCount(stream, kSmallestCameraBytes, count)) {
        ReportDamagedPart(doc::kCameraFileSuffix, "its count does not fit the file");
        return false;
    }
    // Everything is read into a separate list first, so a file that ends early leaves the layer's
    // cameras as they were.
    std::vector<MapCameraRecord> read(count);
    for (MapCameraRecord& camera : read) {
        for (float& value : camera.values) value = stream.ReadFloat();
        if (!ReadBoundedText(stream, kCameraNameSize, camera.name)) {
            ReportDamagedPart(doc::kCameraFileSuffix, "it ends inside a camera");
            return false;
        }
    }
    const bool shown = IsShown();
    for (const MapCameraRecord& camera : read) {
        // No variable yet: it would be named after the default name instead of the one from the
        // file.
        const std::int32_t index = AddCamera(false);
        for (int value = 0; value < kCameraValueCount; ++value)
            SetValue(index, value, camera.values[static_cast<std::size_t>(value)], true);
        cameras_[static_cast<std::size_t>(index)].name = camera.name;
        CreateVariable(index);
    }
    SetShown(shown);
    // Adding and moving the cameras set the flag, but a fresh load is no change to save.
    SetModified(false);
    return true;
}

// --- undo ----------------------------------------------------------------------------------------

CameraChange::CameraChange(CameraLayer& layer, const MapCameraRecord* const before,
                           const MapCameraRecord* const after)
    : layer_(layer), kind_(before != nullptr ? (after != nullptr ? 3 : 2) : 1) {
    // The records are copied because the layer's own ones move or vanish as the list changes. Kind
    // 1 is a creation, 2 a deletion and 3 a change.
    if (before != nullptr) before_ = *before;
    if (after != nullptr) after_ = *after;
}

// A deletion the user refuses (the camera's variable is in use) fails and keeps the camera.
bool CameraChange::Undo() {
    switch (kind_) {
        case 1:
            // Undoing a creation is a deletion, so the user may be asked. No undo action is
            // passed, as this one already holds what Redo needs.
            return layer_.DeleteRecord(after_, nullptr, true);
        case 2:
            layer_.InsertRecord(before_);
            return true;
        default:
            // The first argument finds the camera, the second gives the state it returns to.
            layer_.ApplyRecord(after_, before_);
            return true;
    }
}

// Mirrors Undo: a creation inserts the camera again, and a deletion may be refused and then
// returns false.
bool CameraChange::Redo() {
    switch (kind_) {
        case 1:
            layer_.InsertRecord(after_);
            return true;
        case 2:
            return layer_.DeleteRecord(before_, nullptr, true);
        default:
            layer_.ApplyRecord(before_, after_);
            return true;
    }
}

std::int32_t CameraChange::Kind() const {
    switch (kind_) {
        case 1:
            return kCameraCreatedUndoKind;
        case 2:
            return kCameraDeletedUndoKind;
        default:
            return kCameraChangedUndoKind;
    }
}

}  // namespace tessera
