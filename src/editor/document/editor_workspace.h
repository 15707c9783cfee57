#pragma once
// What the editor edits through: the open map documents (the first is the current one), the edit
// mode and the layer it selects, one undo list per module-window slot, and the scene's time of
// day. While a map loads the workspace is busy: it neither updates nor runs edits.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/document/camera_layer_editor.h"
#include "editor/document/map_document.h"
#include "editor/document/placed_layer_editor.h"
#include "editor/document/region_layer_editor.h"
#include "editor/document/tool_record.h"
#include "editor/document/undo_list.h"
#include "gfx/textures.h"
#include "world/view/view_camera.h"

namespace tessera {

class CompoundUndoAction;
class EditorLayer;
class PlacementBrush;
class PlacementPreviewDisplay;
struct PlacementDesc;
struct PlacementTypeFacts;

// What the doodad brush knows of a doodad type (its variations, scale range and size), and the
// brush's description of a doodad brush tool.
PlacementTypeFacts DoodadTypeFacts(TypeCode code);
PlacementDesc DoodadBrushDescription(const ToolRecord& tool);
// The same for the unit placement (placement_brush_cursor.cpp): one preview of the type for the
// tool's player, facing as its kind of placement faces.
PlacementTypeFacts UnitTypeFacts(TypeCode code);
PlacementDesc UnitBrushDescription(const ToolRecord& tool);

enum EditMode : std::int32_t {
    kEditModeNone = -1,
    kEditModeTerrain = 0,
    kEditModeUnits = 1,
    kEditModeDoodads = 2,
    kEditModeRegions = 3,
    kEditModeCameras = 4,
};

// Module-window slots: each has its own undo list; slot 0 is the world view's.
inline constexpr int kUndoSlotCount = 6;
inline constexpr int kWorldViewSlot = 0;

class EditorWorkspace final : private CameraWorkspace {
  public:
    EditorWorkspace();
    EditorWorkspace(const EditorWorkspace&) = delete;
    EditorWorkspace& operator=(const EditorWorkspace&) = delete;
    ~EditorWorkspace() override;

    // --- documents ---
    // Closes every document and opens a new map.
    void NewMap(const MapCreationRecord& record);
    // Closes every document and loads the map into an empty one; false when the map does not
    // read (the empty document stays, as a failed load leaves it).
    bool LoadMap(const char* mapFile);
    // Saves the current document into the map file (MapDocument::Save); false without a document
    // or when the map is not written. SaveMapAs also takes the name as the workspace's map file name.
    bool SaveMap(const char* mapFile);
    bool SaveMapAs(const char* mapFile);
    void CloseDocuments();
    MapDocument* GetDocument() const;
    PlacedObjectLayer* GetObjectLayer(std::int32_t kind) const;
    bool IsModified() const;
    // Sets the current document's own modified flag; null without a document.
    MapDocument* MarkModified();
    const std::string& MapFileName() const { return mapFileName_; }
    bool IsBusy() const { return busy_; }
    // The current document's minimap texture, marked for upload (MapMinimap::TextureForView); null
    // without a document, while busy or without a device.
    TextureRef GetMinimapTexture();

    // --- edit mode ---
    // Picks the mode's layer (none in terrain mode) and shows it when asked; the same mode again
    // only shows its layer.
    void SetEditMode(std::int32_t mode, bool show);
    // The mode of the current layer; the stored mode without one.
    std::int32_t GetEditMode() const;
    // The layer of a mode: 1 the unit layer, 2 the doodad layer; none for the others (regions and
    // cameras have no layer here yet).
    EditorLayer* GetLayerOfMode(std::int32_t mode) const;
    EditorLayer* CurrentLayer() const { return currentLayer_; }
    // The editor of the current document's doodad or unit layer (a LayerKind); null for others.
    PlacedLayerEditor* GetLayerEditor(std::int32_t kind) const;
    UnitLayerEditing* UnitEditor() const { return unitEditor_.get(); }
    DoodadLayerEditing* DoodadEditor() const { return doodadEditor_.get(); }
    // The layer editor of the current mode, or null; selection editing is on only there.
    PlacedLayerEditor* CurrentLayerEditor() const;
    RegionLayerEditing* RegionEditor() const { return regionEditor_.get(); }
    CameraLayerEditing* CameraEditor() const { return cameraEditor_.get(); }
    // The selection of the current mode: a placed-object layer's editor, or the region or camera
    // editor (whose copies the clipboard commands do not take yet).
    LayerSelection* CurrentSelection() const;
    // The selection that copy, cut, paste and delete take: a placed-object layer's or, in the
    // region mode, the regions'.
    LayerSelection* ClipboardSelection() const;

    // --- undo ---
    // The slot's list, made on the first request; null for a slot outside 0..5.
    UndoList* GetUndoList(int slot);
    bool HasUndoList(int slot) const;
    // Every existing list takes the undo-levels preference again.
    void ApplyUndoLimits();
    std::size_t GetUndoMemorySize() const;
    // One user gesture: the edit records its undo actions into one compound of the kind, which
    // goes on the slot's list unless it changed nothing. Nothing runs while busy or without a
    // document; false then.
    bool RunEdit(int slot, std::int32_t kind,
                 const std::function<void(MapDocument&, CompoundUndoAction&)>& edit);

