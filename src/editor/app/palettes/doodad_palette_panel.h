#pragma once
// The doodad page: a group selector (the doodad groups and destructable categories) over the list
// of that group's types on the map's tileset. Its choice is a doodad record: the type code, which
// the world view's doodad brush lays in the brush's pattern.

#include <cstdint>
#include <vector>

#include "base/type_code.h"
#include "editor/app/palettes/palette_panel.h"

namespace tessera {

namespace platform::toolkit {
class WidgetComboBox;
class WidgetListBox;
}  // namespace platform::toolkit

class DoodadPalettePanel final : public PalettePanel {
  public:
    DoodadPalettePanel(platform::toolkit::WidgetWindow& parent, int originX, int originY);
    ~DoodadPalettePanel() override;

    void GetChoice(ChoiceRecord& record) const override;
    void ResetChoice() override;
    void ClearChoice(bool notify) override;
    std::int32_t IsNoChoice() const override;
    void Resize(int width, int height) override;
    void SetActive(bool active) override;
    void OnWorkspaceChanged(EditorWorkspace* previous) override;
    void OnObjectTypesChanged() override { Refill(); }

    // The types of the chosen group on the map's tileset, by their sort names.
    void Refill();
    TypeCode SelectedCode() const;
    const std::vector<TypeCode>& Types() const { return types_; }
    platform::toolkit::WidgetComboBox& GroupSelector() const { return *group_; }
    platform::toolkit::WidgetListBox& List() const { return *list_; }

  private:
    platform::toolkit::WidgetComboBox* group_ = nullptr;
    platform::toolkit::WidgetListBox* list_ = nullptr;
    std::vector<std::int32_t> groups_;
    std::vector<TypeCode> types_;
};

}  // namespace tessera
