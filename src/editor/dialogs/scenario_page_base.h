#pragma once
// What the pages of the editor's tabbed dialogs share: a page is no window of its own but a set of
// the dialog window's controls, placed from one origin and numbered from one base id, shown and
// hidden together. TabPage is the scenario dialog's page: it loads from the map's scenario
// settings, edits its controls and writes back into a copy of the settings on OK.

#include <cstdint>
#include <string>
#include <vector>

#include "base/standard_colors.h"
#include "editor/document/scenario_settings.h"
#include "platform/toolkit/control.h"
#include "platform/toolkit/text_controls.h"
#include "platform/toolkit/widget_event.h"
#include "platform/toolkit/widget_window.h"

namespace tessera {

class EditorWorkspace;
struct ObjectChangeList;
class ScenarioDialog;

class DialogPage {
  public:
    DialogPage(platform::toolkit::WidgetWindow& window, int originX, int originY, int baseId);
    virtual ~DialogPage() = default;
    DialogPage(const DialogPage&) = delete;
    DialogPage& operator=(const DialogPage&) = delete;

    // The list does not own its controls: they are the window's.
    void AddControl(platform::toolkit::Control* control);
    // The first entry equal to the control goes; it is then no longer shown with the page.
    void RemoveControl(platform::toolkit::Control* control);
    const std::vector<platform::toolkit::Control*>& Controls() const { return controls_; }
    int ToControlId(int local) const { return local + baseId_; }
    // Ids of other pages and of the dialog give numbers outside the page's own.
    int FromControlId(int id) const { return id - baseId_; }
    int BaseId() const { return baseId_; }
    int OriginX() const { return originX_; }
    int OriginY() const { return originY_; }
    platform::toolkit::WidgetWindow& Window() const { return window_; }
    // The registered controls, in list order.
    void ShowControls(bool shown);

  protected:
    // A control of the page with its local number (-1: no id), registered.
    template <typename ControlType>
    ControlType* MakeControl(int local, std::uint32_t style = 0) {
        ControlType* const control = window_.Create<ControlType>(local < 0 ? -1 : ToControlId(local), style);
        AddControl(control);
        return control;
    }
    // A registered label placed at the layout entry plus the origin.
    platform::toolkit::WidgetStatic* AddLabel(const char* section, const char* key, const char* text,
                                              int flags);
    // Size and position of the layout entry, moved by the origin.
    void Place(platform::toolkit::Control& control, const char* section, const char* key) const;

  private:
    platform::toolkit::WidgetWindow& window_;
    int originX_;
    int originY_;
    int baseId_;
    std::vector<platform::toolkit::Control*> controls_;
};

class TabPage : public DialogPage {
  public:
    TabPage(ScenarioDialog& dialog, int originX, int originY, int baseId);

    // Once, after every page of the dialog exists.
    virtual void Init() {}
    // Every control event of the dialog while this page is the selected one.
    virtual void OnControlEvent(const platform::toolkit::WidgetEvent& /*event*/) {}
    // The object data changed while the dialog is open.
    virtual void OnObjectDataChanged(const ObjectChangeList& /*changes*/) {}
    virtual void Load(EditorWorkspace& /*workspace*/, const ScenarioSettings& /*settings*/) {}
    // Writes the page's values into the settings that the dialog applies.
    virtual void Apply(EditorWorkspace& /*workspace*/, ScenarioSettings& /*settings*/) {}
    // The dialog's page button.
    virtual void RestoreDefaults() {}
    virtual void OnShow() {}
    virtual void OnHide() {}

    // The registered controls, then OnShow or OnHide.
    void Show(bool shown);
    ScenarioDialog& Dialog() const { return dialog_; }

  private:
    ScenarioDialog& dialog_;
};

// The section of the scenario dialog's layout and its texts.
inline constexpr const char* kScenarioLayout = "ScenarioDialog";
std::string ScenarioText(const char* key);
// A yes/no question of the scenario dialog; true for yes.
bool AskScenarioQuestion(const char* key);
void ShowScenarioMessage(const char* key);
// "<name> (<colour name>)": a player's row in the pages' player lists.
std::string PlayerListRow(const MapPlayer& player);

}  // namespace tessera
