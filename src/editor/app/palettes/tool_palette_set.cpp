/*
 * Owns the open palettes, knows which one is current and routes choices, brush settings and
 * notices to them. The current palette is held as an index into palettes_, so whatever changes
 * that list must go through SetCurrent again. Workspace, brush state and listener are remembered
 * here and given to each palette by CreatePalette before its pages are built. Palettes placed at
 * the home position are also listed in atHome_ by bare pointer, and that entry must go when the
 * palette does. The layout is read from the registry on construction and written back on
 * destruction.
 */
#include "editor/app/palettes/tool_palette_set.h"

#include <algorithm>
#include <string>

#include "base/editor_support/editor_preferences.h"
#include "base/fixed_names.h"
#include "editor/app/palettes/brush_state.h"
#include "editor/app/palettes/unit_palette_panel.h"
#include "editor/app/window_placement.h"
#include "platform/support/registry.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/widget_window.h"

namespace tessera {

namespace tk = platform::toolkit;

namespace {

// Size of the home area when SetHome is given a width or height that isn't positive.
constexpr int kPaletteWidth = 240;
constexpr int kPaletteHeight = 600;
constexpr int kStagger = 20;
constexpr int kStaggerCycle = 8;
// Preference 18: a page asked for opens in the current palette only when it is off.
constexpr int kNewPaletteForPagePreference = 18;
constexpr const char* kLayoutKey = "ToolPalettes";

const std::string& LayoutSection() {
    static const std::string section = std::string(fixed_names::kRegistryProductSection) + "\\Editor";
    return section;
}

}  // namespace

ToolPaletteSet::ToolPaletteSet(tk::WidgetWindow* const owner, const int homeX, const int homeY,
                               const int homeWidth, const int homeHeight)
    : owner_(owner) {
    // Home has to be known before loading, because Load opens a palette there when no layout was
    // stored.
    SetHome(homeX, homeY, homeWidth, homeHeight);
    Load();
}

ToolPaletteSet::~ToolPaletteSet() {
    // The layout is read from the live windows, so it is saved before they are destroyed.
    Save();
    palettes_.clear();
}

void ToolPaletteSet::SetWorkspace(EditorWorkspace* const workspace) {
    workspace_ = workspace;
    for (auto& palette : palettes_) palette->SetWorkspace(workspace);
    // A map that comes into view takes the edit mode of the page the user looks at.
    if (ToolPalette* const current = GetCurrent()) current->SyncEditMode();
}

void ToolPaletteSet::SetBrushState(BrushState* const brush) {
    brush_ = brush;
    for (auto& palette : palettes_) palette->SetBrushState(brush);
}

void ToolPaletteSet::SetChoiceListener(std::function<void()> listener) {
    listener_ = std::move(listener);
    // The parameter has been moved from by now; only the member still holds the listener.
    for (auto& palette : palettes_) palette->SetChoiceListener(listener_);
}

void ToolPaletteSet::SetHome(const int x, const int y, const int width, const int height) {
    homeX_ = x;
    homeY_ = y;
    homeWidth_ = width > 0 ? width : kPaletteWidth;
    homeHeight_ = height > 0 ? height : kPaletteHeight;
    for (HomePlacement& home : atHome_) {
        // One the user moved or sized stays where the user put it.
        const PaletteLayoutRecord now = home.palette->WriteLayout();
        // Only the four edges count, so a change of page doesn't stop a palette from following. A
        // moved one keeps its entry and follows again only if it is back at exactly the recorded
        // edges.
        if (now.left != home.placed.left || now.top != home.placed.top || now.right != home.placed.right ||
            now.bottom != home.placed.bottom)
            continue;
        PlaceAtHome(*home.palette, home.slot);
        // Read back rather than computed, since keeping the window on the screen may have shifted
        // it from the place asked for.
        home.placed = home.palette->WriteLayout();
    }
}

// Slots step 20 pixels right and down and start over after eight: slot 3 is offset by 60, slot 8
// by 0 again. The size is set first because the screen check depends on it.
void ToolPaletteSet::PlaceAtHome(ToolPalette& palette, const int slot) {
    tk::WidgetWindow& window = palette.Window();
    window.Resize(homeWidth_, homeHeight_, 1);
    const int stagger = kStagger * (slot % kStaggerCycle);
    window.SetPosition(homeX_ + stagger, homeY_ + stagger);
    KeepPaletteOnScreen(window, 0);
}

// The palette isn't in palettes_ yet; the caller adds it, and until then SetCurrent can't find it.
std::unique_ptr<ToolPalette> ToolPaletteSet::CreatePalette() {
    auto palette = std::make_unique<ToolPalette>(owner_);
    palette->SetSet(this);
    palette->SetWorkspace(workspace_);
    palette->SetBrushState(brush_);
    palette->SetChoiceListener(listener_);
    return palette;
}

// Opening a palette also makes the whole set visible. The slot is the count before the new one is
// added, so the first palette sits at home without an offset.
ToolPalette* ToolPaletteSet::OpenPalette(const std::int32_t kind, const std::int32_t panel) {
    SetVisible(true);
    tk::GetToolkit().SetWaitCursor(true);
    std::unique_ptr<ToolPalette> palette = CreatePalette();
    const int slot = Count();
    PlaceAtHome(*palette, slot);
    palette->Build(kind);
    palette->SelectPanel(panel);
    ToolPalette* const made = palette.get();
    palettes_.push_back(std::move(palette));
    // The pointer stays good when palettes_ grows, as only the owning pointers move and not the
    // palettes.
    atHome_.push_back({made, slot, made->WriteLayout()});
    made->Window().Show(visible_);
    // Comes after the palette was added, since SetCurrent looks for it in the list and would
    // otherwise set -1.
    SetCurrent(made);
    tk::GetToolkit().SetWaitCursor(false);
    return made;
}

void ToolPaletteSet::SetVisible(const bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    for (auto& palette : palettes_) palette->Window().Show(visible);
}

// Tries the least intrusive way first: the current palette if it shows the page, then another
// palette that shows it, then a page switch in the current one, and a new palette last. With the
// preference on and allowNew false nothing may change at all.
void ToolPaletteSet::ShowPanel(const std::int32_t index, const bool allowNew) {
    ToolPalette* const current = GetCurrent();
    if (current != nullptr && current->CurrentPanelIndex() == index) return;
    for (auto& palette : palettes_) {
        if (palette->CurrentPanelIndex() == index) {
            SetCurrent(palette.get());
            return;
        }
    }
    if (GetEditorPrefBool(kNewPaletteForPagePreference, false) == 0 && current != nullptr) {
        current->SelectPanel(index);
    } else if (allowNew) {
        OpenPalette(0, index);
    }
}

// Null or a palette not in the list makes none current, and returning on -1 keeps the pointer from
// being followed.
void ToolPaletteSet::SetCurrent(ToolPalette* const palette) {
    const auto found = std::find_if(palettes_.begin(), palettes_.end(),
                                    [palette](const auto& held) { return held.get() == palette; });
    current_ = found == palettes_.end() ? -1 : static_cast<std::int32_t>(found - palettes_.begin());
    // The palettes made at start leave the keyboard focus with the main window.
    if (current_ == -1 || !visible_ || loading_) return;
    // Activation comes back here through the palette's OnEvent; the test keeps an already active
    // window from being activated again.
    if (tk::GetToolkit().ActiveWindow() != &palette->Window()) palette->Window().Activate();
}

ToolPalette* ToolPaletteSet::GetCurrent() const {
    return PaletteAt(current_);
}

ToolPalette* ToolPaletteSet::PaletteAt(const int index) const {
    return index >= 0 && index < Count() ? palettes_[static_cast<std::size_t>(index)].get() : nullptr;
}

// Destroys the palette, usually from within its own OnEvent, so neither side may use the pointer
// afterwards except to compare it.
void ToolPaletteSet::RemovePalette(ToolPalette* const palette) {
    const auto found = std::find_if(palettes_.begin(), palettes_.end(),
                                    [palette](const auto& held) { return held.get() == palette; });
    if (found == palettes_.end()) return;
    // Remembered as a pointer because erasing shifts the indices: with index 2 current and index 0
    // removed, SetCurrent finds the same palette again at 1.
    ToolPalette* const wasCurrent = GetCurrent();
    // An entry left behind would make the next SetHome call into a destroyed palette.
    std::erase_if(atHome_, [palette](const HomePlacement& home) { return home.palette == palette; });
    palettes_.erase(found);
    if (wasCurrent == palette) {
        current_ = -1;
        // The last palette in the list takes over, or none when the list is empty.
        SetCurrent(palettes_.empty() ? nullptr : palettes_.back().get());
    } else {
        SetCurrent(wasCurrent);
    }
}

void ToolPaletteSet::GetChoice(ChoiceRecord& record) const {
    if (const ToolPalette* const palette = GetCurrent()) palette->GetChoice(record);
    // The brush state comes last, so whatever it writes stands over the page's values. It is asked
    // even when no palette is current.
    if (brush_ != nullptr) brush_->FillChoice(record);
}

int ToolPaletteSet::ApplyChoice(const ChoiceRecord& record, const std::int32_t flag) {
    const std::int32_t page = PalettePageOfChoice(record.kind);
    if (page < 0) return 0;
    // No new palette is opened for a choice. If ShowPanel changes nothing, the current palette's
    // own ApplyChoice still switches to the page.
    ShowPanel(page, false);
    ToolPalette* const palette = GetCurrent();
    return palette != nullptr ? palette->ApplyChoice(record, flag) : 0;
}

void ToolPaletteSet::ClearChoice(const bool noChoice) {
    for (auto& palette : palettes_) palette->SetNoChoice(noChoice, palette.get() == GetCurrent());
}

void ToolPaletteSet::SetUnitPlayer(const std::int32_t player) {
    ToolPalette* const palette = GetCurrent();
    if (palette == nullptr) return;
    // Reaches the unit page even while another page is shown. A palette without that page gives
    // null, which the cast passes on.
    if (auto* const units = dynamic_cast<UnitPalettePanel*>(palette->PanelAt(kUnitPalettePage)))
        units->SetPlayer(player);
}

void ToolPaletteSet::ForEachPanel(const std::function<void(PalettePanel&)>& action) {
    for (auto& palette : palettes_) palette->ForEachPanel(action);
}

// Takes a page index that applies within each palette, or -1 for all pages.
void ToolPaletteSet::RebindPanels(const std::int32_t index) {
    for (auto& palette : palettes_) {
        for (std::int32_t i = 0; i < palette->PanelCount(); ++i) {
            if (index != -1 && index != i) continue;
            PalettePanel& panel = *palette->PanelAt(i);
            // Only the page in use speaks for the brush: a page out of sight takes the map quietly,
            // or its empty choice would drop the one the map maker is placing.
            const bool inUse = palette.get() == GetCurrent() && i == palette->CurrentPanelIndex();
            // This call and the one after SetWorkspace form a pair under the same condition; inUse
            // is computed once so that both take the same branch.
            if (!inUse) panel.ChangeUpdateLock(false);
            panel.SetWorkspace(workspace_);
            if (!inUse) panel.ChangeUpdateLock(true);
        }
    }
}

void ToolPaletteSet::NotifyDataChange() {
    ForEachPanel([](PalettePanel& panel) { panel.OnObjectTypesChanged(); });
}

void ToolPaletteSet::OnPreferencesChanged() {
    ForEachPanel([](PalettePanel& panel) { panel.OnPreferencesChanged(); });
}

void ToolPaletteSet::Poll() {
    ForEachPanel([](PalettePanel& panel) { panel.Poll(); });
}

void ToolPaletteSet::OnIconSizeChanged() {
    ForEachPanel([](PalettePanel& panel) { panel.ApplyIconSizePreference(); });
}

bool ToolPaletteSet::IsCurrentActive() const {
    const ToolPalette* const palette = GetCurrent();
    return palette != nullptr && tk::GetToolkit().ActiveWindow() == &palette->Window();
}

void ToolPaletteSet::SetBrushSize(const std::int32_t size) {
    if (ToolPalette* const palette = GetCurrent()) palette->SetBrushSize(size);
}

// Goes to all pages of the current palette, unlike the brush size, which reaches only the shown
// page.
void ToolPaletteSet::SetBrushShape(const std::int32_t shape) {
    if (ToolPalette* const palette = GetCurrent())
        palette->ForEachPanel([shape](PalettePanel& panel) { panel.SetBrushShape(shape); });
}

void ToolPaletteSet::SetPlacementOptions(const bool toggle, const std::int32_t mode) {
    if (ToolPalette* const palette = GetCurrent())
        palette->ForEachPanel(
            [toggle, mode](PalettePanel& panel) { panel.SetPlacementOptions(toggle, mode); });
}

// The records keep the order of palettes_, and Load adds them in that order, so the stored current
// index still names the same palette.
PaletteLayout ToolPaletteSet::CurrentLayout() const {
    PaletteLayout layout;
    layout.current = current_;
    for (const auto& palette : palettes_) layout.palettes.push_back(palette->WriteLayout());
    return layout;
}

void ToolPaletteSet::Load() {
    const bool wasVisible = visible_;
    // Restored palettes aren't shown one by one. Starting from hidden makes the last SetVisible a
    // real change that shows them all; if the set were still marked visible, it would return
    // early.
    SetVisible(false);
    loading_ = true;
    std::optional<PaletteLayout> layout;
    // Two hex digits for each byte and one place for the closing zero.
    char text[kPaletteLayoutLimit * 2 + 1] = {};
    if (platform::support::RegistryGetText(LayoutSection().c_str(), kLayoutKey, text, sizeof text)) {
        // Missing text or text that isn't valid hex leaves the layout empty, which leads to the
        // default palette with the terrain page below.
        if (const auto bytes = HexTextToBytes(text)) layout = DecodePaletteLayout(*bytes);
    }
    if (layout) {
        for (const PaletteLayoutRecord& record : layout->palettes) {
            std::unique_ptr<ToolPalette> palette = CreatePalette();
            // Restored palettes get no entry in atHome_, so a later SetHome leaves them where the
            // layout put them.
            palette->ReadLayout(record);
            palettes_.push_back(std::move(palette));
        }
        // A stored index beyond the list gives null and so no current palette. The loading flag
        // keeps this from activating a window.
        if (layout->current != -1) SetCurrent(PaletteAt(layout->current));
    } else {
        OpenPalette(0, 0);
    }
    loading_ = false;
    // OpenPalette turns visibility on even while loading, so this also hides the default palette
    // again when the set was hidden before.
    SetVisible(wasVisible);
}

void ToolPaletteSet::Save() const {
    platform::support::RegistrySetText(LayoutSection().c_str(), kLayoutKey,
                                       BytesToHexText(EncodePaletteLayout(CurrentLayout())).c_str());
}

}  // namespace tessera
