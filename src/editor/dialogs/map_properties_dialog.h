#pragma once
// The map's properties as a tabbed dialog: the description page and the loading screen page (the
// map's size is the map size dialog's). OK asks every page to agree before any page is applied;
// the button below the tabs restores the current page's defaults.

#include <array>
#include <memory>

#include "editor/app/dialog_base.h"
#include "editor/dialogs/map_info_pages.h"

namespace tessera {

namespace platform::toolkit {
class WidgetButton;
class WidgetTabControl;
}  // namespace platform::toolkit

class MapDocument;
class UndoAction;

inline constexpr int kMapPropertiesTabControlId = 12;
inline constexpr int kMapPropertiesPageButtonId = 13;
inline constexpr int kMapDescriptionTab = 0;
inline constexpr int kMapScreenTab = 1;
inline constexpr int kMapPropertiesPageCount = 2;

class MapPropertiesDialog final : public DialogBase {
  public:
    MapPropertiesDialog();
    ~MapPropertiesDialog() override;

    void SelectPage(int index);
    int CurrentPage() const;
    void LoadAll(MapDocument& document);
    bool ValidateAll();
    // Every page's values into the map, as one undo step (empty when nothing changed).
    std::unique_ptr<UndoAction> ApplyAll(MapDocument& document);

    MapDescriptionPage& DescriptionPage() const { return *description_; }
    MapScreenPage& ScreenPage() const { return *screen_; }
    platform::toolkit::WidgetTabControl& Tabs() const { return *tabs_; }
    platform::toolkit::WidgetButton& PageButton() const { return *pageButton_; }

  protected:
    int OnControlEvent(const platform::toolkit::WidgetEvent& event) override;
    int OnOk() override;

  private:
    MapPropertiesPage* Page(int index) const;
    void ShowCurrentPage();

    // Events of the controls being made are not the user's.
    bool constructing_ = true;
    platform::toolkit::WidgetTabControl* tabs_ = nullptr;
    platform::toolkit::WidgetButton* pageButton_ = nullptr;
    std::unique_ptr<MapDescriptionPage> description_;
    std::unique_ptr<MapScreenPage> screen_;
};

}  // namespace tessera
