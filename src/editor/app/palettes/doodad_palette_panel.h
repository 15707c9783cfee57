#pragma once
// The doodad page: a group selector (the doodad groups and destructable categories) over the list
// of that group's types on the map's tileset. Its choice is a doodad record: the type code, which
// the world view's doodad brush lays in the brush's pattern, with the placement toggle and mode of
// the four placement buttons under the list.

#include <array>
#include <cstdint>
#include <vector>

#include "base/type_code.h"
#include "editor/app/palettes/palette_panel.h"
#include "editor/app/palettes/placement_buttons.h"

namespace tessera {

namespace platform::toolkit {
class WidgetCheckBox;
class WidgetComboBox;
class WidgetListBox;
}  // namespace platform::toolkit

class DoodadPalettePanel final : public PalettePanel {
  public:
    DoodadPalettePanel(platform::toolkit::WidgetWindow& parent, int originX, int originY);
    ~DoodadPalettePanel() override;

    void GetChoice(ChoiceRecord& record) const override;
    // A doodad record: its type selected in its own group (value 0: the list's first type).
    void ApplyChoice(const ChoiceRecord& record, std::int32_t flag) override;
    void ResetChoice() override;
    void ClearChoice(bool notify) override;
    std::int32_t IsNoChoice() const override;
    void Resize(int width, int height) override;
    void SetActive(bool active) override;
    void OnWorkspaceChanged(EditorWorkspace* previous) override;
    void OnObjectTypesChanged() override { Refill(); }
    void SetPlacementOptions(bool toggle, std::int32_t mode) override;

    // The types of the chosen group on the map's tileset, by their sort names.
    void Refill();
    TypeCode SelectedCode() const;
    // Shows the type's group and selects the type; false when the map's tileset does not list it
    // (nothing is selected then). The list holds each type once, so only variant 0 is found.
    bool SelectType(TypeCode code, std::int32_t variant);
    const std::vector<TypeCode>& Types() const { return types_; }
    platform::toolkit::WidgetComboBox& GroupSelector() const { return *group_; }
    platform::toolkit::WidgetListBox& List() const { return *list_; }
    platform::toolkit::WidgetCheckBox& PlacementButton(PlacementButtons::Button button) const {
        return *buttons_[button];
    }
    const PlacementButtons& ButtonStates() const { return states_; }

  private:
    bool DestructableGroupChosen() const;
    // C and D only serve doodad groups: a destructable group hides them and keeps B or nothing.
    void UpdateModeButtons();
    void ShowStates();

    platform::toolkit::WidgetComboBox* group_ = nullptr;
    platform::toolkit::WidgetListBox* list_ = nullptr;
    std::vector<std::int32_t> groups_;
    std::vector<TypeCode> types_;
    std::array<platform::toolkit::WidgetCheckBox*, 4> buttons_{};
    PlacementButtons states_;
    bool active_ = false;
};

}  // namespace tessera
