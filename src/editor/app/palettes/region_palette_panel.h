#pragma once
// The region page: a box that chooses the region drawing tool (a drag in the view then spans a new
// region), and two buttons that step the selection to the previous or next region of the map.
// With the box clear, clicks in the view select regions. Its choice is a region record.

#include <cstdint>

#include "editor/app/palettes/palette_panel.h"

namespace tessera {

namespace platform::toolkit {
class WidgetButton;
class WidgetCheckBox;
}  // namespace platform::toolkit

class RegionPalettePanel final : public PalettePanel {
  public:
    RegionPalettePanel(platform::toolkit::WidgetWindow& parent, int originX, int originY);
    ~RegionPalettePanel() override;

    void GetChoice(ChoiceRecord& record) const override;
    void ApplyChoice(const ChoiceRecord& record, std::int32_t flag) override;
    void ResetChoice() override;
    void ClearChoice(bool notify) override;
    std::int32_t IsNoChoice() const override;
    void Resize(int width, int height) override;
    void SetActive(bool active) override;

    platform::toolkit::WidgetCheckBox& DrawBox() const { return *draw_; }
    platform::toolkit::WidgetButton& PreviousButton() const { return *previous_; }
    platform::toolkit::WidgetButton& NextButton() const { return *next_; }

  private:
    void SelectNext(bool previous) const;

    platform::toolkit::WidgetCheckBox* draw_ = nullptr;
    platform::toolkit::WidgetButton* previous_ = nullptr;
    platform::toolkit::WidgetButton* next_ = nullptr;
};

}  // namespace tessera
