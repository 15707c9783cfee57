/*
 * Plays a person's input against live windows by calling the controls' and windows' user
 * operations. A call first resolves its window through Target, then looks the control up by id,
 * checks its kind and acts on it; With and WithWindow carry that path for most calls. Nothing
 * found is kept between calls, so each one sees the windows as they are at that moment. The bool
 * answer mostly tells whether a target was found, not whether the input had an effect: a disabled
 * entry or an unchanged position still gives true.
 */
#include "platform/toolkit/scripted_input.h"

#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/range_controls.h"
#include "platform/toolkit/text_controls.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/widget_window.h"

namespace tessera::platform::toolkit {

ScriptedInput::ScriptedInput(const WidgetWindow* const window)
    : window_(window != nullptr ? window->Serial() : 0) {}

WidgetWindow* ScriptedInput::Target() const {
    return window_ != 0 ? GetToolkit().FindWindow(window_) : GetToolkit().ActiveWindow();
}

Control* ScriptedInput::Find(const std::int32_t id) const {
    WidgetWindow* const window = Target();
    return window != nullptr ? window->FindControl(id) : nullptr;
}

namespace {

// Tells whether a control may be cast to ControlType, judged by its kind tag. The general template
// has no body, so a type newly used with FindAs or With needs its own specialization here.
template <typename ControlType>
bool IsKind(const Control& control);
template <>
bool IsKind<Control>(const Control&) {
    return true;
}
template <>
bool IsKind<WidgetEdit>(const Control& control) {
    return control.Kind() == ControlKind::kEdit;
}
template <>
bool IsKind<ItemListControl>(const Control& control) {
    // Three kinds share this base class, so Select and Activate treat their rows alike; a list
    // view has a different type and is tried separately.
    const ControlKind kind = control.Kind();
    return kind == ControlKind::kListBox || kind == ControlKind::kComboBox ||
           kind == ControlKind::kTabControl;
}
template <>
bool IsKind<WidgetListView>(const Control& control) {
    return control.Kind() == ControlKind::kListView;
}
template <>
bool IsKind<WidgetSpin>(const Control& control) {
    return control.Kind() == ControlKind::kSpin;
}
template <>
bool IsKind<RangeControl>(const Control& control) {
    // Spins and progress bars are range controls too but are left out: a spin is driven by steps
    // through Spin, and a progress bar takes no moves from a person. MoveTo therefore answers
    // false for both.
    const ControlKind kind = control.Kind();
    return kind == ControlKind::kSlider || kind == ControlKind::kScrollBar || kind == ControlKind::kSplitter;
}
template <>
bool IsKind<WidgetToolbar>(const Control& control) {
    return control.Kind() == ControlKind::kToolbar;
}
template <>
bool IsKind<WidgetTreeView>(const Control& control) {
    return control.Kind() == ControlKind::kTreeView;
}

}  // namespace

template <typename ControlType>
ControlType* ScriptedInput::FindAs(const std::int32_t id) const {
    Control* const control = Find(id);
    // The kind must be checked before the static_cast, which does no check of its own; an id that
    // belongs to another kind of control gives null, the same as an unknown id.
    return control != nullptr && IsKind<ControlType>(*control) ? static_cast<ControlType*>(control) : nullptr;
}

template <typename ControlType, typename Act>
bool ScriptedInput::With(const std::int32_t id, Act act) const {
    ControlType* const control = FindAs<ControlType>(id);
    if (control == nullptr) return false;
    act(*control);
    return true;
}

template <typename Act>
bool ScriptedInput::WithWindow(Act act) const {
    WidgetWindow* const window = Target();
    if (window == nullptr) return false;
    act(*window);
    return true;
}

bool ScriptedInput::Click(const std::int32_t id) {
    return With<Control>(id, [](Control& control) { control.UserClick(); });
}

bool ScriptedInput::ContextMenu(const std::int32_t id, const std::int32_t command) {
    Control* const control = Find(id);
    // Without a popup menu the call fails before the control receives any click.
    if (control == nullptr || control->ContextMenu() == nullptr) return false;
    control->UserContextClick();
    // UserChoose looks only at the entry and the window, not at the control that owns the popup,
    // so a greyed or hidden control has to be stopped here. The answer is still true in that case.
    if (control->AcceptsInput()) control->ContextMenu()->UserChoose(command);
    return true;
}

bool ScriptedInput::Type(const std::int32_t id, const std::string_view characters) {
    return With<WidgetEdit>(id, [&](WidgetEdit& edit) { edit.UserType(characters); });
}

bool ScriptedInput::Retype(const std::int32_t id, const std::string_view characters) {
    return With<WidgetEdit>(id, [&](WidgetEdit& edit) {
        // SetFocus and SelectAll are not user operations, so the check that UserType makes for
        // itself is needed here as well; otherwise a greyed edit would get the focus and a new
        // selection. Passing "\b" alone empties the edit, since it erases the selected text.
        if (edit.AcceptsInput()) {
            edit.SetFocus();
            edit.SelectAll();
        }
        edit.UserType(characters);
    });
}

bool ScriptedInput::LeaveFocus() {
    return WithWindow([](WidgetWindow& window) { window.SetFocus(); });
}

bool ScriptedInput::Select(const std::int32_t id, const int index) {
    // A control has one kind, so at most one of the two lambdas runs; the second lookup happens
    // only when the first finds no match.
    return With<ItemListControl>(id, [index](ItemListControl& list) { list.UserSelect(index); }) ||
           With<WidgetListView>(id, [index](WidgetListView& view) { view.UserSelect(index); });
}

bool ScriptedInput::Activate(const std::int32_t id, const int index) {
    return With<ItemListControl>(id, [index](ItemListControl& list) { list.UserActivate(index); }) ||
           With<WidgetListView>(id, [index](WidgetListView& view) { view.UserActivate(index); });
}

bool ScriptedInput::ClickColumn(const std::int32_t id, const int column) {
    return With<WidgetListView>(id, [column](WidgetListView& view) { view.UserClickColumn(column); });
}

bool ScriptedInput::PressKey(const std::int32_t id, const std::int32_t key) {
    return With<WidgetListView>(id, [key](WidgetListView& view) { view.UserPressKey(key); });
}

bool ScriptedInput::Spin(const std::int32_t id, const int direction) {
    return With<WidgetSpin>(id, [direction](WidgetSpin& spin) { spin.UserStep(direction); });
}

bool ScriptedInput::MoveTo(const std::int32_t id, const std::int32_t position) {
    return With<RangeControl>(id, [position](RangeControl& control) { control.UserMoveTo(position); });
}

bool ScriptedInput::Toolbar(const std::int32_t id, const std::int32_t command) {
    return With<WidgetToolbar>(id, [command](WidgetToolbar& toolbar) { toolbar.UserPress(command); });
}

bool ScriptedInput::Menu(const std::int32_t command) {
    WidgetWindow* const window = Target();
    if (window == nullptr || window->Menu() == nullptr) return false;
    // A command that is missing or disabled is ignored by UserChoose, and the answer is true all
    // the same.
    window->Menu()->UserChoose(command);
    return true;
}

bool ScriptedInput::SelectNode(const std::int32_t id, const TreeNode node, const bool extend) {
    return With<WidgetTreeView>(id, [&](WidgetTreeView& tree) { tree.UserSelect(node, extend); });
}

bool ScriptedInput::ToggleNode(const std::int32_t id, const TreeNode node) {
    return With<WidgetTreeView>(id, [node](WidgetTreeView& tree) { tree.UserToggle(node); });
}

bool ScriptedInput::ActivateNode(const std::int32_t id, const TreeNode node) {
    return With<WidgetTreeView>(id, [node](WidgetTreeView& tree) { tree.UserActivate(node); });
}

bool ScriptedInput::EditLabel(const std::int32_t id, const TreeNode node, const std::string& text) {
    WidgetTreeView* const tree = FindAs<WidgetTreeView>(id);
    // The edit is ended only if the tree agreed to start it, so a refusal leaves the label alone
    // and is passed on as false.
    if (tree == nullptr || !tree->UserStartLabelEdit(node)) return false;
    tree->UserEndLabelEdit(text, true);
    return true;
}

bool ScriptedInput::Drag(const std::int32_t id, const TreeNode node, const TreeNode target, const int y) {
    WidgetTreeView* const tree = FindAs<WidgetTreeView>(id);
    if (tree == nullptr || !tree->UserBeginDrag(node)) return false;
    // The target is dragged over before the drop, at the same y, so the tree sees the steps in the
    // order a real drag gives them.
    tree->UserDragOver(target, y);
    tree->UserDrop(target, y);
    return true;
}

bool ScriptedInput::CloseBox() {
    return WithWindow([](WidgetWindow& window) { window.UserClose(); });
}

bool ScriptedInput::ActivateWindow() {
    return WithWindow([](WidgetWindow& window) { window.UserActivate(); });
}

bool ScriptedInput::Resize(const int width, const int height) {
    return WithWindow([&](WidgetWindow& window) { window.UserResize(width, height); });
}

bool ScriptedInput::PressEnter() {
    return WithWindow([](WidgetWindow& window) { window.UserPressEnter(); });
}

bool ScriptedInput::PressEscape() {
    return WithWindow([](WidgetWindow& window) { window.UserPressEscape(); });
}

bool ScriptedInput::DropFiles(const std::vector<std::string>& paths) {
    return WithWindow([&](WidgetWindow& window) { window.UserDropFiles(paths); });
}

void ScriptedInput::Later(std::function<void(ScriptedInput& input)> step) {
    // The step gets its own copy of this input, so it can run after the original object is gone.
    // The copy holds only the serial: with 0, the window is chosen when the step acts, which lets
    // it reach a dialog opened after queuing. The lambda is mutable because step takes a non-const
    // reference.
    GetToolkit().QueueInput([input = *this, step = std::move(step)]() mutable { step(input); });
}

}  // namespace tessera::platform::toolkit
