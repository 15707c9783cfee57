#include "editor/app/palettes/camera_palette_panel.h"

#include <algorithm>

#include "editor/document/camera_layer_editor.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/parts/camera_layer.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/widget_window.h"

namespace tessera {

namespace tk = platform::toolkit;

namespace {

constexpr int kFirstButtonId = 0xD30;
constexpr const char* kButtonKeys[CameraPalettePanel::kButtonCount] = {
    "PALETTE_CAMERA_PREVIOUS", "PALETTE_CAMERA_NEXT", "PALETTE_CAMERA_UP", "PALETTE_CAMERA_DOWN",
    "PALETTE_CAMERA_SORT"};
constexpr int kListId = 0x1000;
constexpr int kRowHeight = 22;
constexpr int kRowGap = 6;
constexpr int kButtonRows = 3;

}  // namespace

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
    list_ = Parent().Create<tk::WidgetListBox>(kListId, tk::kListBoxMultipleSelection);
    list_->SetNotifyHandler([this](const tk::WidgetEvent& event) {
        if (event.kind != tk::kEventChanged) return 0;
        PushSelectionToLayer();
        return 1;
    });
    SetActive(false);
}

CameraPalettePanel::~CameraPalettePanel() {
    for (tk::WidgetButton* const button : buttons_) Parent().DestroyChild(button);
    Parent().DestroyChild(list_);
}

std::int32_t CameraPalettePanel::RowOfCamera(const std::int32_t camera) const {
    const auto found = std::find(rows_.begin(), rows_.end(), camera);
    return found == rows_.end() ? -1 : static_cast<std::int32_t>(found - rows_.begin());
}

std::int32_t CameraPalettePanel::CameraOfRow(const std::int32_t row) const {
    return row >= 0 && row < static_cast<std::int32_t>(rows_.size()) ? rows_[static_cast<std::size_t>(row)]
                                                                     : -1;
}

std::int32_t CameraPalettePanel::GetFirstSelectedCamera() const {
    const std::vector<int> selected = list_->SelectedRows();
    return selected.empty() ? -1 : CameraOfRow(*std::min_element(selected.begin(), selected.end()));
}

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
    if (syncing_ || editor == nullptr) return;
    for (std::int32_t row = 0; row < static_cast<std::int32_t>(rows_.size()); ++row)
        list_->SetRowSelected(row, editor->IsCameraSelected(CameraOfRow(row)));
    shown_ = LayerSignature();
}

void CameraPalettePanel::PushSelectionToLayer() {
    CameraLayerEditing* const editor = Editor();
    if (editor == nullptr) return;
    syncing_ = true;
    for (std::int32_t row = 0; row < static_cast<std::int32_t>(rows_.size()); ++row)
        editor->SetCameraSelected(CameraOfRow(row), list_->IsRowSelected(row));
    syncing_ = false;
    shown_ = LayerSignature();
}

void CameraPalettePanel::Poll() {
    if (!list_->IsVisible() || LayerSignature() == shown_) return;
    RefillList();
}

void CameraPalettePanel::OnWorkspaceChanged(EditorWorkspace* /*previous*/) {
    RefillList();
}

CameraLayerEditing* CameraPalettePanel::Editor() const {
    return Workspace() != nullptr ? Workspace()->CameraEditor() : nullptr;
}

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
    RefillList();
}

void CameraPalettePanel::Resize(const int width, const int height) {
    const int full = std::clamp(width - 20, 0, 160);
    const int half = std::max(0, (full - kRowGap) / 2);
    // Previous and next, then up and down, side by side; sort below them.
    for (int b = 0; b < kButtonCount; ++b) {
        const int row = b / 2;
        const int column = b % 2;
        tk::WidgetButton& button = *buttons_[static_cast<std::size_t>(b)];
        button.SetPosition(OriginX() + column * (half + kRowGap), OriginY() + row * (kRowHeight + kRowGap));
        button.SetSize(b == kSort ? full : half, kRowHeight);
    }
    const int listTop = OriginY() + kButtonRows * (kRowHeight + kRowGap);
    list_->SetPosition(OriginX(), listTop);
    list_->SetSize(full, std::max(0, height - listTop - kRowGap));
}

void CameraPalettePanel::SetActive(const bool active) {
    for (tk::WidgetButton* const button : buttons_) button->SetVisible(active);
    list_->SetVisible(active);
    if (active) RefillList();
}

}  // namespace tessera
