#pragma once
// The script error window: the name of the checked script, the number of its errors and one line
// per error. There is at most one; a new list replaces the shown one. It is not modal: it stays
// until the user closes it (its close button or close box), which deletes it.

#include <string>
#include <vector>

#include "editor/app/dialog_base.h"
#include "editor/triggers/script_check.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"

namespace tessera {

class ScriptErrorWindow final : public DialogBase {
  public:
    // Without an owner the editor's main window owns it.
    ScriptErrorWindow();
    explicit ScriptErrorWindow(platform::toolkit::WidgetWindow& owner);
    ~ScriptErrorWindow() override;

    void Clear();
    void Fill(const std::vector<ScriptError>& list, const std::string& name);

    const platform::toolkit::WidgetStatic& NameLabel() const { return *name_; }
    const platform::toolkit::WidgetStatic& CountLabel() const { return *count_; }
    const platform::toolkit::WidgetListBox& ErrorLines() const { return *errors_; }

  private:
    void Construct(const platform::toolkit::WidgetWindow* owner);

    static DialogBase MakeBase(platform::toolkit::WidgetWindow* owner);

    platform::toolkit::WidgetStatic* name_ = nullptr;
    platform::toolkit::WidgetStatic* count_ = nullptr;
    platform::toolkit::WidgetListBox* errors_ = nullptr;
};

// Shows the list (null: the last check's) under the name (null: the last check's), in the open
// window or, when none is open, in a new one for the owner; then brings it to the front.
void ShowScriptErrors(platform::toolkit::WidgetWindow* owner, const std::vector<ScriptError>* list,
                      const char* name);
// The open window, or null.
ScriptErrorWindow* OpenScriptErrorWindow();

}  // namespace tessera
