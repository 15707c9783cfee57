/*
 * Ties the open map document to what works on it: layer editors, brush display and view camera are
 * built once the document is in the list and dropped before it goes. Opening a map closes whatever
 * is open first, so the list holds at most one document. Changing the edit mode moves activity
 * from one layer and selection to the next, and the mode is read back from the current layer. An
 * edit records into one compound, which then goes to a slot's undo list. The scene's clock counts
 * in-game hours and reaches the terrain through a callback.
 */
#include "editor/document/editor_workspace.h"
#include "editor/document/parts/region_layer.h"
#include "editor/document/placement_brush.h"
#include "editor/document/placement_preview_display.h"

#include "base/editor_support/editor_preferences.h"
#include "base/editor_support/wait_panels.h"
#include "base/game_text.h"
#include "editor/document/camera_setup.h"
#include "editor/document/document_names.h"
#include "editor/document/map_minimap.h"
#include "editor/document/map_save.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/unit_layer.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_grid.h"
#include "world/undo_action.h"

namespace tessera {

namespace names = document_names;

namespace {

// Time-of-day starts of editor preference 9.
enum TimeStart : int {
    // The one choice that leaves the clock moving; every other value, listed here or not, holds it
    // at a fixed hour.
    kTimeRunsOn = 0,
    kTimeAtDawn = 1,
    kTimeAtNoon = 2,
    kTimeAtDusk = 3,
};

}  // namespace

// The pointer must be the EditorWorkspace itself, as Attach passes it: the cast back from void*
// does no adjustment for a pointer to the CameraWorkspace base. Null reads as hour 0.
float WorkspaceTimeOfDay(void* const workspace) {
    return workspace != nullptr ? static_cast<const EditorWorkspace*>(workspace)->GetTimeOfDay() : 0.0f;
}

// The clock is ready before any map is opened.
EditorWorkspace::EditorWorkspace() {
    SetUpTimeOfDay();
}

// Uses the closing order of CloseDocuments instead of leaving it to the order in which the members
// are declared.
EditorWorkspace::~EditorWorkspace() {
    CloseDocuments();
}

// Runs at construction and again after a map is made or loaded. A held clock goes back to its
// chosen hour; a running one keeps the hour it has reached, since that case leaves timeOfDay_
// alone.
void EditorWorkspace::SetUpTimeOfDay() {
    dayLength_ = StringTable::GetFloat(names::kTimeSection, names::kDayHoursKey);
    const float daySeconds = StringTable::GetFloat(names::kTimeSection, names::kDaySecondsKey);
    // In-game hours per real second: a 24-hour day over 480 seconds gives 0.05. A length of zero
    // or less gives rate 0, so the clock stands still and nothing is divided by zero.
    timeRate_ = daySeconds > 0.0f ? dayLength_ / daySeconds : 0.0f;
    const int start = GetEditorPrefInt(kEditorPrefTimeOfDayStart, false);
    timeFrozen_ = start != kTimeRunsOn;
    switch (start) {
        case kTimeRunsOn:
            break;
        case kTimeAtDawn:
            timeOfDay_ = StringTable::GetFloat(names::kTimeSection, names::kDawnKey);
            break;
        case kTimeAtNoon:
            // Noon is half the day and not a table entry: 12 for a day of 24 hours.
            timeOfDay_ = dayLength_ / 2.0f;
            break;
        case kTimeAtDusk:
            timeOfDay_ = StringTable::GetFloat(names::kTimeSection, names::kDuskKey);
            break;
        default:
            // Any other choice holds the scene at midnight.
            timeOfDay_ = 0.0f;
            break;
    }
}

// The index is one lower than the matching TimeStart value: noon is 1 here but 2 in the
// preference. The scene's own clock is not touched.
float EditorWorkspace::TimeOfDayValue(const int index) const {
    switch (index) {
        case 0:
            return StringTable::GetFloat(names::kTimeSection, names::kDawnKey);
        case 1:
            return dayLength_ / 2.0f;
        case 2:
            return StringTable::GetFloat(names::kTimeSection, names::kDuskKey);
        default:
            return 0.0f;
    }
}

void EditorWorkspace::Update(const float elapsedSeconds) {
    if (busy_ || timeFrozen_) return;
    // At 0.05 hours a second, 20 seconds add one hour: 23.5 becomes 24.5, and the wrap below
    // brings it to 0.5.
    timeOfDay_ += elapsedSeconds * timeRate_;
    // Must come before the loop: taking away a day length of zero would never bring the time down.
    if (dayLength_ <= 0.0f) return;
    while (timeOfDay_ > dayLength_) timeOfDay_ -= dayLength_;
}

// --- documents ---------------------------------------------------------------------------------

void EditorWorkspace::Attach(MapDocument& document) {
    // The terrain gets this workspace as the callback's context. The document must already be in
    // documents_, because the camera's questions about the map are answered through GetDocument.
    document.GetTerrain().SetValueCallback(&WorkspaceTimeOfDay, this);
    unitEditor_ = std::make_unique<UnitLayerEditing>(document.Units());
    doodadEditor_ = std::make_unique<DoodadLayerEditing>(document.Doodads());
    unitEditor_->AttachTerrain(&document.GetTerrain());
    doodadEditor_->AttachTerrain(&document.GetTerrain());
    // The editors are new for each document, so they are handed the view again; it is null when
    // none has been set yet.
    unitEditor_->SetView(view_);
    doodadEditor_->SetView(view_);
    unitEditor_->SetWorkspace(this);
    regionEditor_ = std::make_unique<RegionLayerEditing>(document.Regions(), document.GetTerrain());
    regionEditor_->SetView(view_);
    regionEditor_->SetWorkspace(this);
    cameraEditor_ = std::make_unique<CameraLayerEditing>(document.Cameras());
    cameraEditor_->AttachTerrain(&document.GetTerrain());
    cameraEditor_->SetView(view_);
    cameraEditor_->SetWorkspace(this);
    brushDisplay_ = std::make_unique<PlacementPreviewDisplay>(document.GetTerrain());
    // The cast has to be made here: CameraWorkspace is a private base, so make_unique could not
    // convert the pointer itself.
    camera_ = std::make_unique<ViewCamera>(static_cast<CameraWorkspace*>(this));
}

const Terrain* EditorWorkspace::CameraTerrain() const {
    MapDocument* const document = GetDocument();
    return document != nullptr ? &document->GetTerrain() : nullptr;
}

// Falls back from the start location of player 0 to the middle of the grid: bounds from -1000 to
// 3000 give 1000 on that axis. The height is 0 in every case.
Vector3 EditorWorkspace::StartPoint() const {
    MapDocument* const document = GetDocument();
    if (document == nullptr) return {};
    if (const auto start = document->FindStartLocation(0)) return {start->first, start->second, 0.0f};
    const WorldRect bounds = document->GetTerrain().Grid().Bounds();
    return {(bounds.minX + bounds.maxX) * 0.5f, (bounds.minY + bounds.maxY) * 0.5f, 0.0f};
}

// A preset's place in the result is its index, so preset 0 comes first.
std::vector<CameraView> EditorWorkspace::CameraPresets() const {
    std::vector<CameraView> presets;
    for (int index = 0; index < CameraPresetCount(); ++index)
        presets.push_back(ToCameraView(GetCameraPreset(index)));
    return presets;
}

// Takes a layer kind, not an edit mode. The workspace keeps ownership, and the pointer is good
// until the documents are closed.
PlacedLayerEditor* EditorWorkspace::GetLayerEditor(const std::int32_t kind) const {
    switch (kind) {
        case kLayerUnits:
            return unitEditor_.get();
        case kLayerDoodads:
            return doodadEditor_.get();
        default:
            return nullptr;
    }
}

// Turns the edit mode into a layer kind; the two are separate sets of numbers. Null in the
// terrain, region and camera modes.
PlacedLayerEditor* EditorWorkspace::CurrentLayerEditor() const {
    const std::int32_t mode = GetEditMode();
    if (mode == kEditModeUnits) return GetLayerEditor(kLayerUnits);
    return mode == kEditModeDoodads ? GetLayerEditor(kLayerDoodads) : nullptr;
}

// Regions and cameras are tested first because CurrentLayerEditor knows just units and doodads.
// Null in terrain mode and without a mode.
LayerSelection* EditorWorkspace::CurrentSelection() const {
    if (GetEditMode() == kEditModeRegions) return regionEditor_.get();
    if (GetEditMode() == kEditModeCameras) return cameraEditor_.get();
    return CurrentLayerEditor();
}

// Differs from CurrentSelection in the camera mode, where it falls through to CurrentLayerEditor
// and gives null.
LayerSelection* EditorWorkspace::ClipboardSelection() const {
    if (GetEditMode() == kEditModeRegions) return regionEditor_.get();
    return CurrentLayerEditor();
}

// What points into the document goes first: the camera, the current layer and the editors. The map
// file name stays, so NewMap and LoadMap set it themselves.
void EditorWorkspace::CloseDocuments() {
    camera_.reset();
    currentLayer_ = nullptr;
    editMode_ = kEditModeNone;
    brushDisplay_.reset();
    // The brush outlives the document, so it is emptied and not destroyed.
    if (brush_ != nullptr) brush_->Clear();
    unitEditor_.reset();
    doodadEditor_.reset();
    regionEditor_.reset();
    cameraEditor_.reset();
    documents_.clear();
    // Steps recorded for the closed map must not be applied to the next one. Pointers got from
    // GetUndoList end here; a later request makes a new list.
    for (auto& list : undoLists_) list.reset();
}

void EditorWorkspace::NewMap(const MapCreationRecord& record) {
    CloseDocuments();
    documents_.push_back(std::make_unique<MapDocument>(record));
    Attach(*documents_.front());
    mapFileName_.clear();
    SetUpTimeOfDay();
}

TextureRef EditorWorkspace::GetMinimapTexture() {
    MapDocument* const document = GetDocument();
    if (document == nullptr || busy_) return {};
    return document->Minimap().TextureForView();
}

bool EditorWorkspace::LoadMap(const char* const mapFile) {
    CloseDocuments();
    busy_ = true;
    // Set before the load because the progress text shows it. Null becomes an empty name, as a
    // std::string cannot be assigned from a null pointer.
    mapFileName_ = mapFile != nullptr ? mapFile : "";
    documents_.push_back(std::make_unique<MapDocument>());
    MapDocument& document = *documents_.front();
    // The wait panel keeps the window alive while the parts read; the workspace stays still.
    BeginWaitPanel(0);
    ShowProgressText(names::kLoadingMapKey, mapFileName_.c_str());
    const bool loaded = document.Load(mapFile);
    EndWaitPanel();
    // Done for a failed load too, so the empty document that stays has its editors and camera.
    Attach(document);
    // Cleared before the result is looked at; otherwise a failed load would leave the clock and
    // all edits stopped.
    busy_ = false;
    if (!loaded) return false;
    SetUpTimeOfDay();
    return true;
}

bool EditorWorkspace::SaveMap(const char* const mapFile) {
    MapDocument* const document = GetDocument();
    return document != nullptr && document->Save(mapFile);
}

// The name is taken after the write has succeeded, so a failed save keeps the old one.
bool EditorWorkspace::SaveMapAs(const char* const mapFile) {
    MapDocument* const document = GetDocument();
    if (document == nullptr || !document->Save(mapFile)) return false;
    mapFileName_ = mapFile;
    return true;
}

// The document belongs to the workspace; the pointer is good until the next CloseDocuments, NewMap
// or LoadMap.
MapDocument* EditorWorkspace::GetDocument() const {
    return documents_.empty() ? nullptr : documents_.front().get();
}

PlacedObjectLayer* EditorWorkspace::GetObjectLayer(const std::int32_t kind) const {
    MapDocument* const document = GetDocument();
    return document != nullptr ? document->GetObjectLayer(kind) : nullptr;
}

bool EditorWorkspace::IsModified() const {
    for (const auto& document : documents_) {
        if (document->IsModified()) return true;
    }
    return false;
}

MapDocument* EditorWorkspace::MarkModified() {
    MapDocument* const document = GetDocument();
    if (document != nullptr) document->SetModified(true);
    return document;
}

// --- edit mode ---------------------------------------------------------------------------------

EditorLayer* EditorWorkspace::GetLayerOfMode(const std::int32_t mode) const {
    MapDocument* const document = GetDocument();
    if (document == nullptr) return nullptr;
    switch (mode) {
        case kEditModeUnits:
            return &document->Units();
        case kEditModeDoodads:
            return &document->Doodads();
        default:
            return nullptr;
    }
}

// Finds the mode by comparing layer addresses: with the doodad layer current, units do not match,
// doodads do, and the result is 2. Terrain, regions and cameras have no layer here, so for them
// the stored mode answers.
std::int32_t EditorWorkspace::GetEditMode() const {
    if (currentLayer_ == nullptr) return editMode_;
    for (const std::int32_t mode : {kEditModeUnits, kEditModeDoodads}) {
        if (GetLayerOfMode(mode) == currentLayer_) return mode;
    }
    return kEditModeNone;
}

void EditorWorkspace::SetEditMode(const std::int32_t mode, const bool show) {
    // Choosing the same mode again returns before the steps below, so floating objects and the
    // current editing state are kept.
    if (mode == editMode_) {
        if (show && currentLayer_ != nullptr) currentLayer_->SetShown(true);
        return;
    }
    MapDocument* const document = GetDocument();
    Terrain* const terrain = document != nullptr ? &document->GetTerrain() : nullptr;
    // The terrain shows its editing overlays only in terrain mode.
    if (terrain != nullptr && (editMode_ == kEditModeTerrain || mode == kEditModeTerrain)) {
        terrain->SetOption(kOptionEditorOverride, mode == kEditModeTerrain);
        terrain->Prepare(kOptionEditorOverride);
    }
    // Pasted objects still floating are dropped, not put down, when the mode changes.
    if (document != nullptr) document->DiscardFloatingEdits();
    // Has to run before editMode_ and currentLayer_ change: CurrentSelection reads them, and
    // afterwards it would find the new mode's editor and leave the old one switched on.
    if (LayerSelection* const previous = CurrentSelection()) previous->SetEditing(false);
    if (currentLayer_ != nullptr) currentLayer_->SetActive(false);
    editMode_ = mode;
    currentLayer_ = GetLayerOfMode(mode);
    if (currentLayer_ != nullptr) currentLayer_->SetActive(true);
    // The same call now finds the selection of the new mode.
    if (LayerSelection* const editor = CurrentSelection()) editor->SetEditing(true);
    if (show && currentLayer_ != nullptr) currentLayer_->SetShown(true);
    // Regions have no entry in GetLayerOfMode, so currentLayer_ is null for them and they are
    // shown separately.
    if (show && mode == kEditModeRegions && document != nullptr) document->Regions().SetShown(true);
}

// --- undo ----------------------------------------------------------------------------------------

UndoList* EditorWorkspace::GetUndoList(const int slot) {
    // Checked before the cast below, which would turn a negative slot into a huge index.
    if (slot < 0 || slot >= kUndoSlotCount) return nullptr;
    auto& list = undoLists_[static_cast<std::size_t>(slot)];
    if (list == nullptr) list = std::make_unique<UndoList>();
    return list.get();
}

// Looks without making a list, unlike GetUndoList.
bool EditorWorkspace::HasUndoList(const int slot) const {
    return slot >= 0 && slot < kUndoSlotCount && undoLists_[static_cast<std::size_t>(slot)] != nullptr;
}

void EditorWorkspace::ApplyUndoLimits() {
    for (auto& list : undoLists_) {
        if (list != nullptr) list->ApplySizeLimit();
    }
}

// Slots without a list count as nothing, and asking does not make one.
std::size_t EditorWorkspace::GetUndoMemorySize() const {
    std::size_t size = 0;
    for (const auto& list : undoLists_) {
        if (list != nullptr) size += list->GetMemorySize();
    }
    return size;
}

bool EditorWorkspace::RunEdit(const int slot, const std::int32_t kind,
                              const std::function<void(MapDocument&, CompoundUndoAction&)>& edit) {
    MapDocument* const document = GetDocument();
    // The slot's list is made here even when the edit is then refused.
    UndoList* const list = GetUndoList(slot);
    if (busy_ || document == nullptr || list == nullptr) return false;
    auto group = std::make_unique<CompoundUndoAction>();
    group->SetKind(kind);
    // The edit runs at once and changes the map directly; the compound just records how to take
    // the change back.
    edit(*document, *group);
    // Ownership of the compound passes to the list. True means that the edit ran, not that a step
    // was added: a compound without changes leaves the list as it was.
    list->Push(std::move(group));
    return true;
}

}  // namespace tessera
