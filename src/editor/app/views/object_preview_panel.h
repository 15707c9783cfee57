#pragma once
// The main window's object preview pane: what the tool palettes chose, shown as the tile preview
// for a terrain tile or the model preview for a doodad, destructable, unit, item, start location
// or random placeholder; a doodad or unit choice without a type shows the first selected object of
// its layer. It reads the palettes' choice every frame, so it follows them without notices, and
// the variation and facing picked in it go back into the choice.

#include <cstdint>
#include <memory>

#include "editor/app/main_window_layout.h"
#include "editor/app/palettes/palette_choice.h"

namespace tessera {

namespace platform::toolkit {
class WidgetWindow;
}

class EditorWorkspace;
class ModelPreview;
class TilePreview;
struct ObjectChangeList;

class ObjectPreviewPanel {
  public:
    enum Mode : int { kNothing = -1, kModel = 0, kTile = 1 };

    // The model preview's fields take ids base to base + 9 and its random box base + 10; the tile
    // preview's controls base + 50 to base + 52.
    ObjectPreviewPanel(platform::toolkit::WidgetWindow& window, int baseId);
    ~ObjectPreviewPanel();
    ObjectPreviewPanel(const ObjectPreviewPanel&) = delete;
    ObjectPreviewPanel& operator=(const ObjectPreviewPanel&) = delete;

    void SetWorkspace(EditorWorkspace* workspace);
    void SetControlArea(const PixelRect& area);
    // Hidden, neither preview shows.
    void SetVisible(bool visible);
    // The palettes' current choice picks what is shown.
    void Refresh(const ChoiceRecord& choice);
    // The pane's part of a choice: a doodad's variation (-1 random) and, unless given, its facing;
    // a terrain tile's variation as value4.
    void FillChoice(ChoiceRecord& choice) const;
    void NotifyObjectDataChanged(const ObjectChangeList& changes);
    // The shown object again from its data, only when its type row carries the editor flag.
    void ReloadObject();

    Mode CurrentMode() const { return mode_; }
    ModelPreview& Model() const { return *model_; }
    TilePreview& Tile() const { return *tile_; }

  private:
    void ShowMode(Mode mode);

    EditorWorkspace* workspace_ = nullptr;
    Mode mode_ = kNothing;
    bool visible_ = false;
    std::unique_ptr<ModelPreview> model_;
    std::unique_ptr<TilePreview> tile_;
};

}  // namespace tessera