    // --- tool application (tool_application.cpp) ---
    // How screen points reach the ground (the world view); the layer editors pick through it too.
    void SetView(const LayerView* view);
    const LayerView* View() const { return view_; }
    // One pointer report of a click or drag at a screen point (flags kToolStrokeStart,
    // kToolDragStep, kToolRelease; none for a click): floating objects are put down, else the
    // current layer's selection takes the press, drag or release, else the tool applies at the
    // ground under the point. What it changes is recorded into a new compound in undo, when
    // given. Nothing while busy or without a document.
    void ApplyTool(float x, float y, std::uint32_t flags, const ToolRecord& tool,
                   std::unique_ptr<CompoundUndoAction>* undo);
    // Floating objects follow the pointer while it is over the ground.
    void HoverTool(float x, float y, bool insideView);
    // Told after each release of the pointer that the current selection took (the main window's
    // pick from the map ends through it); empty for none.
    void SetPickCallback(std::function<void()> callback) { pickCallback_ = std::move(callback); }

    // --- picking an object for the triggers (workspace_pick.cpp) ---
    // When exactly one object of the current edit mode's layer is selected and it has a generated
    // variable name: its kind (WorkspacePickKind) and that name; -1 otherwise.
    std::int32_t DescribeSelection(std::string& variableName) const;
    // The previews of the doodad brush and the unit placement (doodad_brush_tool.cpp).
    PlacementBrush& Brush();
    // Every frame: the brush follows the palette's tool and the pointer, and its previews are
    // settled where they stand (placement_brush_cursor.cpp). No previews while pasted objects
    // float, while the selection is edited, or for a tool that places nothing.
    void UpdateBrush(float x, float y, bool insideView, const ToolRecord& tool);
    // What the world view draws of the previews; null without a document.
    PlacementPreviewDisplay* BrushDisplay() const { return brushDisplay_.get(); }

    // --- view ---
    // The camera of the world view, made with the map's document: it starts on preset 0 over the
    // first player's start (the map's centre without one). Null without a document.
    ViewCamera* GetViewCamera() const { return camera_.get(); }

    // --- time of day ---
    float GetTimeOfDay() const { return timeOfDay_; }
    bool IsTimeFrozen() const { return timeFrozen_; }
    float DayLength() const { return dayLength_; }
    // The hours of the model preview's four times: 0 dawn, 1 noon, 2 dusk, 3 (and any other) midnight.
    float TimeOfDayValue(int index) const;
    // Advances the scene's clock by elapsed real seconds; nothing while busy.
    void Update(float elapsedSeconds);

  private:
    // Every position of the brush's pattern around the ground point gets a doodad of the tool's
    // type as its preview shows it; one undo step of kind 5.
    void PlaceDoodadsFromBrush(const ToolRecord& tool, const Vector3& ground, CompoundUndoAction* undo);
    // The unit placement's preview becomes a unit of the tool's player as it shows; kind 4.
    void PlaceUnitsFromBrush(const ToolRecord& tool, const Vector3& ground, CompoundUndoAction* undo);
    // The brush synced to the tool, at the ground point (hidden without one), its previews settled
    // by the layer's rules; the layer editor of the tool's objects, null for a tool that places none.
    PlacedLayerEditor* SettleBrush(const ToolRecord& tool, const Vector3* ground);
    void SetUpTimeOfDay();
    void Attach(MapDocument& document);
    // What the view camera asks of the map.
    const Terrain* CameraTerrain() const override;
    Vector3 StartPoint() const override;
    std::vector<CameraView> CameraPresets() const override;

    std::string mapFileName_;
    std::vector<std::unique_ptr<MapDocument>> documents_;
    std::array<std::unique_ptr<UndoList>, kUndoSlotCount> undoLists_;
    bool busy_ = false;
    std::int32_t editMode_ = kEditModeNone;
    EditorLayer* currentLayer_ = nullptr;
    // The current document's layer editors; they go before the document does.
    std::unique_ptr<UnitLayerEditing> unitEditor_;
    std::unique_ptr<DoodadLayerEditing> doodadEditor_;
    std::unique_ptr<RegionLayerEditing> regionEditor_;
    std::unique_ptr<CameraLayerEditing> cameraEditor_;
    std::unique_ptr<PlacementBrush> brush_;
    // Holds records of the current document's layers: goes with its editors.
    std::unique_ptr<PlacementPreviewDisplay> brushDisplay_;
    const LayerView* view_ = nullptr;
    std::function<void()> pickCallback_;
    // Goes before the documents it looks at.
    std::unique_ptr<ViewCamera> camera_;
    float timeOfDay_ = 0.0f;
    float dayLength_ = 0.0f;
    float timeRate_ = 0.0f;
    bool timeFrozen_ = false;
};

// What a single selected object is to the triggers' picks.
enum WorkspacePickKind : std::int32_t {
    kPickedUnit = 0,
    kPickedItem = 1,
    kPickedDestructable = 2,
    kPickedRegion = 3,
    kPickedCamera = 4,
};

// The terrain's value callback: the workspace's time of day.
float WorkspaceTimeOfDay(void* workspace);

}  // namespace tessera
