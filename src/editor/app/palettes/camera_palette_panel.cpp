#include "editor/app/palettes/camera_palette_panel.h"

#include <algorithm>

#include "editor/document/editor_workspace.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/widget_window.h"

namespace tessera {

namespace tk = platform::toolkit;

namespace {

constexpr int kFirstButtonId = 0xD30;
constexpr const char* kButtonKeys[CameraPalettePanel::kButtonCount] = {
    "PALETTE_CAMERA_PREVIOUS", "PALETTE_CAMERA_NEXT", "PALETTE_CAMERA_UP", "PALETTE_CAMERA_DOWN",
    "PALETTE_CAMERA_SORT"};
constexpr int kRowHeight = 22;
constexpr int kRowGap = 6;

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
    SetActive(false);
}

CameraPalettePanel::~CameraPalettePanel() {
    for (tk::WidgetButton* const button : buttons_) Parent().DestroyChild(button);
}

CameraLayerEditing* CameraPalettePanel::Editor() const {
    return Workspace() != nullptr ? Workspace()->CameraEditor() : nullptr;
}

void CameraPalettePanel::Press(const Button button) const {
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
}

void CameraPalettePanel::Resize(const int width, const int /*height*/) {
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
}

void CameraPalettePanel::SetActive(const bool active) {
    for (tk::WidgetButton* const button : buttons_) button->SetVisible(active);
}

}  // namespace tessera
