#pragma once
// A person's input in code: each call finds the control by id on the frontmost shown window (or
// the window given) and does what the drawing does for a click, a typed text or a drag, through
// the controls' user operations. Each answers false when there is no such window or control of
// that kind (a greyed or hidden control is found but ignores the input). Later queues a step for
// the toolkit's event loop, so a modal dialog opened by the test's own call can be driven.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/toolkit/tree_view.h"

namespace tessera::platform::toolkit {

class Control;
class WidgetWindow;

class ScriptedInput {
  public:
    // Null: the frontmost shown window at each call. A given window that has gone takes no input.
    explicit ScriptedInput(const WidgetWindow* window = nullptr);

    bool Click(std::int32_t id);
    bool ContextMenu(std::int32_t id, std::int32_t command);
    // Focuses the edit and types the characters one by one ('\b' erases one).
    bool Type(std::int32_t id, std::string_view characters);
    // Selects the edit's whole text and types over it.
    bool Retype(std::int32_t id, std::string_view characters);
    // The keyboard focus leaves to the window (the focused edit reports kind 14).
    bool LeaveFocus();
    // A row of a list, drop-down list, tab control or list view.
    bool Select(std::int32_t id, int index);
    bool Activate(std::int32_t id, int index);
    // A list view's column header, and a key (kKeyDelete) pressed in the list view.
    bool ClickColumn(std::int32_t id, int column);
    bool PressKey(std::int32_t id, std::int32_t key);
    bool Spin(std::int32_t id, int direction);
    // A slider, scroll bar or splitter.
    bool MoveTo(std::int32_t id, std::int32_t position);
    bool Toolbar(std::int32_t id, std::int32_t command);
    bool Menu(std::int32_t command);

    bool SelectNode(std::int32_t id, TreeNode node, bool extend = false);
    bool ToggleNode(std::int32_t id, TreeNode node);
    bool ActivateNode(std::int32_t id, TreeNode node);
    // Starts the in-place edit and ends it with the text; false when the edit was refused.
    bool EditLabel(std::int32_t id, TreeNode node, const std::string& text);
    // Phase 0 on the node, phase 1 over the target, phase 2 onto it; false when refused.
    bool Drag(std::int32_t id, TreeNode node, TreeNode target, int y);

    bool CloseBox();
    bool ActivateWindow();
    bool Resize(int width, int height);
    bool PressEnter();
    bool PressEscape();
    bool DropFiles(const std::vector<std::string>& paths);

    // Queues the step for the toolkit's event loop (it runs on this input's window choice).
    void Later(std::function<void(ScriptedInput& input)> step);

  private:
    WidgetWindow* Target() const;
    Control* Find(std::int32_t id) const;
    template <typename ControlType>
    ControlType* FindAs(std::int32_t id) const;
    // Calls act with the control when there is one of the kind; whether there was.
    template <typename ControlType, typename Act>
    bool With(std::int32_t id, Act act) const;
    template <typename Act>
    bool WithWindow(Act act) const;

    // 0: the frontmost shown window.
    std::uint64_t window_ = 0;
};

}  // namespace tessera::platform::toolkit
