#pragma once
// The editor's preferences dialog: pages of numbered editor preferences behind a tab control. The
// pages hold the edited values in their controls; OK writes them and remembers the tab, Cancel
// stores nothing, and the page button loads the current page's defaults.

#include <array>
#include <memory>

#include "editor/app/dialog_base.h"
#include "editor/app/value_field.h"
#include "editor/dialogs/scenario_page_base.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"

namespace tessera {

class PreferencesDialog;

inline constexpr int kPreferencePageCount = 3;
// The tab the dialog showed when it was last confirmed.
inline constexpr int kEditorPrefPreferencesTab = 28;
inline constexpr const char* kPreferencesLayout = "PreferencesDialog";

class PreferencePage : public DialogPage {
  public:
    PreferencePage(PreferencesDialog& dialog, int originX, int originY, int baseId);

    virtual void OnControlEvent(const platform::toolkit::WidgetEvent& /*event*/) {}
    // From the stored preferences, or their defaults.
    virtual void Load(bool useDefaults) = 0;
    virtual void Apply() = 0;

    void Show(bool shown) { ShowControls(shown); }

  protected:
    platform::toolkit::WidgetCheckBox* MakeBox(int local, const char* key, const char* textKey);
    platform::toolkit::WidgetComboBox* MakeList(int local, const char* key);
};

// Page 0: check boxes, the undo levels and the autosave minutes.
class OptionsPage final : public PreferencePage {
  public:
    enum Local : int {
        kInvertDragBox = 0,
        kUndoLevelsEdit = 1,
        kUndoLevelsSpin = 2,
        kShowDoodadsBox = 3,
        kShowUnitsBox = 4,
        kKeepLayerBox = 5,
        kTooltipsBox = 6,
        kAutosaveBox = 7,
        kAutosaveEdit = 8,
        kNewMapBox = 9,
    };
    OptionsPage(PreferencesDialog& dialog, int originX, int originY, int baseId);

    void UpdateEnables();
    void OnControlEvent(const platform::toolkit::WidgetEvent& event) override;
    void Load(bool useDefaults) override;
    void Apply() override;

    platform::toolkit::WidgetCheckBox& Box(int local) const;
    ValueField& UndoLevels() const { return *undoLevels_; }
    platform::toolkit::WidgetEdit& AutosaveMinutes() const { return *autosaveMinutes_; }

  private:
    platform::toolkit::WidgetCheckBox* invertDrag_ = nullptr;
    std::unique_ptr<ValueField> undoLevels_;
    platform::toolkit::WidgetCheckBox* autosave_ = nullptr;
    platform::toolkit::WidgetEdit* autosaveMinutes_ = nullptr;
    platform::toolkit::WidgetStatic* autosaveBefore_ = nullptr;
    platform::toolkit::WidgetStatic* autosaveAfter_ = nullptr;
    platform::toolkit::WidgetCheckBox* showDoodads_ = nullptr;
    platform::toolkit::WidgetCheckBox* showUnits_ = nullptr;
    platform::toolkit::WidgetCheckBox* keepLayer_ = nullptr;
    platform::toolkit::WidgetCheckBox* newMap_ = nullptr;
    platform::toolkit::WidgetCheckBox* tooltips_ = nullptr;
};

// Page 1: the grid's colours, the terrain's display, the time of day, the field of view and the
// world view's backdrop, each a drop-down.
class ColorOptionsPage final : public PreferencePage {
  public:
    enum Local : int {
        kOutlineColour = 0,
        kCellColour = 1,
        kQuarterColour = 2,
        kDisplayMode = 3,
        kTimeOfDayBox = 4,
        kTimeOfDay = 5,
        kFieldOfView = 6,
        kBackdrop = 7,
    };
    ColorOptionsPage(PreferencesDialog& dialog, int originX, int originY, int baseId);

    void UpdateEnables();
    void OnControlEvent(const platform::toolkit::WidgetEvent& event) override;
    void Load(bool useDefaults) override;
    void Apply() override;

    platform::toolkit::WidgetComboBox& List(int local) const;
    platform::toolkit::WidgetCheckBox& TimeOfDayBox() const { return *timeOfDayBox_; }

  private:
    std::array<platform::toolkit::WidgetComboBox*, 4> colours_{};
    platform::toolkit::WidgetCheckBox* timeOfDayBox_ = nullptr;
    platform::toolkit::WidgetComboBox* timeOfDay_ = nullptr;
    platform::toolkit::WidgetComboBox* fieldOfView_ = nullptr;
    platform::toolkit::WidgetComboBox* backdrop_ = nullptr;
};

class PreferencesDialog final : public DialogBase {
  public:
    PreferencesDialog();
    ~PreferencesDialog() override;

    void SelectTab(int index);
    int CurrentTab() const { return tabs_->GetValue(); }
    void LoadAll(bool useDefaults);
    void ApplyAll();
    PreferencePage* Page(int index) const;
    platform::toolkit::WidgetTabControl& TabControl() const { return *tabs_; }
    platform::toolkit::WidgetButton& PageButton() const { return *pageButton_; }
    int SendControlEvent(const platform::toolkit::WidgetEvent& event) { return OnControlEvent(event); }

  protected:
    int OnControlEvent(const platform::toolkit::WidgetEvent& event) override;
    int OnOk() override;

  private:
    void OnTabChanged();

    bool building_ = true;
    platform::toolkit::WidgetTabControl* tabs_ = nullptr;
    platform::toolkit::WidgetButton* pageButton_ = nullptr;
    std::array<std::unique_ptr<PreferencePage>, kPreferencePageCount> pages_;
};

// The 23 colour names of the colour choices: 0 the custom colour, 1 to 22 the standard colours.
inline constexpr int kColourNameCount = 23;
std::string ColourNameText(int index);

}  // namespace tessera
