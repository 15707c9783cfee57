#pragma once
// The dialog that edits the selected regions' properties at once: the four bounds, the name (only
// when one region is edited), the weather effect, the ambient sound and the colour. It shows only
// what every edited region shares (the colour is chosen in the editor's colour chooser); an empty field or an
// undetermined box leaves each region's own value. Bounds snap to the region grid and never pass the opposite
// bound.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "editor/app/dialog_base.h"
#include "editor/document/parts/region_properties.h"
#include "world/world_rect.h"

namespace tessera {

namespace platform::toolkit {
class WidgetCheckBox;
class WidgetComboBox;
class WidgetEdit;
class WidgetPicture;
class WidgetStatic;
}  // namespace platform::toolkit

class MapDocument;
class RegionPropertiesOpener;
class SoundDefinitions;
class UndoList;
class ValueField;
class WeatherDataTable;

inline constexpr int kRegionNameEditId = 12;
// Left, right, bottom and top: edit id, then spin id.
inline constexpr int kRegionBoundFirstId = 13;
inline constexpr int kRegionWeatherBoxId = 21;
inline constexpr int kRegionWeatherListId = 22;
inline constexpr int kRegionSoundBoxId = 23;
inline constexpr int kRegionSoundListId = 24;
// Opens the colour chooser (ColourChooserPort) on the dialog's colour.
inline constexpr int kRegionColourButtonId = 25;

class RegionPropertiesDialog final : public DialogBase {
  public:
    enum Bound { kLeft, kRight, kBottom, kTop };

    // The sounds and the weather table may be null (no entries then).
    RegionPropertiesDialog(platform::toolkit::WidgetWindow& owner, const WorldRect& mapBounds,
                           const SoundDefinitions* sounds, const WeatherDataTable* weather);
    ~RegionPropertiesDialog() override;

    void SetRegions(const std::vector<RegionProperties>& records);
    // The records with the dialog's values applied.
    std::vector<RegionProperties> GetRegions() const;
    // After the map's sounds changed: the list again, the chosen sound kept.
    void RefreshSoundList();
    // The colour that OK applies; one without alpha applies none.
    void SetColour(std::uint32_t colour);

    ValueField& BoundField(Bound bound) const { return *bounds_[bound]; }
    platform::toolkit::WidgetEdit& NameEdit() const { return *name_; }
    platform::toolkit::WidgetStatic& SeveralLabel() const { return *several_; }
    platform::toolkit::WidgetCheckBox& WeatherBox() const { return *weatherBox_; }
    platform::toolkit::WidgetComboBox& WeatherList() const { return *weatherList_; }
    platform::toolkit::WidgetCheckBox& SoundBox() const { return *soundBox_; }
    platform::toolkit::WidgetComboBox& SoundList() const { return *soundList_; }
    platform::toolkit::WidgetPicture& Swatch() const { return *swatch_; }
    std::uint32_t Colour() const { return colour_; }
    // The open colour chooser, null when none.
    DialogBase* ColourChooserDialog() const { return chooser_; }

  protected:
    int OnControlEvent(const platform::toolkit::WidgetEvent& event) override;

  private:
    void FillWeatherList(const WeatherDataTable* weather);
    void UpdateRanges();
    void UpdateSwatch();
    // Once: a second press raises the open chooser.
    void ChooseColour();
    SharedRegionProperties FieldValues() const;
    // The chosen sound's stored name, empty for none.
    std::string ChosenSound() const;
    void SelectSound(const std::string& name);

    WorldRect mapBounds_;
    const SoundDefinitions* sounds_;
    platform::toolkit::WidgetEdit* name_ = nullptr;
    platform::toolkit::WidgetStatic* several_ = nullptr;
    std::array<std::unique_ptr<ValueField>, 4> bounds_;
    platform::toolkit::WidgetCheckBox* weatherBox_ = nullptr;
    platform::toolkit::WidgetComboBox* weatherList_ = nullptr;
    platform::toolkit::WidgetCheckBox* soundBox_ = nullptr;
    platform::toolkit::WidgetComboBox* soundList_ = nullptr;
    platform::toolkit::WidgetPicture* swatch_ = nullptr;
    std::vector<RegionProperties> records_;
    std::vector<TypeCode> weatherCodes_;
    std::vector<std::int32_t> soundIndexes_;
    std::uint32_t colour_ = 0;
    // Owns itself; cleared when it is gone.
    DialogBase* chooser_ = nullptr;
    bool updatingRanges_ = false;
};

// Opens the dialog on the regions at these indexes of the map's region layer. OK hands the edited
// records to the layer (one undo step on the list, which may be null); a name the layer refuses
// keeps the dialog open. The dialog owns itself; the answer is valid until its close callback.
RegionPropertiesDialog* OpenRegionProperties(platform::toolkit::WidgetWindow& owner, MapDocument& document,
                                             const std::vector<std::int32_t>& indexes, UndoList* undo);

// The region layer's way to this dialog: the selected regions' dialog, owned by the main window,
// whose OK goes on the world view's undo list. Installed by the editor session.
const RegionPropertiesOpener& RegionPropertiesDialogOpener();

}  // namespace tessera
