/*
 * Runs one palette window: it creates the pages, keeps at most one of them active and ties that
 * page to the workspace's edit mode. Build makes the pages of a kind and leaves none selected;
 * SelectPanel then does the switching and ends in SyncEditMode. Workspace, brush state and
 * listener are kept here as well as handed to the pages, because Build throws the pages away and
 * AddPanel must equip the new ones. Window and selector events come in through OnEvent, which may
 * end with the owning set destroying the palette.
 */
#include "editor/app/palettes/tool_palette.h"

#include <algorithm>

#include "editor/app/palettes/camera_palette_panel.h"
#include "editor/app/palettes/doodad_palette_panel.h"
#include "editor/app/palettes/region_palette_panel.h"
#include "editor/app/palettes/terrain_palette_panel.h"
#include "editor/app/palettes/tool_palette_set.h"
#include "editor/app/palettes/unit_palette_panel.h"
#include "editor/document/editor_workspace.h"
#include "platform/app/window_geometry.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/widget_window.h"

namespace tessera {

namespace tk = platform::toolkit;

namespace {

// The one palette kind: its pages' types, ended by -1.
constexpr std::int32_t kKindRows[kPaletteKindCount][6] = {{0, 1, 2, 3, 4, -1}};
// Indexed by page type, so the order must match the type numbers tested in AddPanel.
constexpr const char* kPageKeys[kPalettePageCount] = {"PALETTE_PAGE_TERRAIN", "PALETTE_PAGE_DOODADS",
                                                      "PALETTE_PAGE_UNITS", "PALETTE_PAGE_REGIONS",
                                                      "PALETTE_PAGE_CAMERAS"};
constexpr int kMinimumWidth = 120;
constexpr int kMinimumHeight = 160;
constexpr int kSelectorWidth = 150;
constexpr int kSelectorHeight = 18;
constexpr int kScreenMargin = 5;
// Without video the palettes are kept on a screen of this size.
constexpr platform::app::WindowRect kFallbackScreen{0, 0, 1024, 768};

// A failed query and an empty work area both lead to the fallback, so callers get a rectangle with
// a positive size.
platform::app::WindowRect Screen() {
    platform::app::WindowRect area;
    if (platform::app::GetScreenWorkArea(nullptr, &area) && area.Width() > 0 && area.Height() > 0)
        return area;
    return kFallbackScreen;
}

}  // namespace

// Pages and modes are numbered differently: page 1 gives mode 2 and page 2 gives mode 1. A palette
// without a page passes -1 and gets -1 back.
std::int32_t EditModeOfPalettePage(const std::int32_t page) {
    constexpr std::int32_t kModes[] = {0, 2, 1, 3, 4};
    return page >= 0 && page < kPalettePageCount ? kModes[page] : -1;
}

std::int32_t PalettePageOfChoice(const std::int32_t kind) {
    // As an unsigned number a negative kind becomes huge, so this one test turns away both -1 and
    // 7.
    if (static_cast<std::uint32_t>(kind) > 6u) return -1;
    if (kind == kChoiceDoodad) return 1;
    if (kind == kChoiceUnit) return 2;
    if (kind == kChoiceRegion) return 3;
    // Whatever else lies within 0 to 6 goes to the terrain page.
    return 0;
}

// The right and bottom limits are applied first and the left and top ones last, so a window too
// big for the screen still shows its top left corner. On a screen 1024 wide with margin 5, a
// window 240 wide at x 900 moves to 779; one 1100 wide would get -81 and is put at 5 instead. The
// client size is measured, without the frame.
void KeepPaletteOnScreen(tk::WidgetWindow& window, const int margin) {
    const platform::app::WindowRect screen = Screen();
    const int width = window.ClientWidth();
    const int height = window.ClientHeight();
    const int x = std::max(screen.left + margin, std::min(window.X(), screen.right - margin - width));
    const int y = std::max(screen.top + margin, std::min(window.Y(), screen.bottom - margin - height));
    window.SetPosition(x, y);
}

ToolPalette::ToolPalette(tk::WidgetWindow* const owner)
    : window_(std::make_unique<tk::WidgetWindow>(owner, tk::kWindowStyleResizable | tk::kWindowStyleDialog)) {
    window_->SetTitle(PaletteText("PALETTE_TITLE"));
    window_->SetIcon("ToolPalette");
    // The handler holds a bare pointer to this palette, which is why the destructor takes it off
    // before anything else.
    window_->SetEventHandler([this](const tk::WidgetEvent& event) { return OnEvent(event); });
    window_->SetMinimumSize(kMinimumWidth, kMinimumHeight);
    selector_ = window_->Create<tk::WidgetComboBox>(kPaletteSelectorId, 0u);
    selector_->SetPosition(10, 10);
}

// With the handler gone, events raised while the controls are destroyed can't reach a palette that
// is half taken down. The pages give up their controls while the window still exists.
ToolPalette::~ToolPalette() {
    window_->SetEventHandler(nullptr);
    for (auto& panel : panels_) panel->DestroyControls();
    panels_.clear();
}

// An index out of range gives null. CurrentPanel relies on this when current_ is -1.
PalettePanel* ToolPalette::PanelAt(const std::int32_t index) const {
    return index >= 0 && index < PanelCount() ? panels_[static_cast<std::size_t>(index)].get() : nullptr;
}

void ToolPalette::AddPanel(const std::int32_t type) {
    std::unique_ptr<PalettePanel> panel;
    tk::WidgetWindow& window = *window_;
    if (type == 0) {
        panel = std::make_unique<TerrainPalettePanel>(window, kPalettePanelOriginX, kPalettePanelOriginY);
    } else if (type == 2) {
        panel = std::make_unique<UnitPalettePanel>(window, kPalettePanelOriginX, kPalettePanelOriginY);
    } else if (type == 1) {
        panel = std::make_unique<DoodadPalettePanel>(window, kPalettePanelOriginX, kPalettePanelOriginY);
    } else if (type == 3) {
        panel = std::make_unique<RegionPalettePanel>(window, kPalettePanelOriginX, kPalettePanelOriginY);
    } else if (type == 4) {
        panel = std::make_unique<CameraPalettePanel>(window, kPalettePanelOriginX, kPalettePanelOriginY);
    } else {
        return;
    }
    // The page is made inactive before it gets its brush state, listener and workspace; only
    // SelectPanel activates it.
    panel->SetActive(false);
    panel->SetBrushState(brush_);
    panel->SetChoiceListener(listener_);
    panel->SetWorkspace(workspace_);
    panels_.push_back(std::move(panel));
    // The item's value is the page type, yet OnEvent hands it to SelectPanel as an index into
    // panels_. Both agree only as long as a kind's row lists the types from 0 upwards without
    // gaps.
    selector_->AddItem(PaletteText(kPageKeys[type]), type);
}

// An unknown kind leaves the palette without pages. Callers follow with SelectPanel to show one,
// as ReadLayout does.
void ToolPalette::Build(const std::int32_t kind) {
    kind_ = kind;
    const bool visible = window_->IsShown();
    if (visible) window_->SetRedraw(false);
    for (auto& panel : panels_) panel->DestroyControls();
    panels_.clear();
    // The old index must not outlive the pages it counted, or SelectPanel could take a new page
    // for one already shown.
    current_ = -1;
    selector_->Clear();
    if (kind >= 0 && kind < kPaletteKindCount) {
        for (const std::int32_t* type = kKindRows[kind]; *type != -1; ++type) AddPanel(*type);
    }
    Layout();
    selector_->SetValue(tk::kNoSelection);
    SelectPanel(-1);
    if (visible) window_->SetRedraw(true);
}

void ToolPalette::SelectPanel(const std::int32_t index) {
    // Choosing the shown page again does nothing, so its choice isn't announced twice.
    if (index == current_) return;
    // This has to come before current_ changes, since CurrentPanel looks the page up through it.
    if (PalettePanel* const old = CurrentPanel()) old->SetActive(false);
    // An index without a page deselects: with five pages, 7 becomes -1 and the edit mode follows
    // to -1.
    current_ = PanelAt(index) != nullptr ? index : -1;
    if (PalettePanel* const now = CurrentPanel()) {
        now->SetActive(true);
        now->NotifyChoiceChanged(true);
    }
    // When the change came from the selector itself the values already match and nothing is
    // written back.
    if (selector_->GetValue() != current_) selector_->SetValue(current_);
    SyncEditMode();
}

void ToolPalette::SyncEditMode() {
    if (workspace_ == nullptr) return;
    workspace_->SetEditMode(EditModeOfPalettePage(current_), false);
    // A new mode starts its layer selecting: the page's choice says again whether it paints.
    if (listener_) listener_();
}

// Without a page the record stays as the caller filled it. Otherwise its fields are first set to
// none or unset, so the page needs to write only what belongs to its choice.
void ToolPalette::GetChoice(ChoiceRecord& record) const {
    const PalettePanel* const panel = CurrentPanel();
    if (panel == nullptr) return;
    record.kind = kChoiceNone;
    record.brushSize = 0;
    record.brushShape = 0;
    for (std::size_t i = 0; i < 4; ++i) record.values[i] = kChoiceValueUnset;
    record.reals.fill(kChoiceRealUnset);
    panel->GetChoice(record);
}

// Returns 1 when a page took the choice, 0 when its kind has no page or this palette lacks that
// page.
int ToolPalette::ApplyChoice(const ChoiceRecord& record, const std::int32_t flag) {
    const std::int32_t page = PalettePageOfChoice(record.kind);
    if (page < 0) return 0;
    if (page != current_) SelectPanel(page);
    PalettePanel* const panel = CurrentPanel();
    if (panel == nullptr) return 0;
    panel->ApplyChoice(record, flag);
    return 1;
}

// Right and bottom are the position plus the client size, not the frame's edges; ReadLayout
// subtracts them again. A window at 100, 50 with a client area of 240 by 600 is written with right
// 340 and bottom 650.
PaletteLayoutRecord ToolPalette::WriteLayout() const {
    return {kind_,
            current_,
            window_->X(),
            window_->Y(),
            window_->X() + window_->ClientWidth(),
            window_->Y() + window_->ClientHeight()};
}

void ToolPalette::ReadLayout(const PaletteLayoutRecord& record) {
    window_->SetPosition(record.left, record.top);
    // The minimum also catches a record whose edges are swapped: left 100 and right 50 give -50,
    // which becomes 120.
    window_->Resize(std::max(kMinimumWidth, record.right - record.left),
                    std::max(kMinimumHeight, record.bottom - record.top), 1);
    // This measures the window, so it follows the resize, and it precedes Build so that the pages
    // are laid out at the final size.
    KeepPaletteOnScreen(*window_, kScreenMargin);
    Build(record.kind);
    SelectPanel(record.panel);
}

void ToolPalette::Layout() {
    const int width = window_->ClientWidth();
    const int height = window_->ClientHeight();
    // Ten pixels stay free on either side: a window 120 wide gives a selector of 100, one 240 wide
    // stops at 150.
    selector_->SetSize(std::max(0, std::min(width - 20, kSelectorWidth)), kSelectorHeight);
    for (auto& panel : panels_) panel->Resize(width, height);
}

// Returns 1 for an event that was dealt with. Resizing and activation are acted on but still
// return 0.
int ToolPalette::OnEvent(const tk::WidgetEvent& event) {
    if (event.controlId == tk::kNoControlId) {
        if (event.kind == tk::kEventCloseBox) {
            // The pages hear of the closing while they and their controls still exist.
            for (auto& panel : panels_) panel->OnPaletteClosing();
            // The set destroys this palette: nothing of it may be touched afterwards.
            if (set_ != nullptr) set_->RemovePalette(this);
            return 1;
        }
        if (event.kind == tk::kEventResized) {
            Layout();
        } else if (event.kind == tk::kEventWindowActivated) {
            if (set_ != nullptr) set_->SetCurrent(this);
            if (PalettePanel* const panel = CurrentPanel()) panel->NotifyChoiceChanged(false);
            SyncEditMode();
        }
        return 0;
    }
    if (event.controlId == tk::kMenuEventId) {
        PalettePanel* const panel = CurrentPanel();
        return panel != nullptr ? panel->OnMenuCommand(event.value) : 0;
    }
    // The selector already shows the new page, so SelectPanel only has to switch to it.
    if (event.controlId == kPaletteSelectorId && event.kind == tk::kEventChanged) {
        SelectPanel(selector_->GetValue());
        return 1;
    }
    return 0;
}

// Kept for pages that a later Build makes, and passed on to those already there.
void ToolPalette::SetWorkspace(EditorWorkspace* const workspace) {
    workspace_ = workspace;
    for (auto& panel : panels_) panel->SetWorkspace(workspace);
}

void ToolPalette::SetBrushState(BrushState* const brush) {
    brush_ = brush;
    for (auto& panel : panels_) panel->SetBrushState(brush);
}

void ToolPalette::SetChoiceListener(const std::function<void()>& listener) {
    listener_ = listener;
    for (auto& panel : panels_) panel->SetChoiceListener(listener);
}

void ToolPalette::ForEachPanel(const std::function<void(PalettePanel&)>& action) {
    for (auto& panel : panels_) action(*panel);
}

// Each page gets the new state, but only the shown one may notify, and only when the caller asks
// for it.
void ToolPalette::SetNoChoice(const bool noChoice, const bool notifyCurrent) {
    for (std::int32_t i = 0; i < PanelCount(); ++i)
        PanelAt(i)->SetNoChoice(noChoice, notifyCurrent && i == current_);
}

void ToolPalette::SetBrushSize(const std::int32_t size) {
    if (PalettePanel* const panel = CurrentPanel()) panel->SetBrushSize(size);
}

}  // namespace tessera
