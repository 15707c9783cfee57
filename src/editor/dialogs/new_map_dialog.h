#pragma once
// Asks for what a new map is made from: its size (sides in steps of 32 whose product stays within
// the largest map area), the tileset and its ground tile, the height level, whether it stands in
// water and whether its ground is roughened. The main window makes the map from the record.

#include <cstdint>
#include <string>
#include <vector>

#include "editor/app/dialog_base.h"
#include "editor/document/map_document.h"

namespace tessera {

namespace platform::toolkit {
class WidgetCheckBox;
class WidgetComboBox;
class WidgetImageButton;
class WidgetListBox;
class WidgetStatic;
}  // namespace platform::toolkit

inline constexpr std::int32_t kMaxMapArea = 36864;
inline constexpr std::int32_t kMapSizeStep = 32;

// minimum, minimum + 32, ... up to maximum.
std::vector<std::int32_t> MapSizeSteps(std::int32_t minimum, std::int32_t maximum);
// The size class's text of a playable area; the last class's when larger than every threshold.
std::string MapSizeClassName(std::int32_t width, std::int32_t height);

// What the dialog holds, in the dialog's own terms.
struct NewMapChoice {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t tileset = 0;
    std::int32_t baseTile = 0;
    std::int32_t heightLevel = 2;
    std::int32_t waterChoice = 0;
    std::int32_t option = 0;
};
// The document's record of a choice: tileset and tile indices become codes of the tile table.
MapCreationRecord ToCreationRecord(const NewMapChoice& choice);

class DialogBase;
// The record of a new map dialog closed with OK; false without a usable size.
bool NewMapDialogRecord(DialogBase& dialog, MapCreationRecord& out);

class NewMapDialog final : public DialogBase {
  public:
    static constexpr int kWidthId = 12;
    static constexpr int kHeightId = 13;
    static constexpr int kLevelId = 14;
    static constexpr int kOptionId = 15;
    static constexpr int kFirstWaterId = 16;
    static constexpr int kTilesetId = 19;
    static constexpr int kTileListId = 20;

    NewMapDialog();
    ~NewMapDialog() override;

    void SetDefaults();
    // True when both sides are non-zero; an unselected side reads as the first listed size.
    bool GetRecord(NewMapChoice& out) const;

    const std::vector<std::int32_t>& Sizes() const { return sizes_; }
    std::int32_t WaterChoice() const { return waterChoice_; }
    platform::toolkit::WidgetComboBox& WidthBox() const { return *width_; }
    platform::toolkit::WidgetComboBox& HeightBox() const { return *height_; }
    platform::toolkit::WidgetComboBox& LevelBox() const { return *level_; }
    platform::toolkit::WidgetComboBox& TilesetBox() const { return *tileset_; }
    platform::toolkit::WidgetListBox& TileBox() const { return *tiles_; }
    platform::toolkit::WidgetCheckBox& OptionBox() const { return *option_; }
    const platform::toolkit::WidgetStatic& PlayableWidthLabel() const { return *playableWidth_; }
    const platform::toolkit::WidgetStatic& PlayableHeightLabel() const { return *playableHeight_; }
    const platform::toolkit::WidgetStatic& SizeClassLabel() const { return *sizeClass_; }
    const platform::toolkit::WidgetStatic& WaterLabel() const { return *waterLabel_; }

  protected:
    int OnControlEvent(const platform::toolkit::WidgetEvent& event) override;

  private:
    void FillSizes();
    void FillTiles();
    // The other side steps down until the area fits.
    void FitArea(bool widthChanged);
    void UpdateLabels();
    void UpdateOptionBox();
    void SetWaterChoice(std::int32_t choice);
    std::int32_t SelectedSize(const platform::toolkit::WidgetComboBox& box) const;

    platform::toolkit::WidgetComboBox* width_ = nullptr;
    platform::toolkit::WidgetComboBox* height_ = nullptr;
    platform::toolkit::WidgetComboBox* level_ = nullptr;
    platform::toolkit::WidgetComboBox* tileset_ = nullptr;
    platform::toolkit::WidgetListBox* tiles_ = nullptr;
    platform::toolkit::WidgetCheckBox* option_ = nullptr;
    platform::toolkit::WidgetStatic* playableWidth_ = nullptr;
    platform::toolkit::WidgetStatic* playableHeight_ = nullptr;
    platform::toolkit::WidgetStatic* sizeClass_ = nullptr;
    platform::toolkit::WidgetStatic* waterLabel_ = nullptr;
    platform::toolkit::WidgetImageButton* water_[3] = {};
    std::vector<std::int32_t> sizes_;
    std::int32_t waterChoice_ = 0;
    bool filling_ = false;
};

}  // namespace tessera
