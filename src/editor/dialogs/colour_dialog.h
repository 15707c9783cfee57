#pragma once
// The editor's colour chooser: one of 22 named standard colours or a custom colour given by its
// red, green and blue (0 to 255, editable only for the custom entry), with a swatch of the result.
// The caller sets the colour before showing it and reads it back after OK.

#include <array>
#include <cstdint>
#include <memory>

#include "editor/app/dialog_base.h"
#include "editor/app/value_field.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"

namespace tessera {

inline constexpr int kColourPresetCount = 23;
// The standard colour number of preset entries 1 to 22 (entry 0 is the custom colour).
inline constexpr std::array<int, kColourPresetCount - 1> kPresetStandardColours = {
    1, 0, 6, 2, 3, 4, 8, 10, 13, 20, 21, 9, 7, 11, 12, 5, 14, 15, 16, 17, 18, 19};
// Every colour the dialog answers is opaque.
inline constexpr std::uint32_t kChosenColourAlpha = 0xFF000000u;

class ColourDialog final : public DialogBase {
  public:
    static constexpr int kPresetListId = 12;
    static constexpr int kRedEditId = 13;

    explicit ColourDialog(platform::toolkit::WidgetWindow& owner);
    ~ColourDialog() override;

    // A colour equal (in red, green and blue) to a preset selects it; otherwise the custom entry
    // shows its bytes.
    void SetColour(std::uint32_t colour);
    std::uint32_t GetColour() const;

    platform::toolkit::WidgetComboBox& Presets() const { return *presets_; }
    ValueField& Channel(int index) const { return *channels_[static_cast<std::size_t>(index)]; }
    std::uint32_t SwatchColour() const { return swatchColour_; }
    int SendControlEvent(const platform::toolkit::WidgetEvent& event) { return OnControlEvent(event); }

  protected:
    int OnControlEvent(const platform::toolkit::WidgetEvent& event) override;

  private:
    void ApplyPreset(int entry);
    void PaintSwatch();

    platform::toolkit::WidgetBitmapButton* swatch_ = nullptr;
    platform::toolkit::WidgetComboBox* presets_ = nullptr;
    std::array<std::unique_ptr<ValueField>, 3> channels_;
    std::uint32_t swatchColour_ = 0;
};

}  // namespace tessera
