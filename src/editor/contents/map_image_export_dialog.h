#pragma once
// Asks for the settings of an export of the map as an image: the output file, one of three image
// sizes, a slider value and nine layer boxes. The settings are kept as editor preferences of their
// own between uses (not the rows of the test map's arguments and the new map's entry); OK without a path
// keeps the dialog open. The export itself renders the map's minimap with the chosen layers, scales it to the
// size and writes it whole.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/editor_support/editor_preferences.h"
#include "editor/app/dialog_base.h"

namespace tessera {

inline constexpr int kExportPathPref = kEditorPrefExportImagePath;
inline constexpr int kExportSizePref = kEditorPrefExportImageSize;
inline constexpr int kExportSliderPref = kEditorPrefExportImageDetail;
inline constexpr int kExportLayersPref = kEditorPrefExportImageLayers;

namespace platform::toolkit {
class WidgetButton;
class WidgetCheckBox;
class WidgetComboBox;
class WidgetSlider;
class WidgetStatic;
}  // namespace platform::toolkit

class MapDocument;

inline constexpr std::size_t kExportPathSize = 260;
inline constexpr const char* kExportImageExtension = ".tga";
inline constexpr std::array<std::int32_t, 3> kExportImageSizes{256, 512, 1024};
// The layer boxes' masks: the minimap's own layer bits (tiles, water, pathing, placed objects,
// blight, regions, the start markers, the playable area only, the terrain's display options).
inline constexpr std::array<std::uint32_t, 9> kExportLayerMasks{0x001, 0x002, 0x004, 0x008, 0x400,
                                                                0x020, 0x040, 0x080, 0x100};

struct MapImageExportSettings {
    std::string path;
    std::int32_t imageSize = kExportImageSizes[0];
    std::uint32_t layerFlags = 0;
    std::int32_t slider = 0;
    float first = 0.0f;
    float second = 0.0f;
};

// The chosen file's path with the image extension in place of its own (a dot inside a folder name
// is no extension), within the path field; empty when the path cannot take it.
std::string WithExportExtension(const std::string& chosen);

class MapImageExportDialog final : public DialogBase {
  public:
    static constexpr int kBrowseId = 12;
    static constexpr int kSizeListId = 13;
    static constexpr int kSliderId = 14;
    static constexpr int kFirstLayerBoxId = 15;

    MapImageExportDialog();

    void SetPath(const std::string& path);
    const std::string& Path() const { return path_; }
    const std::string& ShownPath() const;
    void LoadFromPrefs();
    void SaveToPrefs() const;
    void SetLayerFlags(std::uint32_t flags);
    std::uint32_t GetLayerFlags() const;
    MapImageExportSettings GetSettings() const;
    platform::toolkit::WidgetComboBox& SizeList() const { return *sizes_; }
    platform::toolkit::WidgetSlider& Slider() const { return *slider_; }

  protected:
    int OnControlEvent(const platform::toolkit::WidgetEvent& event) override;
    int OnOk() override;

  private:
    platform::toolkit::WidgetButton* browse_ = nullptr;
    platform::toolkit::WidgetStatic* pathLabel_ = nullptr;
    std::string path_;
    platform::toolkit::WidgetComboBox* sizes_ = nullptr;
    platform::toolkit::WidgetSlider* slider_ = nullptr;
    std::vector<platform::toolkit::WidgetCheckBox*> layers_;
};

// Renders the map as the settings say and writes the image whole (a temporary file, then a rename
// over the target). False when the path is empty or the write failed; the old file stays then.
bool ExportMapImage(MapDocument& document, const MapImageExportSettings& settings);

}  // namespace tessera
