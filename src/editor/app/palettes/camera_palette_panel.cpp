/*
 * Builds the camera page's widgets and carries their clicks to the camera layer of the current
 * workspace. The list buttons call the layer editor directly, while the view buttons and the
 * context menu run inside WithUndo, which gathers their changes into one undo step. RefillList
 * rebuilds the list and the row table together, and selection then travels through that table in
 * both directions. A text signature of what was last shown lets Poll notice layer changes made
 * elsewhere and refill only then.
 */
#include "editor/app/palettes/camera_palette_panel.h"

#include <algorithm>

#include "editor/document/camera_layer_editor.h"
#include "editor/document/camera_setup.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/parts/camera_layer.h"
#include "editor/document/undo_list.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/text_controls.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/widget_window.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_grid.h"
#include "world/undo_action.h"
#include "world/view/view_camera.h"

namespace tessera {

namespace tk = platform::toolkit;

namespace {

constexpr int kFirstButtonId = 0xD30;
// In the order of the Button enum, which indexes this table, the ids and buttons_ alike.
constexpr const char* kButtonKeys[CameraPalettePanel::kButtonCount] = {
    "PALETTE_CAMERA_PREVIOUS", "PALETTE_CAMERA_NEXT", "PALETTE_CAMERA_UP", "PALETTE_CAMERA_DOWN",
    "PALETTE_CAMERA_SORT"};
constexpr int kListId = 0x1000;
constexpr int kFirstViewButtonId = 0x1001;
constexpr const char* kViewButtonKeys[CameraPalettePanel::kViewButtonCount] = {
    "PALETTE_CAMERA_NEW_FROM_VIEW", "PALETTE_CAMERA_MOVE_VIEW", "PALETTE_CAMERA_SET_FROM_VIEW"};
// The five entries take 0x1010 to 0x1014, clear of the list at 0x1000 and the view buttons at
// 0x1001 to 0x1003.
constexpr int kFirstMenuCommandId = 0x1010;
// The context menu's eight entries; a null key is a separator.
struct MenuRow {
    const char* key;
    CameraPalettePanel::MenuCommand command;
};
// The separators' command is a filler: the constructor tests the key first and never reads it.
constexpr MenuRow kMenuRows[] = {
    {"PALETTE_CAMERA_MOVE_VIEW", CameraPalettePanel::kMenuMoveView},
    {nullptr, CameraPalettePanel::kMenuCount},
    {"PALETTE_CAMERA_PROPERTIES", CameraPalettePanel::kMenuProperties},
    {"PALETTE_CAMERA_DUPLICATE", CameraPalettePanel::kMenuDuplicate},
    {nullptr, CameraPalettePanel::kMenuCount},
    {"PALETTE_CAMERA_DELETE", CameraPalettePanel::kMenuDelete},
    {nullptr, CameraPalettePanel::kMenuCount},
    {"PALETTE_CAMERA_SORT", CameraPalettePanel::kMenuSort},
};
constexpr int kCaptionHeight = 16;
constexpr int kRowHeight = 22;
constexpr int kRowGap = 6;
// Five buttons, two a row, need three rows, with sort alone in the last.
constexpr int kButtonRows = 3;

// A camera's setup: its values after the target's two.
CameraSetup SetupOf(const MapCameraRecord& record) {
    CameraSetup setup;
    for (int channel = kCameraZOffset; channel < kCameraValueCount; ++channel)
        *SetupField(setup, channel) = record.values[static_cast<std::size_t>(channel)];
    return setup;
}

}  // namespace

// The widgets are children of the parent window, and their handlers capture this panel, so the
// destructor has to remove them before the panel is gone. Each button handler captures its own
// copy of the loop index.
CameraPalettePanel::CameraPalettePanel(tk::WidgetWindow& parent, const int originX, const int originY)
    : PalettePanel(parent, originX, originY) {
    for (int b = 0; b < kButtonCount; ++b) {
        tk::WidgetButton* const button = Parent().Create<tk::WidgetButton>(kFirstButtonId + b, 0u);
        button->SetText(PaletteText(kButtonKeys[b]));
        button->SetNotifyHandler([this, b](const tk::WidgetEvent& event) {
            if (event.kind != tk::kEventClick) return 0;
            Press(static_cast<Button>(b));
            return 1;
        });
        buttons_[static_cast<std::size_t>(b)] = button;
    }
    for (int b = 0; b < kViewButtonCount; ++b) {
        tk::WidgetButton* const button = Parent().Create<tk::WidgetButton>(kFirstViewButtonId + b, 0u);
        button->SetText(PaletteText(kViewButtonKeys[b]));
        button->SetNotifyHandler([this, b](const tk::WidgetEvent& event) {
            if (event.kind != tk::kEventClick) return 0;
            PressView(static_cast<ViewButton>(b));
            return 1;
        });
        viewButtons_[static_cast<std::size_t>(b)] = button;
    }
    caption_ = Parent().Create<tk::WidgetStatic>(tk::kNoControlId, 0u);
    caption_->SetText(PaletteText("PALETTE_CAMERA_LIST"));
    list_ = Parent().Create<tk::WidgetListBox>(kListId, tk::kListBoxMultipleSelection);
    auto menu = std::make_unique<tk::WidgetMenu>();
    for (const MenuRow& row : kMenuRows) {
        if (row.key == nullptr) {
            menu->InsertSeparator(-1);
        } else {
            menu->InsertItem(-1, PaletteText(row.key), MenuCommandId(row.command));
        }
    }
    list_->SetContextMenu(std::move(menu));
    list_->SetNotifyHandler([this](const tk::WidgetEvent& event) {
        // Other list events return 0 and leave the layer's selection alone.
        if (event.kind != tk::kEventChanged) return 0;
        PushSelectionToLayer();
        return 1;
    });
    // The page starts hidden. This has to come last, because SetActive touches every widget made
    // above.
    SetActive(false);
}

CameraPalettePanel::~CameraPalettePanel() {
    for (tk::WidgetButton* const button : buttons_) Parent().DestroyChild(button);
    for (tk::WidgetButton* const button : viewButtons_) Parent().DestroyChild(button);
    Parent().DestroyChild(caption_);
    Parent().DestroyChild(list_);
}

std::int32_t CameraPalettePanel::MenuCommandId(const MenuCommand command) {
    return kFirstMenuCommandId + command;
}

// With rows_ holding 0 and 2, camera 2 is in row 1 and camera 1, which has no row, gives -1.
std::int32_t CameraPalettePanel::RowOfCamera(const std::int32_t camera) const {
    const auto found = std::find(rows_.begin(), rows_.end(), camera);
    return found == rows_.end() ? -1 : static_cast<std::int32_t>(found - rows_.begin());
}

std::int32_t CameraPalettePanel::CameraOfRow(const std::int32_t row) const {
    return row >= 0 && row < static_cast<std::int32_t>(rows_.size()) ? rows_[static_cast<std::size_t>(row)]
                                                                     : -1;
}

// Takes the smallest selected row, so the order in which the list reports its selection does not
// matter. Rows are filled in camera order, so this is also the lowest selected camera index.
std::int32_t CameraPalettePanel::GetFirstSelectedCamera() const {
    const std::vector<int> selected = list_->SelectedRows();
    return selected.empty() ? -1 : CameraOfRow(*std::min_element(selected.begin(), selected.end()));
}

// Each name is followed by a marker for selected or not, which also separates it from the next
// name. A selected A and an unselected B give A, 1, B, 2. Moving a camera changes neither part, so
// it causes no refill.
std::string CameraPalettePanel::LayerSignature() const {
    const CameraLayerEditing* const editor = Editor();
    if (editor == nullptr) return {};
    const CameraLayer& cameras = editor->Cameras();
    std::string signature;
    for (std::int32_t camera = 0; camera < cameras.CameraCount(); ++camera) {
        if (cameras.IsFloating(camera)) continue;
        signature += cameras.GetRecord(camera).name;
        signature += editor->IsCameraSelected(camera) ? '\x01' : '\x02';
    }
    return signature;
}

// The list and rows_ must be cleared and filled together, because every other method takes row n
// of the list to be camera rows_[n].
void CameraPalettePanel::RefillList() {
    list_->Clear();
    rows_.clear();
    if (const CameraLayerEditing* const editor = Editor()) {
        const CameraLayer& cameras = editor->Cameras();
        for (std::int32_t camera = 0; camera < cameras.CameraCount(); ++camera) {
            // A floating camera is not placed yet: it gets no row.
            if (cameras.IsFloating(camera)) continue;
            rows_.push_back(camera);
            list_->AddItem(cameras.GetRecord(camera).name, camera);
        }
    }
    SyncSelectionFromLayer();
}

void CameraPalettePanel::SyncSelectionFromLayer() {
    const CameraLayerEditing* const editor = Editor();
    // While PushSelectionToLayer is writing, a call that arrives here would overwrite list rows
    // that have not been copied yet.
    if (syncing_ || editor == nullptr) return;
    for (std::int32_t row = 0; row < static_cast<std::int32_t>(rows_.size()); ++row)
        list_->SetRowSelected(row, editor->IsCameraSelected(CameraOfRow(row)));
    // Records the state just shown, so the next Poll finds no difference.
    shown_ = LayerSignature();
    UpdateButtons();
}

// Writes every row's state, selected or not, so the layer also loses what the user deselected.
// Floating cameras have no row and keep their selection.
void CameraPalettePanel::PushSelectionToLayer() {
    CameraLayerEditing* const editor = Editor();
    if (editor == nullptr) return;
    syncing_ = true;
    for (std::int32_t row = 0; row < static_cast<std::int32_t>(rows_.size()); ++row)
        editor->SetCameraSelected(CameraOfRow(row), list_->IsRowSelected(row));
    syncing_ = false;
    // Without this the next Poll would take the panel's own change for a foreign one and rebuild
    // the list.
    shown_ = LayerSignature();
    UpdateButtons();
}

// A hidden page skips the comparison, and SetActive catches up when the page is shown.
void CameraPalettePanel::Poll() {
    if (!list_->IsVisible() || LayerSignature() == shown_) return;
    RefillList();
}

void CameraPalettePanel::OnWorkspaceChanged(EditorWorkspace* /*previous*/) {
    RefillList();
}

// Asked anew on each use and never stored, so the panel cannot hold on to the editor of an earlier
// workspace. The result is null when there is no workspace or it has no camera editor, and callers
// must test for that.
CameraLayerEditing* CameraPalettePanel::Editor() const {
    return Workspace() != nullptr ? Workspace()->CameraEditor() : nullptr;
}

// These actions record nothing here: no undo step is made or pushed.
void CameraPalettePanel::Press(const Button button) {
    CameraLayerEditing* const editor = Editor();
    if (editor == nullptr) return;
    switch (button) {
        case kPrevious:
        case kNext:
            editor->SelectNext(button == kPrevious);
            break;
        case kMoveUp:
        case kMoveDown:
            editor->MoveSelection(button == kMoveUp);
            break;
        default:
            editor->SortByName();
            break;
    }
    // Order or selection may have changed, so the list follows at once instead of waiting for
    // Poll.
    RefillList();
}

// The operation gets the first selected camera, which is -1 when nothing is selected, and the step
// to record into, which is null when the workspace has no undo list. It must not keep that
// pointer, since the step is handed to the list right afterwards. The list is refilled whatever
// the operation did.
template <typename Operation>
void CameraPalettePanel::WithUndo(Operation&& operation) {
    EditorWorkspace* const workspace = Workspace();
    if (workspace == nullptr || Editor() == nullptr) return;
    UndoList* const list = workspace->GetUndoList(0);
    auto undo = list != nullptr ? std::make_unique<CompoundUndoAction>() : nullptr;
    operation(GetFirstSelectedCamera(), undo.get());
    // An empty step is dropped by the list.
    if (list != nullptr) list->Push(std::move(undo));
    RefillList();
}

void CameraPalettePanel::PressView(const ViewButton button) {
    WithUndo([this, button](const std::int32_t camera, CompoundUndoAction* const undo) {
        switch (button) {
            case kNewFromView:
                NewCameraFromView(undo);
                break;
            case kMoveViewTo:
                // Moving the view changes no camera, so nothing is recorded and the step stays
                // empty.
                MoveViewToCamera(camera);
                break;
            default:
                if (camera >= 0) SetCameraFromView(camera, undo);
                break;
        }
    });
}

int CameraPalettePanel::OnMenuCommand(const std::int32_t command) {
    // Id 0x1012 gives entry 2, which is kMenuDuplicate. An id outside the five entries is left to
    // others by returning 0.
    const std::int32_t entry = command - kFirstMenuCommandId;
    if (entry < 0 || entry >= kMenuCount) return 0;
    RunMenuCommand(static_cast<MenuCommand>(entry));
    return 1;
}

void CameraPalettePanel::RunMenuCommand(const MenuCommand command) {
    WithUndo([this, command](const std::int32_t camera, CompoundUndoAction* const undo) {
        // WithUndo has already returned when there is no editor, so the pointer is not null here.
        CameraLayerEditing& editor = *Editor();
        // This holds for sorting too: from the menu it needs a selected camera, while the sort
        // button does not.
        if (camera < 0) return;
        switch (command) {
            case kMenuMoveView:
                MoveViewToCamera(camera);
                break;
            case kMenuProperties:
                // The dialog edits the selection: the camera the menu acts on alone.
                for (std::int32_t i = 0; i < editor.Cameras().CameraCount(); ++i)
                    editor.SetCameraSelected(i, i == camera);
                editor.OpenPropertiesForSelection();
                break;
            case kMenuDuplicate:
                DuplicateCamera(camera, undo);
                break;
            case kMenuDelete:
                editor.Cameras().DeleteCamera(camera, undo, nullptr, true);
                break;
            default:
                editor.SortByName();
                break;
        }
    });
}

// Adds an empty camera, copies all values into it, then names, selects and records it. An index
// out of range or a failed add returns -1 before anything is recorded.
std::int32_t CameraPalettePanel::DuplicateCamera(const std::int32_t camera, CompoundUndoAction* const undo) {
    CameraLayerEditing* const editor = Editor();
    if (editor == nullptr || camera < 0 || camera >= editor->Cameras().CameraCount()) return -1;
    CameraLayer& layer = editor->Cameras();
    // A copy rather than a reference, so the values stay usable whatever adding a camera does to
    // the layer's records.
    const MapCameraRecord source = layer.GetRecord(camera);
    const std::int32_t copy = layer.AddCamera(true);
    if (copy < 0) return -1;
    for (int channel = 0; channel < kCameraValueCount; ++channel)
        layer.SetValue(copy, channel, source.values[static_cast<std::size_t>(channel)], true);
    // The copy starts under the source's name so the unique name is made from it.
    layer.RenameCamera(copy, source.name, false);
    layer.RenameCamera(copy, layer.MakeUniqueName(copy), true);
    // The new camera needs a row first, because SyncSelectionFromLayer visits only cameras in the
    // row table.
    RefillList();
    for (std::int32_t i = 0; i < layer.CameraCount(); ++i) editor->SetCameraSelected(i, i == copy);
    SyncSelectionFromLayer();
    // Recorded last, when the record has its final values and name. The null stands for the state
    // before, in which the camera did not exist.
    if (undo != nullptr) undo->Add(std::make_unique<CameraChange>(layer, nullptr, &layer.GetRecord(copy)));
    return copy;
}

// The message appears only for a target outside the terrain's bounds. A missing view or document
// returns false silently.
bool CameraPalettePanel::ViewTargetOnMap() const {
    EditorWorkspace* const workspace = Workspace();
    const ViewCamera* const view = workspace != nullptr ? workspace->GetViewCamera() : nullptr;
    MapDocument* const document = workspace != nullptr ? workspace->GetDocument() : nullptr;
    if (view == nullptr || document == nullptr) return false;
    const WorldRect& bounds = document->GetTerrain().Grid().Bounds();
    const Vector3& target = view->Target();
    // The edges count as on the map.
    if (target.x >= bounds.minX && target.x <= bounds.maxX && target.y >= bounds.minY &&
        target.y <= bounds.maxY)
        return true;
    tk::GetToolkit().ShowMessageBox(0, PaletteText("PALETTE_CAMERA_VIEW_OFF_MAP"),
                                    PaletteText("PALETTE_CAMERA_TITLE"));
    return false;
}

bool CameraPalettePanel::SetCameraFromView(const std::int32_t camera, CompoundUndoAction* const undo) {
    // ViewTargetOnMap comes last in the test, so its message is shown only when there is a valid
    // camera to set. Its success also guarantees the workspace and view camera used below.
    CameraLayerEditing* const editor = Editor();
    if (editor == nullptr || camera < 0 || camera >= editor->Cameras().CameraCount() || !ViewTargetOnMap())
        return false;
    CameraLayer& layer = editor->Cameras();
    const ViewCamera& view = *Workspace()->GetViewCamera();
    // Must be copied before the first SetValue, since the undo record needs the old values.
    const MapCameraRecord before = layer.GetRecord(camera);
    const CameraSetup setup = FromCameraView(view.View());
    layer.SetValue(camera, kCameraTargetX, view.Target().x, true);
    layer.SetValue(camera, kCameraTargetY, view.Target().y, true);
    for (int channel = kCameraZOffset; channel < kCameraValueCount; ++channel)
        layer.SetValue(camera, channel, SetupFieldValue(setup, channel), true);
    if (undo != nullptr) undo->Add(std::make_unique<CameraChange>(layer, &before, &layer.GetRecord(camera)));
    return true;
}

bool CameraPalettePanel::NewCameraFromView(CompoundUndoAction* const undo) {
    CameraLayerEditing* const editor = Editor();
    // Tested before the camera is added, so a refused view leaves no new camera behind.
    if (editor == nullptr || !ViewTargetOnMap()) return false;
    CameraLayer& layer = editor->Cameras();
    const std::int32_t camera = layer.AddCamera(true);
    if (camera < 0) return false;
    // Passes no undo step: the creation recorded below already covers these values, and a second
    // entry would describe the same camera twice.
    SetCameraFromView(camera, nullptr);
    RefillList();
    for (std::int32_t i = 0; i < layer.CameraCount(); ++i) editor->SetCameraSelected(i, i == camera);
    SyncSelectionFromLayer();
    if (undo != nullptr) undo->Add(std::make_unique<CameraChange>(layer, nullptr, &layer.GetRecord(camera)));
    return true;
}

// Changes only the view, so there is nothing to undo. It also takes a camera of -1, which it
// refuses.
bool CameraPalettePanel::MoveViewToCamera(const std::int32_t camera) {
    CameraLayerEditing* const editor = Editor();
    ViewCamera* const view = Workspace() != nullptr ? Workspace()->GetViewCamera() : nullptr;
    MapDocument* const document = Workspace() != nullptr ? Workspace()->GetDocument() : nullptr;
    if (editor == nullptr || view == nullptr || document == nullptr || camera < 0 ||
        camera >= editor->Cameras().CameraCount())
        return false;
    const MapCameraRecord& record = editor->Cameras().GetRecord(camera);
    view->MutableView() = ToCameraView(SetupOf(record));
    const Vector3 at{record.values[kCameraTargetX], record.values[kCameraTargetY], 0.0f};
    // The record holds only x and y for the target, so the height comes from the terrain at that
    // point.
    view->SetTarget({at.x, at.y, document->GetTerrain().GetSurfaceHeight(at, -1)});
    return true;
}

// Counts selected rows for the two view buttons that need a single camera. The button for a new
// camera is not touched, as it needs no selection.
void CameraPalettePanel::UpdateButtons() {
    int selected = 0;
    for (std::int32_t row = 0; row < static_cast<std::int32_t>(rows_.size()); ++row)
        selected += list_->IsRowSelected(row) ? 1 : 0;
    viewButtons_[kMoveViewTo]->SetEnabled(selected == 1);
    viewButtons_[kSetFromView]->SetEnabled(selected == 1);
}

void CameraPalettePanel::Resize(const int width, const int height) {
    // Width 100 gives full 80 and half (80 - 6) / 2 = 37, and widths from 180 up stay at 160.
    // Width 10 gives 0 for both, since the clamp and the maximum keep sizes from going negative.
    const int full = std::clamp(width - 20, 0, 160);
    const int half = std::max(0, (full - kRowGap) / 2);
    // The view's three, one a row, above the list's own.
    for (int b = 0; b < kViewButtonCount; ++b) {
        tk::WidgetButton& button = *viewButtons_[static_cast<std::size_t>(b)];
        button.SetPosition(OriginX(), OriginY() + b * (kRowHeight + kRowGap));
        button.SetSize(full, kRowHeight);
    }
    // Three rows of 22 + 6 put this 84 below the origin.
    const int top = OriginY() + kViewButtonCount * (kRowHeight + kRowGap);
    // Previous and next, then up and down, side by side; sort below them.
    for (int b = 0; b < kButtonCount; ++b) {
        const int row = b / 2;
        const int column = b % 2;
        tk::WidgetButton& button = *buttons_[static_cast<std::size_t>(b)];
        // Button 3, move down, lands in row 1, column 1: half + 6 to the right and 28 below top.
        button.SetPosition(OriginX() + column * (half + kRowGap), top + row * (kRowHeight + kRowGap));
        button.SetSize(b == kSort ? full : half, kRowHeight);
    }
    const int captionTop = top + kButtonRows * (kRowHeight + kRowGap);
    caption_->SetPosition(OriginX(), captionTop);
    caption_->SetSize(full, kCaptionHeight);
    const int listTop = captionTop + kCaptionHeight + kRowGap;
    list_->SetPosition(OriginX(), listTop);
    // The list takes the height that is left. listTop already includes the origin, so height
    // counts from the parent's top edge: with origin 0 the list starts at 190, and a height of 400
    // leaves it 204.
    list_->SetSize(full, std::max(0, height - listTop - kRowGap));
}

void CameraPalettePanel::SetActive(const bool active) {
    for (tk::WidgetButton* const button : buttons_) button->SetVisible(active);
    for (tk::WidgetButton* const button : viewButtons_) button->SetVisible(active);
    caption_->SetVisible(active);
    list_->SetVisible(active);
    // Poll ignores a hidden page, so the list may be out of date by the time it is shown.
    if (active) RefillList();
}

}  // namespace tessera
