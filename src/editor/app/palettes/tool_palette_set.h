#pragma once
// The open tool palettes of the main window: which is current, the workspace, brush state and
// choice listener they all share, how choices and brush changes reach their pages, and their
// layout in the user's settings from one run to the next.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "editor/app/palettes/palette_layout.h"
#include "editor/app/palettes/tool_palette.h"

namespace tessera {

class ToolPaletteSet {
  public:
    // Loads the stored layout (one palette on the terrain page when none is stored). home: where
    // new palettes open (staggered by 20 pixels a palette) and their size.
    ToolPaletteSet(platform::toolkit::WidgetWindow* owner, int homeX, int homeY, int homeWidth,
                   int homeHeight);
    // Stores the layout first.
    ~ToolPaletteSet();
    ToolPaletteSet(const ToolPaletteSet&) = delete;
    ToolPaletteSet& operator=(const ToolPaletteSet&) = delete;

    void SetWorkspace(EditorWorkspace* workspace);
    void SetBrushState(BrushState* brush);
    // Heard whenever a page reports a changed choice.
    void SetChoiceListener(std::function<void()> listener);
    // Palettes that still stand where they opened at the old home move along to the new one.
    void SetHome(int x, int y, int width, int height);

    ToolPalette* OpenPalette(std::int32_t kind, std::int32_t panel);
    void SetVisible(bool visible);
    bool IsVisible() const { return visible_; }
    void ShowPanel(std::int32_t index, bool allowNew);
    void SetCurrent(ToolPalette* palette);
    ToolPalette* GetCurrent() const;
    int Count() const { return static_cast<int>(palettes_.size()); }
    ToolPalette* PaletteAt(int index) const;
    void RemovePalette(ToolPalette* palette);

    // The caller passes a record of no choice.
    void GetChoice(ChoiceRecord& record) const;
    int ApplyChoice(const ChoiceRecord& record, std::int32_t flag);
    void ClearChoice(bool noChoice);
    void SetUnitPlayer(std::int32_t player);
    // The pages of that index (-1 all) take the workspace again and so refill.
    void RebindPanels(std::int32_t index);
    void NotifyDataChange();
    void OnPreferencesChanged();
    void OnIconSizeChanged();
    // Once a frame: the pages that follow the map catch up.
    void Poll();
    bool IsCurrentActive() const;

    // The current palette's pages; the size to its current page only.
    void SetBrushSize(std::int32_t size);
    void SetBrushShape(std::int32_t shape);
    void SetPlacementOptions(bool toggle, std::int32_t mode);

    PaletteLayout CurrentLayout() const;
    void Load();
    void Save() const;

  private:
    std::unique_ptr<ToolPalette> CreatePalette();
    // Where the palette goes at home: its place in the stagger.
    void PlaceAtHome(ToolPalette& palette, int slot);
    void ForEachPanel(const std::function<void(PalettePanel&)>& action);

    platform::toolkit::WidgetWindow* owner_;
    std::vector<std::unique_ptr<ToolPalette>> palettes_;
    std::int32_t current_ = -1;
    EditorWorkspace* workspace_ = nullptr;
    BrushState* brush_ = nullptr;
    std::function<void()> listener_;
    bool visible_ = false;
    bool loading_ = false;
    int homeX_ = 0;
    int homeY_ = 0;
    int homeWidth_ = 240;
    int homeHeight_ = 600;
    // The palettes opened at home, with their stagger slot and where they were put.
    struct HomePlacement {
        ToolPalette* palette;
        int slot;
        PaletteLayoutRecord placed;
    };
    std::vector<HomePlacement> atHome_;
};

}  // namespace tessera
