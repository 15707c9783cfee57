#pragma once
// The map properties dialog's pages over the map's information: the description page (the map's
// four texts, four flag bits and two numbers shown only) and the screen page (the default loading
// screen or a chosen one with its title, subtitle and text). Texts that are map string references
// show their strings and are stored back into the same entries.

#include <array>
#include <cstdint>

#include "editor/dialogs/scenario_page_base.h"
#include "world/map/map_info.h"

namespace tessera {

namespace platform::toolkit {
class WidgetCheckBox;
class WidgetComboBox;
class WidgetEdit;
class WidgetRadioButton;
}  // namespace platform::toolkit

class MapDocument;

class MapPropertiesPage : public DialogPage {
  public:
    using DialogPage::DialogPage;

    virtual void OnControlEvent(const platform::toolkit::WidgetEvent& /*event*/) {}
    // False refuses the dialog's OK (and nothing of any page is applied).
    virtual bool Validate() { return true; }
    virtual void Load(MapDocument& /*document*/) {}
    virtual void Apply(MapDocument& /*document*/) {}
    // Shows the defaults; nothing reaches the map before OK.
    virtual void RestoreDefaults() {}
    virtual void OnShow() {}
    void Show(bool shown) {
        ShowControls(shown);
        if (shown) OnShow();
    }
};

// The four flag bits the description page offers: hide the preview, mark the map in the lists,
// shore models along cliffs and in open water.
inline constexpr std::array<std::uint32_t, 4> kMapDescriptionFlagMasks = {0x1, 0x4, 0x800, 0x1000};

class MapDescriptionPage final : public MapPropertiesPage {
  public:
    // Edit locals 0..3: name, suggested players, description, second text; boxes 4..7.
    MapDescriptionPage(platform::toolkit::WidgetWindow& window, int originX, int originY, int baseId);

    void Load(MapDocument& document) override;
    void Apply(MapDocument& document) override;
    void RestoreDefaults() override;
    void OnShow() override;

    platform::toolkit::WidgetEdit& Edit(int local) const { return *edits_[static_cast<std::size_t>(local)]; }
    platform::toolkit::WidgetCheckBox& FlagBox(int i) const { return *boxes_[static_cast<std::size_t>(i)]; }
    const platform::toolkit::WidgetStatic& SaveCountLabel() const { return *words_[0]; }

  private:
    void ShowInfo(const MapInfo& info);

    std::array<platform::toolkit::WidgetEdit*, 4> edits_{};
    std::array<platform::toolkit::WidgetCheckBox*, 4> boxes_{};
    std::array<platform::toolkit::WidgetStatic*, 2> words_{};
};

class MapScreenPage final : public MapPropertiesPage {
  public:
    // Radios locals 0 (default screen) and 1 (chosen), the screen list 2, edits 3..5.
    MapScreenPage(platform::toolkit::WidgetWindow& window, int originX, int originY, int baseId);

    void Load(MapDocument& document) override;
    void Apply(MapDocument& document) override;
    void RestoreDefaults() override;
    void OnControlEvent(const platform::toolkit::WidgetEvent& event) override;

    platform::toolkit::WidgetRadioButton& DefaultRadio() const { return *defaultRadio_; }
    platform::toolkit::WidgetRadioButton& ChosenRadio() const { return *chosenRadio_; }
    platform::toolkit::WidgetComboBox& ScreenList() const { return *screens_; }
    platform::toolkit::WidgetEdit& Edit(int local) const {
        return *edits_[static_cast<std::size_t>(local - 3)];
    }

  private:
    void ShowScreen(const MapTextScreen& screen);
    void UpdateEnabled();

    platform::toolkit::WidgetRadioButton* defaultRadio_ = nullptr;
    platform::toolkit::WidgetRadioButton* chosenRadio_ = nullptr;
    platform::toolkit::WidgetComboBox* screens_ = nullptr;
    std::array<platform::toolkit::WidgetEdit*, 3> edits_{};
};

}  // namespace tessera
