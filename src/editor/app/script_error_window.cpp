/*
 * Keeps one error window and refills it on each request. ShowScriptErrors reaches the window
 * through a static pointer, making it with new when there is none, then clears, fills, shows and
 * activates it. Both constructors run Construct, which creates the labels and the list that Clear
 * and Fill rely on. The destructor resets the static pointer, so the next request after a close
 * makes a new window.
 */
#include "editor/app/script_error_window.h"

#include "base/editor_support/desktop_windows.h"
#include "base/game_text.h"
#include "editor/app/editor_layout_names.h"
#include "editor/app/layout_profile.h"
#include "editor/triggers/script_error_messages.h"
#include "platform/toolkit/toolkit.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

// The error list's list box style.
constexpr std::uint32_t kErrorListStyle = 12;
constexpr int kErrorListId = kFirstDialogControlId;

// Returns a reference to the pointer so that callers can also set it: ShowScriptErrors registers a
// new window by assigning through it.
ScriptErrorWindow*& OpenWindow() {
    static ScriptErrorWindow* window = nullptr;
    return window;
}

// Falls back to the main window without an owner, and leaves the position alone when there is no
// main window either.
void CenterOn(tk::WidgetWindow& window, const tk::WidgetWindow* owner) {
    if (owner == nullptr) owner = tk::GetToolkit().MainWindow();
    if (owner == nullptr) return;
    const WindowRect centred = CenteredOn(
        {0, 0, window.ClientWidth(), window.ClientHeight()},
        {owner->X(), owner->Y(), owner->X() + owner->ClientWidth(), owner->Y() + owner->ClientHeight()});
    window.SetPosition(centred.left, centred.top);
}

}  // namespace

ScriptErrorWindow::ScriptErrorWindow() : DialogBase(Owner::kMainWindow) {
    Construct(nullptr);
}

ScriptErrorWindow::ScriptErrorWindow(tk::WidgetWindow& owner) : DialogBase(owner) {
    Construct(&owner);
}

ScriptErrorWindow::~ScriptErrorWindow() {
    // A window made directly through a constructor is not registered here, so its end must not
    // clear the pointer to another one.
    if (OpenWindow() == this) OpenWindow() = nullptr;
}

void ScriptErrorWindow::Construct(const tk::WidgetWindow* const owner) {
    using namespace editor_layout;
    tk::WidgetWindow& window = Window();
    SizeWindowFromLayout(window, kScriptErrorsSection, nullptr);
    // After the sizing, because centring reads the window's client size.
    CenterOn(window, owner);
    char title[kGameTextSize];
    StringTable::GetString(kScriptErrorsTitleKey, title, sizeof title);
    window.SetTitle(title);
    CreateButtons(false);
    name_ = window.Create<tk::WidgetStatic>(tk::kNoControlId, 0u);
    PlaceControlFromLayout(*name_, kScriptErrorsSection, kScriptErrorsNameKey);
    count_ = window.Create<tk::WidgetStatic>(tk::kNoControlId, 0u);
    PlaceControlFromLayout(*count_, kScriptErrorsSection, kScriptErrorsCountKey);
    errors_ = window.Create<tk::WidgetListBox>(kErrorListId, kErrorListStyle);
    PlaceControlFromLayout(*errors_, kScriptErrorsSection, kScriptErrorsListKey);
}

void ScriptErrorWindow::Clear() {
    name_->SetText("");
    count_->SetText("");
    errors_->Clear();
}

// Appends to the list box, so Clear has to run first or the old lines stay above the new ones.
void ScriptErrorWindow::Fill(const std::vector<ScriptError>& list, const std::string& name) {
    name_->SetText(name);
    count_->SetText(FormatScriptErrorCount(list.size()));
    for (const ScriptError& record : list) errors_->AddItem(FormatScriptError(record));
}

void ShowScriptErrors(tk::WidgetWindow* const owner, const std::vector<ScriptError>* const list,
                      const char* const name) {
    // Copied first: the window's own code must not see the list change under it.
    const std::vector<ScriptError> shown = list != nullptr ? *list : ScriptErrorList();
    const std::string shownName = name != nullptr ? name : GetCheckedScriptName();
    ScriptErrorWindow*& window = OpenWindow();
    // The owner counts only when a window is made; an open one is reused with the owner it has.
    if (window == nullptr)
        window = owner != nullptr ? new ScriptErrorWindow(*owner) : new ScriptErrorWindow();
    window->Clear();
    window->Fill(shown, shownName);
    window->Window().Show(true);
    window->Window().Activate();
}

ScriptErrorWindow* OpenScriptErrorWindow() {
    return OpenWindow();
}

}  // namespace tessera
