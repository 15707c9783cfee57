#pragma once
// The tile preview of the object preview pane: one variation of the chosen ground tile's texture as
// a flat picture, with the tile's name, a variation field and a box that asks for a random
// variation. A texture twice as wide as high holds 18 variations (its extended part), any other
// 2. What the user picks here flows back into the terrain choice.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/type_code.h"
#include "editor/app/main_window_layout.h"

namespace tessera {

namespace platform::toolkit {
struct ToolkitImage;
class WidgetCheckBox;
class WidgetPicture;
class WidgetStatic;
class WidgetWindow;
}  // namespace platform::toolkit

class EditorWorkspace;
class ValueField;

// The top-left cell (a quarter of the height square) of a ground texture, a tile's or the blight's,
// named with or without its extension; null when it does not load.
std::shared_ptr<platform::toolkit::ToolkitImage> GroundCellPicture(const char* path);

class TilePreview {
  public:
    static constexpr int kExtendedVariations = 18;
    static constexpr int kPlainVariations = 2;

    // Controls on the window: the variation field takes ids base and base + 1, the box base + 2.
    TilePreview(platform::toolkit::WidgetWindow& window, int baseId);
    ~TilePreview();
    TilePreview(const TilePreview&) = delete;
    TilePreview& operator=(const TilePreview&) = delete;

    void SetWorkspace(EditorWorkspace* workspace) { workspace_ = workspace; }
    // Window pixels; the controls stand at its top, the picture (a square) below them.
    void SetControlArea(const PixelRect& area);
    // Nothing when the code is the one shown; a tile without a row or a texture clears the preview.
    void SetTile(TypeCode code);
    // Limited to the tile's variations; the picture shows it.
    void SetVariation(int variation);
    void Clear();
    void Show(bool shown);
    // -1 while the random box is checked, else the variation.
    int GetVariationChoice() const;

    TypeCode Tile() const { return code_; }
    int Variation() const { return variation_; }
    int VariationCount() const { return count_; }
    // The texture's pixels of the variation shown (RGBA, top row first); none when cleared.
    const platform::toolkit::WidgetPicture& Picture() const { return *picture_; }
    ValueField& VariationField() const { return *field_; }
    platform::toolkit::WidgetCheckBox& RandomBox() const { return *random_; }
    platform::toolkit::WidgetStatic& NameLabel() const { return *name_; }

  private:
    void ShowVariation();
    void UpdateVariationControls();
    void LayoutControls();

    platform::toolkit::WidgetWindow& window_;
    EditorWorkspace* workspace_ = nullptr;
    PixelRect area_{-100, -100, 50, 50};
    TypeCode code_ = 0;
    int variation_ = 0;
    int count_ = 1;
    bool shown_ = false;
    // The tile's texture, 0xAARRGGBB words, top row first.
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    std::vector<std::uint32_t> pixels_;
    std::unique_ptr<ValueField> field_;
    platform::toolkit::WidgetStatic* label_ = nullptr;
    platform::toolkit::WidgetCheckBox* random_ = nullptr;
    platform::toolkit::WidgetStatic* name_ = nullptr;
    platform::toolkit::WidgetPicture* picture_ = nullptr;
};

}  // namespace tessera
