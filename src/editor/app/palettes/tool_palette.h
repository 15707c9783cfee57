#pragma once
// A tool palette: a small window of the editor with a selector over its pages (terrain, doodads,
// units, regions, cameras); the shown page decides the workspace's edit mode.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "editor/app/palettes/palette_choice.h"
#include "editor/app/palettes/palette_layout.h"
#include "editor/app/palettes/palette_panel.h"
#include "platform/toolkit/widget_event.h"

namespace tessera {

namespace platform::toolkit {
class WidgetComboBox;
class WidgetWindow;
}  // namespace platform::toolkit
class ToolPaletteSet;

inline constexpr int kPaletteSelectorId = 10;
inline constexpr int kPalettePanelOriginX = 10;
inline constexpr int kPalettePanelOriginY = 40;
inline constexpr std::int32_t kUnitPalettePage = 2;

// The edit mode of a page index (terrain 0, doodads 2, units 1, regions 3, cameras 4), -1 none.
std::int32_t EditModeOfPalettePage(std::int32_t page);
// The page that owns a choice's kind; -1 for kinds that are not routed.
std::int32_t PalettePageOfChoice(std::int32_t kind);
// Moves the window inside the screen's work area, margin pixels from its edges.
void KeepPaletteOnScreen(platform::toolkit::WidgetWindow& window, int margin);

class ToolPalette {
  public:
    explicit ToolPalette(platform::toolkit::WidgetWindow* owner);
    ~ToolPalette();
    ToolPalette(const ToolPalette&) = delete;
    ToolPalette& operator=(const ToolPalette&) = delete;

    void SetSet(ToolPaletteSet* set) { set_ = set; }
    platform::toolkit::WidgetWindow& Window() const { return *window_; }
    platform::toolkit::WidgetComboBox& Selector() const { return *selector_; }

    void Build(std::int32_t kind);
    std::int32_t Kind() const { return kind_; }
    void SelectPanel(std::int32_t index);
    std::int32_t CurrentPanelIndex() const { return current_; }
    PalettePanel* CurrentPanel() const { return PanelAt(current_); }
    PalettePanel* PanelAt(std::int32_t index) const;
    int PanelCount() const { return static_cast<int>(panels_.size()); }

    void GetChoice(ChoiceRecord& record) const;
    int ApplyChoice(const ChoiceRecord& record, std::int32_t flag);

    PaletteLayoutRecord WriteLayout() const;
    // Moves and sizes the window (kept on the screen), builds the kind, shows the page.
    void ReadLayout(const PaletteLayoutRecord& record);
    void Layout();
    int OnEvent(const platform::toolkit::WidgetEvent& event);
    void SyncEditMode();

    // Passed on to every page (the brush size to the current page only).
    void SetWorkspace(EditorWorkspace* workspace);
    void SetBrushState(BrushState* brush);
    void SetChoiceListener(const std::function<void()>& listener);
    void ForEachPanel(const std::function<void(PalettePanel&)>& action);
    void SetNoChoice(bool noChoice, bool notifyCurrent);
    void SetBrushSize(std::int32_t size);

  private:
    void AddPanel(std::int32_t type);

    ToolPaletteSet* set_ = nullptr;
    std::unique_ptr<platform::toolkit::WidgetWindow> window_;
    std::int32_t kind_ = -1;
    platform::toolkit::WidgetComboBox* selector_ = nullptr;
    std::vector<std::unique_ptr<PalettePanel>> panels_;
    EditorWorkspace* workspace_ = nullptr;
    std::int32_t current_ = -1;
    BrushState* brush_ = nullptr;
    std::function<void()> listener_;
};

}  // namespace tessera
