/*
 * Draws the toolkit's shown windows with Dear ImGui once per frame and turns user input into
 * queued calls on toolkit objects. DrawWindows walks the windows, DrawWindow opens each and draws
 * its visible children, and DrawControl picks widgets by control kind. The toolkit objects hold
 * the state, ImGui is fed from them each frame, and the queue has to run between frames for the
 * two to agree. Scenes inside pictures are recorded as draw list callbacks that RunSceneCall
 * serves during rendering, so a frame must be rendered before the next DrawWindows call.
 */
#include "platform/toolkit/imgui_drawing.h"

#include <GL/gl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <vector>

#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/pictures.h"
#include "platform/toolkit/range_controls.h"
#include "platform/toolkit/text_controls.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/tree_view.h"
#include "platform/toolkit/widget_window.h"

namespace tessera::platform::toolkit {
namespace {

constexpr std::uint32_t kEditStyleMultiLine = 0x4;
constexpr std::uint32_t kEditStyleReadOnly = 0x40000;

// An edit without a limit still edits in a bounded buffer.
constexpr std::size_t kUnlimitedEditBuffer = 1024;

// Queues the operation for the control, found again by its window's and its own serial.
template <typename ControlType, typename Operation>
void Later(const Control& control, Operation operation) {
    // Only the two serials and the operation are captured, no pointer or reference to the control.
    // If the window or control is gone when the queue runs, the lookup gives null and the
    // operation is dropped.
    const std::uint64_t window = control.Window().Serial();
    const std::uint64_t serial = control.Serial();
    GetToolkit().QueueInput([window, serial, operation] {
        WidgetWindow* const found = GetToolkit().FindWindow(window);
        Control* const target = found != nullptr ? found->FindControlBySerial(serial) : nullptr;
        // The cast is unchecked, so the caller must name a type that fits the control's kind. The
        // cases in DrawControl do this by their case label.
        if (target != nullptr) operation(static_cast<ControlType&>(*target));
    });
}

// The same as Later for a whole window: the serial is looked up when the queue runs, and a window
// that has gone by then is skipped.
template <typename Operation>
void LaterOnWindow(const WidgetWindow& window, Operation operation) {
    const std::uint64_t serial = window.Serial();
    GetToolkit().QueueInput([serial, operation] {
        if (WidgetWindow* const found = GetToolkit().FindWindow(serial)) operation(*found);
    });
}

// ImGui reads a zero button size as "fit the content" and refuses an invisible button without
// extent, so both sides are kept at 1 or more. Bounds of 0 by 20 give 1 by 20.
ImVec2 SizeOf(const Control& control) {
    return ImVec2(static_cast<float>(std::max(control.Bounds().width, 1)),
                  static_cast<float>(std::max(control.Bounds().height, 1)));
}

// IM_COL32 takes red, green, blue, alpha in that order, while alpha is the top byte here.
// 0xFF336699 gives red 0x33, green 0x66, blue 0x99 and alpha 0xFF; a colour with a zero top byte
// would be drawn fully transparent.
ImU32 FromArgb(const std::uint32_t argb) {
    return IM_COL32(argb >> 16 & 0xFFu, argb >> 8 & 0xFFu, argb & 0xFFu, argb >> 24 & 0xFFu);
}

// ImGui calls this for each character typed into an edit. A return of 0 keeps the character and 1
// drops it.
int FilterCharacter(ImGuiInputTextCallbackData* data) {
    // The user data is the edit that DrawControl hands to InputText along with this callback.
    const auto* const edit = static_cast<const WidgetEdit*>(data->UserData);
    const ImWchar character = data->EventChar;
    // A character outside ASCII does not fit the char that Accepts takes, so it is settled here:
    // an edit with any filter refuses it, one without a filter lets it in.
    if (character >= 0x80) return edit->CharFilter() != 0 ? 1 : 0;
    return edit->Accepts(static_cast<char>(character)) ? 0 : 1;
}

// The label ImGui shows: the text, unique within the control's id scope.
std::string Label(const std::string& text, const char* id = "##c") {
    // ImGui hides what follows "##" but hashes the whole string, so "OK" shows as OK with the id
    // "OK##c". A control without text still gets a usable id this way.
    return text + id;
}

}  // namespace

// Gives null both for a missing image and when no texture lookup is set. Callers then fall back to
// a text button, a filled rectangle or no picture.
void* ImGuiDrawing::Texture(const std::shared_ptr<const ToolkitImage>& image) const {
    return image && textures_ ? textures_(image) : nullptr;
}

// Runs while ImGui's draw lists are rendered, after DrawWindows has returned. The command carries
// a raw pointer to a SceneCall that sceneCalls_ owns.
void ImGuiDrawing::RunSceneCall(const ImDrawList*, const ImDrawCmd* const command) {
    const auto* const call = static_cast<const SceneCall*>(command->UserCallbackData);
    if (call == nullptr || !call->drawing) return;
    const ScenePictureArea& area = call->area;
    // The scene draws through the device, which sets its own matrices and states: everything the
    // window's drawing uses is kept and given back after.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    // Vertex array and pixel store settings are client state, which glPushAttrib does not cover.
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    // The attribute stack does not hold the matrices themselves, so each of the three stacks is
    // pushed separately.
    for (const GLenum mode : {GL_PROJECTION, GL_MODELVIEW, GL_TEXTURE}) {
        glMatrixMode(mode);
        glPushMatrix();
    }
    glEnable(GL_SCISSOR_TEST);
    // OpenGL counts y from the bottom of the window and the area counts it from the top. With a
    // window height of 600, y 100 and height 200 the scissor starts at 600 - 300 = 300.
    glScissor(area.x, area.windowHeight - (area.y + area.height), area.width, area.height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // glClear obeys the scissor box and the depth mask. Both are therefore set first: the scissor
    // keeps the clear inside the picture, and a depth mask left off would make it do nothing.
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    call->drawing(area);
    // The scene must leave each matrix stack as deep as it found it, or these pops bring back the
    // wrong matrices.
    for (const GLenum mode : {GL_TEXTURE, GL_MODELVIEW, GL_PROJECTION}) {
        glMatrixMode(mode);
        glPopMatrix();
    }
    glPopClientAttrib();
    // Popped after the loop, since the loop leaves GL_PROJECTION as the matrix mode and the saved
    // attributes include the mode that was current before.
    glPopAttrib();
}

void ImGuiDrawing::DrawWindows(Toolkit& toolkit) {
    // drawn_ counts the controls of each kind for this frame; DrawControl adds to it.
    drawn_.fill(0);
    // The last frame's draw lists have been rendered.
    sceneCalls_.clear();
    // A copy: nothing runs while drawing, but the list must not be walked while it could change.
    const std::vector<WidgetWindow*> windows = toolkit.Windows();
    WidgetWindow* const active = toolkit.ActiveWindow();
    // Zero stands for no active window.
    const std::uint64_t front = active != nullptr ? active->Serial() : 0;
    // Focus is handed to ImGui only in the frame where the active window changes. Asking for it
    // every frame would take the focus back from a window the user has just clicked, before the
    // queued activation has run.
    const bool frontChanged = front != front_;
    front_ = front;
    hovered_ = 0;
    for (WidgetWindow* const window : windows) {
        if (!window->IsShown()) {
            // Dropping the state makes a window that is shown again start afresh: it is placed at
            // the toolkit's position and its focus counts as newly gained.
            windows_.erase(window->Serial());
            continue;
        }
        DrawWindow(*window, frontChanged && window->Serial() == front);
    }
    // Reported after the loop because DrawWindow sets hovered_ as it goes; 0 means the cursor is
    // over none of the windows.
    toolkit.SetWindowUnderCursor(hovered_);
    // Forget windows that went away.
    for (auto it = windows_.begin(); it != windows_.end();) {
        // erase returns the following entry, so the walk goes on without touching the removed one.
        it = toolkit.FindWindow(it->first) == nullptr ? windows_.erase(it) : std::next(it);
    }
}

// Draws one window and reconciles its position and focus with ImGui. The front argument is true
// only in the frame where the toolkit itself moves the focus to this window.
void ImGuiDrawing::DrawWindow(WidgetWindow& window, const bool front) {
    // The first draw of a window creates its state here with default values.
    WindowState& state = windows_[window.Serial()];
    const ImGuiStyle& style = ImGui::GetStyle();
    // The position is pushed to ImGui only if the toolkit's differs from the one seen after the
    // last draw, which leaves the user free to drag. A drag from x 100 to 120 stores 120 and
    // queues SetPosition; once that has run both are 120 and nothing is pushed. Were it not run
    // before the next frame, the window would jump back to 100.
    if (!state.placed || state.syncedX != window.X() || state.syncedY != window.Y()) {
        ImGui::SetNextWindowPos(ImVec2(static_cast<float>(window.X()), static_cast<float>(window.Y())));
    }
    const bool hasMenu = window.Menu() != nullptr;
    // ImGui's window size includes its bars while the toolkit gives the client area, so one frame
    // height is added for the title bar and another for a menu bar. At a frame height of 19 that
    // is 19 or 38.
    const float barHeight = ImGui::GetFrameHeight() * (hasMenu ? 2.0f : 1.0f);
    ImGui::SetNextWindowSize(ImVec2(static_cast<float>(window.ClientWidth()) + 2.0f * style.WindowBorderSize,
                                    static_cast<float>(window.ClientHeight()) + barHeight));
    if (front) ImGui::SetNextWindowFocus();
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                             ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
                             ImGuiWindowFlags_NoScrollWithMouse;
    if (hasMenu) flags |= ImGuiWindowFlags_MenuBar;
    // A see-through window has no background, cannot be dragged and keeps its place in the
    // stacking order when it is clicked.
    if ((window.Style() & kWindowStyleSeeThrough) != 0)
        flags |=
            ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoBringToFrontOnFocus;
    // ImGui sets this to false when the close box is clicked. Passing null instead leaves the box
    // out, which is done for windows without the dialog style.
    bool open = true;
    const bool closeBox = (window.Style() & kWindowStyleDialog) != 0;
    // ImGui hashes only the part from "###" on, so a window keeps its identity when its title
    // changes, and two windows with the same title stay apart.
    const std::string title = window.Title() + "###w" + std::to_string(window.Serial());
    // Without padding the content starts at the client area's corner, where control bounds are
    // measured from. Begin has read the value by the time it is popped, so menus and tooltips keep
    // the normal padding.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    const bool visible = ImGui::Begin(title.c_str(), closeBox ? &open : nullptr, flags);
    ImGui::PopStyleVar();
    // Read after Begin, which has applied both a position set above and any drag by the user.
    const ImVec2 position = ImGui::GetWindowPos();
    state.placed = true;
    state.syncedX = static_cast<int>(position.x);
    state.syncedY = static_cast<int>(position.y);
    if (state.syncedX != window.X() || state.syncedY != window.Y()) {
        const int x = state.syncedX;
        const int y = state.syncedY;
        LaterOnWindow(window, [x, y](WidgetWindow& w) { w.SetPosition(x, y); });
    }
    // The second flag keeps the window counted as hovered while a mouse button is held on one of
    // its items, for example during a slider drag.
    if (ImGui::IsWindowHovered(ImGuiHoveredFlags_RootAndChildWindows |
                               ImGuiHoveredFlags_AllowWhenBlockedByActiveItem)) {
        hovered_ = window.Serial();
    }
    const bool focused = ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows);
    const bool focusedBefore = state.focused;
    // Only newly gained focus is reported, and not when the toolkit asked for it this frame, since
    // it already knows.
    if (focused && !state.focused && !front) {
        LaterOnWindow(window, [](WidgetWindow& w) { w.UserActivate(); });
    }
    state.focused = focused;
    // The close box only queues the request. The window is still drawn in full this frame, and
    // UserClose acts when the queue runs.
    if (!open) LaterOnWindow(window, [](WidgetWindow& w) { w.UserClose(); });
    if (visible) {
        if (hasMenu && ImGui::BeginMenuBar()) {
            DrawMenuItems(*window.Menu(), [&window](const std::int32_t command) {
                LaterOnWindow(window, [command](WidgetWindow& w) {
                    // The menu is fetched again from the window when the queue runs, as an earlier
                    // operation may have taken it away.
                    if (w.Menu() != nullptr) w.Menu()->UserChoose(command);
                });
            });
            ImGui::EndMenuBar();
        }
        // The cursor now stands below the title and menu bars. This point is the origin that
        // DrawControl adds to each child's bounds, so it must be stored before the children are
        // drawn.
        const ImVec2 start = ImGui::GetCursorScreenPos();
        originX_ = start.x;
        originY_ = start.y;
        // Drawing follows the order of the child list, so what a later child paints lies over an
        // earlier one where they overlap.
        for (const auto& child : window.Children()) {
            if (child->IsVisible()) DrawControl(*child);
        }
        // A window that only now took the focus leaves the key that opened it (Return opening a
        // dialog) to the window it was meant for.
        if (focused && focusedBefore && !ImGui::GetIO().WantTextInput) {
            // The window gets Enter and Escape only while no text field is taking input. Enter is
            // tested first, so a frame with both keys reports just Enter.
            if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter))) {
                LaterOnWindow(window, [](WidgetWindow& w) { w.UserPressEnter(); });
            } else if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape))) {
                LaterOnWindow(window, [](WidgetWindow& w) { w.UserPressEscape(); });
            }
        }
    }
    // ImGui wants End after every Begin, even when Begin reports a collapsed or clipped window.
    // The menu bar differs: its end call belongs only to a begin that returned true.
    ImGui::End();
}

// Draws menu items at any depth by recursion. The same choose callback is passed down, so the
// caller gets the command of the chosen item whatever submenu it came from, and decides how to
// queue it.
void ImGuiDrawing::DrawMenuItems(const WidgetMenu& menu, const std::function<void(std::int32_t)>& choose) {
    for (const WidgetMenu::Item& item : menu.Items()) {
        if (item.submenu) {
            if (ImGui::BeginMenu(item.text.c_str())) {
                DrawMenuItems(*item.submenu, choose);
                ImGui::EndMenu();
            }
        } else if (item.text.empty()) {
            // An item with neither submenu nor text is a separator. The submenu test comes first,
            // so an item that has one is never taken for a separator.
            ImGui::Separator();
        } else if (ImGui::MenuItem(item.text.c_str(), item.shortcut.empty() ? nullptr : item.shortcut.c_str(),
                                   item.checked, item.enabled)) {
            choose(item.command);
        }
    }
}

// Has to be called right after the control's widgets and inside its id scope: the click test looks
// at the last ImGui item, and the popup name "context" is shared by all controls.
void ImGuiDrawing::DrawContextMenu(Control& control) {
    WidgetMenu* const menu = control.ContextMenu();
    if (menu == nullptr) return;
    // The popup opens in this frame, while the control hears of the click only when the queue
    // runs.
    if (ImGui::IsItemClicked(ImGuiMouseButton_Right)) {
        Later<Control>(control, [](Control& c) { c.UserContextClick(); });
        ImGui::OpenPopup("context");
    }
    // Tried on every frame, because an open popup stays on screen only as long as it is submitted
    // again.
    if (ImGui::BeginPopup("context")) {
        // Chosen through the control, found again: the menu goes with it.
        DrawMenuItems(*menu, [&control](const std::int32_t command) {
            Later<Control>(control, [command](Control& c) {
                if (c.ContextMenu() != nullptr) c.ContextMenu()->UserChoose(command);
            });
        });
        ImGui::EndPopup();
    }
}

// Draws one control and queues what the user did to it. Widgets that edit a value get a local
// copy; the control changes only through the queued call, and the next frame shows what it made of
// it.
void ImGuiDrawing::DrawControl(Control& control) {
    ++drawn_[static_cast<std::size_t>(control.Kind())];
    const ControlRect& bounds = control.Bounds();
    // Bounds are relative to the client area and ImGui wants screen coordinates. With the origin
    // at (10, 40), bounds at (5, 8) land on (15, 48).
    const ImVec2 topLeft(originX_ + static_cast<float>(bounds.x), originY_ + static_cast<float>(bounds.y));
    const ImVec2 size = SizeOf(control);
    ImGui::SetCursorScreenPos(topLeft);
    // The serial scopes the fixed names used below, such as "##edit" or "##list", so that two
    // controls of one kind do not share ImGui state.
    ImGui::PushID(static_cast<int>(control.Serial()));
    // Opened for every control, enabled or not, so that the matching EndDisabled at the end needs
    // no condition.
    ImGui::BeginDisabled(!control.IsEnabled());
    ImDrawList* const drawList = ImGui::GetWindowDrawList();
    switch (control.Kind()) {
        case ControlKind::kButton:
            if (ImGui::Button(Label(control.Text()).c_str(), size))
                Later<Control>(control, [](Control& c) { c.UserClick(); });
            break;
        case ControlKind::kStatic: {
            const auto& label = static_cast<const WidgetStatic&>(control);
            const float textWidth = ImGui::CalcTextSize(label.Text().c_str()).x;
            float x = topLeft.x;
            // In a box 100 wide, text 60 wide moves right by 20 for alignment 1 and by 40 for
            // alignment 2. Text wider than the box would give a negative shift, so it is held at 0
            // and starts at the left edge.
            if (label.Alignment() == 1) x += std::max(0.0f, (size.x - textWidth) / 2.0f);
            if (label.Alignment() == 2) x += std::max(0.0f, size.x - textWidth);
            // Text that is too long is cut at the control's edges instead of running over its
            // neighbours. The last argument keeps the surrounding clip in force as well.
            ImGui::PushClipRect(topLeft, ImVec2(topLeft.x + size.x, topLeft.y + size.y), true);
            ImGui::SetCursorScreenPos(ImVec2(x, topLeft.y));
            // A text colour of 0 means the theme's colour. The pop below repeats this test so that
            // the style stack stays balanced.
            if (label.TextColor() != 0) ImGui::PushStyleColor(ImGuiCol_Text, FromArgb(label.TextColor()));
            if (label.Option() == 0) {
                ImGui::TextUnformatted(label.Text().c_str());
            } else {
                // ImGui expects the wrap position relative to its window, so the window's left
                // edge is taken off the screen coordinate.
                ImGui::PushTextWrapPos(topLeft.x + size.x - ImGui::GetWindowPos().x);
                ImGui::TextUnformatted(label.Text().c_str());
                ImGui::PopTextWrapPos();
            }
            if (label.TextColor() != 0) ImGui::PopStyleColor();
            ImGui::PopClipRect();
            break;
        }
        case ControlKind::kEdit: {
            auto& edit = static_cast<WidgetEdit&>(control);
            // One byte is added for the terminator: a limit of 10 gives 11 bytes. Without a limit
            // 1024 bytes hold up to 1023 characters.
            std::vector<char> buffer(edit.TextLimit() > 0 ? edit.TextLimit() + 1 : kUnlimitedEditBuffer,
                                     '\0');
            // At most one byte less than the buffer is copied, which leaves the final zero in
            // place as terminator.
            std::copy_n(edit.Text().begin(), std::min(edit.Text().size(), buffer.size() - 1), buffer.begin());
            ImGui::SetNextItemWidth(size.x);
            // Style bit 0x4 makes a multi-line edit, bit 0x40000 a read-only one.
            const bool multiLine = (control.Style() & kEditStyleMultiLine) != 0;
            const ImGuiInputTextFlags readOnly =
                (control.Style() & kEditStyleReadOnly) != 0 ? ImGuiInputTextFlags_ReadOnly : 0;
            // The buffer is filled anew from the control each frame. This does not undo typing,
            // since ImGui works on its own copy while the field is active and writes the result
            // back here.
            const bool changed =
                multiLine ? ImGui::InputTextMultiline("##edit", buffer.data(), buffer.size(), size,
                                                      ImGuiInputTextFlags_CallbackCharFilter | readOnly,
                                                      &FilterCharacter, &edit)
                          : ImGui::InputText("##edit", buffer.data(), buffer.size(),
                                             ImGuiInputTextFlags_CallbackCharFilter | readOnly,
                                             &FilterCharacter, &edit);
            if (ImGui::IsItemActivated()) Later<Control>(control, [](Control& c) { c.SetFocus(); });
            if (changed) {
                // The queued call outlives the buffer, so it carries a copy of the text.
                const std::string text(buffer.data());
                Later<WidgetEdit>(control, [text](WidgetEdit& e) { e.UserSetText(text); });
            }
            if (ImGui::IsItemDeactivated()) {
                Later<Control>(control, [](Control& c) {
                    // The focus goes back to the window only if this edit still has it. When the
                    // user went straight to another edit that has taken the focus by then, it is
                    // left there.
                    if (c.HasFocus()) c.Window().SetFocus();
                });
            }
            break;
        }
        case ControlKind::kComboBox: {
            const auto& list = static_cast<const ItemListControl&>(control);
            ImGui::SetNextItemWidth(size.x);
            if (ImGui::BeginCombo("##combo", list.ItemText(list.GetValue()).c_str())) {
                for (int i = 0; i < list.Count(); ++i) {
                    // The index scopes each entry, so entries with the same text remain distinct
                    // to ImGui.
                    ImGui::PushID(i);
                    if (ImGui::Selectable(list.ItemText(i).c_str(), i == list.GetValue())) {
                        Later<ItemListControl>(control, [i](ItemListControl& l) { l.UserSelect(i); });
                    }
                    ImGui::PopID();
                }
                ImGui::EndCombo();
            }
            break;
        }
        case ControlKind::kTabControl: {
            const auto& tabs = static_cast<const ItemListControl&>(control);
            // Remembers which tab was last shown, starting at -1 so that the first draw normally
            // has to force the control's own tab.
            int& shown = shownTabs_.try_emplace(control.Serial(), -1).first->second;
            // A difference means the control's value and the shown tab have parted, and the
            // control wins. If the user clicks tab 2 while the value is 0, shown becomes 2 and
            // UserSelect(2) is queued; should the control stay at 0, the next frame forces tab 0
            // again.
            const bool force = shown != tabs.GetValue();
            ImGui::PushClipRect(topLeft, ImVec2(topLeft.x + size.x, topLeft.y + size.y), true);
            if (ImGui::BeginTabBar("##tabs")) {
                for (int i = 0; i < tabs.Count(); ++i) {
                    ImGui::PushID(i);
                    const ImGuiTabItemFlags tabFlags =
                        force && i == tabs.GetValue() ? ImGuiTabItemFlags_SetSelected : 0;
                    if (ImGui::BeginTabItem(tabs.ItemText(i).c_str(), nullptr, tabFlags)) {
                        // ImGui may still show the old tab in the frame that asks for another. A
                        // forced frame is therefore not taken as the user's choice, or the old tab
                        // would be selected again.
                        if (!force && i != tabs.GetValue()) {
                            Later<ItemListControl>(control, [i](ItemListControl& l) { l.UserSelect(i); });
                        }
                        shown = force ? tabs.GetValue() : i;
                        ImGui::EndTabItem();
                    }
                    ImGui::PopID();
                }
                ImGui::EndTabBar();
            }
            ImGui::PopClipRect();
            // The page frame starts one frame height down, below the row of tabs.
            drawList->AddRect(ImVec2(topLeft.x, topLeft.y + ImGui::GetFrameHeight()),
                              ImVec2(topLeft.x + size.x, topLeft.y + size.y),
                              ImGui::GetColorU32(ImGuiCol_Border));
            break;
        }
        case ControlKind::kProgressBar: {
            const auto& bar = static_cast<const RangeControl&>(control);
            // Both ends are converted before subtracting, so a wide range cannot overflow an
            // integer. From 10 to 60 a value of 35 gives 25 / 50 = 0.5; an empty or reversed range
            // gives 0 instead of a division by zero.
            const float span = static_cast<float>(bar.Maximum()) - static_cast<float>(bar.Minimum());
            const float fraction =
                span > 0.0f ? (static_cast<float>(bar.GetValue()) - bar.Minimum()) / span : 0.0f;
            ImGui::ProgressBar(fraction, size);
            break;
        }
        case ControlKind::kSpin: {
            // The two arrows share the height: a spin 30 high gets two of 15, the second starting
            // 15 below the top.
            const ImVec2 half(size.x, std::max(1.0f, size.y / 2.0f));
            if (ImGui::ArrowButtonEx("##up", ImGuiDir_Up, half)) {
                Later<WidgetSpin>(control, [](WidgetSpin& s) { s.UserStep(1); });
            }
            ImGui::SetCursorScreenPos(ImVec2(topLeft.x, topLeft.y + half.y));
            if (ImGui::ArrowButtonEx("##down", ImGuiDir_Down, half)) {
                Later<WidgetSpin>(control, [](WidgetSpin& s) { s.UserStep(-1); });
            }
            break;
        }
        case ControlKind::kCheckBox: {
            // ImGui flips only this local copy. The control settles its next value in UserClick,
            // which matters for one with a third, undetermined state.
            bool checked = control.GetValue() == kChecked;
            const bool mixed = control.GetValue() == kUndetermined;
            // Shows the mark for an undetermined value. The pop below depends on the same flag,
            // which does not change in between.
            if (mixed) ImGui::PushItemFlag(ImGuiItemFlags_MixedValue, true);
            if (ImGui::Checkbox(Label(control.Text()).c_str(), &checked)) {
                Later<Control>(control, [](Control& c) { c.UserClick(); });
            }
            if (mixed) ImGui::PopItemFlag();
            break;
        }
        case ControlKind::kRadioButton:
            if (ImGui::RadioButton(Label(control.Text()).c_str(), control.GetValue() != 0)) {
                Later<Control>(control, [](Control& c) { c.UserClick(); });
            }
            break;
        case ControlKind::kListBox: {
            const auto& list = static_cast<const ItemListControl&>(control);
            if (ImGui::BeginListBox("##list", size)) {
                for (int i = 0; i < list.Count(); ++i) {
                    ImGui::PushID(i);
                    if (ImGui::Selectable(list.ItemText(i).c_str(), list.IsRowSelected(i),
                                          ImGuiSelectableFlags_AllowDoubleClick)) {
                        // The first click of a pair has already been sent as a selection or
                        // toggle; the second activates the row. This is tested before Ctrl, so a
                        // double click with Ctrl held activates too.
                        if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) {
                            Later<ItemListControl>(control, [i](ItemListControl& l) { l.UserActivate(i); });
                        } else if (ImGui::GetIO().KeyCtrl) {
                            Later<ItemListControl>(control, [i](ItemListControl& l) { l.UserToggleRow(i); });
                        } else {
                            Later<ItemListControl>(control, [i](ItemListControl& l) { l.UserSelect(i); });
                        }
                    }
                    ImGui::PopID();
                }
                ImGui::EndListBox();
            }
            break;
        }
        case ControlKind::kListView: {
            auto& view = static_cast<WidgetListView&>(control);
            // An ImGui table needs at least one column, so a view without any is still drawn with
            // one.
            const int columns = std::max<int>(1, static_cast<int>(view.Columns().size()));
            const int scrollTo = view.TakeScrollTarget();
            if (ImGui::BeginTable("##view", columns,
                                  ImGuiTableFlags_Borders | ImGuiTableFlags_ScrollY | ImGuiTableFlags_RowBg,
                                  size)) {
                // Keeps the header row in view while the rows scroll. It has to be set before the
                // first row is submitted.
                ImGui::TableSetupScrollFreeze(0, 1);
                for (const WidgetListView::Column& column : view.Columns()) {
                    ImGui::TableSetupColumn(column.title.c_str(), ImGuiTableColumnFlags_WidthFixed,
                                            static_cast<float>(column.width));
                }
                // The headers are drawn one by one so that a click on one reaches the owner.
                ImGui::TableNextRow(ImGuiTableRowFlags_Headers);
                // Counts the view's real columns and not the adjusted number above, which may be 1
                // when there is no title to read.
                for (int column = 0; column < static_cast<int>(view.Columns().size()); ++column) {
                    ImGui::TableSetColumnIndex(column);
                    ImGui::TableHeader(view.Columns()[static_cast<std::size_t>(column)].title.c_str());
                    if (ImGui::IsItemClicked(ImGuiMouseButton_Left))
                        Later<WidgetListView>(control,
                                              [column](WidgetListView& v) { v.UserClickColumn(column); });
                }
                // A scrolling table is a child window of its own, so this asks whether this very
                // list has the focus and not just the window around it.
                if (ImGui::IsWindowFocused() && ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Delete)))
                    Later<WidgetListView>(control, [](WidgetListView& v) { v.UserPressKey(kKeyDelete); });
                for (int row = 0; row < view.RowCount(); ++row) {
                    ImGui::TableNextRow();
                    ImGui::PushID(row);
                    const std::uint32_t rowColor = view.RowColor(row);
                    if (rowColor != 0) ImGui::PushStyleColor(ImGuiCol_Text, FromArgb(rowColor));
                    for (int column = 0; column < columns; ++column) {
                        ImGui::TableSetColumnIndex(column);
                        // Only the first cell is a selectable, and it spans all columns, so a
                        // click anywhere along the row selects it. The other cells are plain text.
                        if (column > 0) {
                            ImGui::TextUnformatted(view.Cell(row, column).c_str());
                            continue;
                        }
                        if (ImGui::Selectable(Label(view.Cell(row, 0)).c_str(), row == view.SelectedRow(),
                                              ImGuiSelectableFlags_SpanAllColumns |
                                                  ImGuiSelectableFlags_AllowDoubleClick)) {
                            if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) {
                                Later<WidgetListView>(control,
                                                      [row](WidgetListView& v) { v.UserActivate(row); });
                            } else {
                                Later<WidgetListView>(control,
                                                      [row](WidgetListView& v) { v.UserSelect(row); });
                            }
                        }
                        // Reached once per row, since the other columns have already continued the
                        // loop.
                        if (row == scrollTo) ImGui::SetScrollHereY();
                    }
                    if (rowColor != 0) ImGui::PopStyleColor();
                    ImGui::PopID();
                }
                ImGui::EndTable();
            }
            break;
        }
        case ControlKind::kTreeView: {
            auto& tree = static_cast<WidgetTreeView&>(control);
            if (ImGui::BeginChild("##tree", size, true)) {
                int row = 0;
                // kNoNode as parent starts at the top-level nodes.
                DrawTreeNodes(tree, kNoNode, row);
            }
            // Called whatever BeginChild returned, as ImGui requires for child windows.
            ImGui::EndChild();
            break;
        }
        case ControlKind::kSlider: {
            const auto& slider = static_cast<const RangeControl&>(control);
            int position = slider.GetValue();
            ImGui::SetNextItemWidth(size.x);
            if (ImGui::SliderInt("##slider", &position, slider.Minimum(), slider.Maximum())) {
                Later<RangeControl>(control, [position](RangeControl& r) { r.UserMoveTo(position); });
            }
            break;
        }
        case ControlKind::kBitmapButton:
        case ControlKind::kImageButton: {
            const auto& button = static_cast<const WidgetBitmapButton&>(control);
            // Only an image button shows a nonzero value as held down; a bitmap button looks the
            // same for any value.
            const bool pressed = control.Kind() == ControlKind::kImageButton && control.GetValue() != 0;
            if (pressed) ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetColorU32(ImGuiCol_ButtonActive));
            bool clicked = false;
            if (void* const texture = Texture(button.Image())) {
                ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(2.0f, 2.0f));
                // ImGui adds the padding around the image, so 2 on each side is taken off first: a
                // control 24 wide gets an image of 20 and again fills 24.
                clicked = ImGui::ImageButton(
                    texture, ImVec2(std::max(1.0f, size.x - 4.0f), std::max(1.0f, size.y - 4.0f)));
                ImGui::PopStyleVar();
            } else {
                clicked = ImGui::Button(Label(control.Text()).c_str(), size);
            }
            if (pressed) ImGui::PopStyleColor();
            if (clicked) Later<Control>(control, [](Control& c) { c.UserClick(); });
            break;
        }
        case ControlKind::kLink: {
            const auto& link = static_cast<const WidgetLink&>(control);
            const ImVec2 at = ImGui::GetCursorScreenPos();
            const ImVec2 extent = ImGui::CalcTextSize(control.Text().c_str());
            // The text's rectangle is measured by hand because the colour must be known before the
            // text is submitted, when there is no item to ask yet.
            const bool hovered = link.SecondColour() != 0 &&
                                 ImGui::IsMouseHoveringRect(at, ImVec2(at.x + extent.x, at.y + extent.y));
            // The second colour wins under the cursor, then the link's own colour if it is not 0,
            // then a fixed blue.
            const ImU32 colour = hovered                  ? FromArgb(link.SecondColour())
                                 : link.TextColour() != 0 ? FromArgb(link.TextColour())
                                                          : IM_COL32(90, 150, 255, 255);
            ImGui::PushStyleColor(ImGuiCol_Text, colour);
            ImGui::TextUnformatted(control.Text().c_str());
            ImGui::PopStyleColor();
            const ImVec2 end = ImGui::GetItemRectMax();
            drawList->AddLine(ImVec2(ImGui::GetItemRectMin().x, end.y), end, colour);
            // A button over the text owns the press: a press on plain text would start moving the
            // window, which keeps it in front of any window the click opens. The click comes on release.
            const ImVec2 textSize = ImGui::GetItemRectSize();
            bool clicked = false;
            // An empty link has no extent, and ImGui does not accept an invisible button of zero
            // size.
            if (textSize.x > 0.0f && textSize.y > 0.0f) {
                // The button goes back over text that has already been laid out, so the cursor is
                // saved and put back afterwards.
                const ImVec2 after = ImGui::GetCursorScreenPos();
                ImGui::SetCursorScreenPos(ImGui::GetItemRectMin());
                clicked = ImGui::InvisibleButton("##link", textSize);
                ImGui::SetCursorScreenPos(after);
            }
            if (ImGui::IsItemHovered()) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
            if (clicked) Later<Control>(control, [](Control& c) { c.UserClick(); });
            break;
        }
        case ControlKind::kToolbar: {
            const auto& toolbar = static_cast<const WidgetToolbar&>(control);
            bool first = true;
            for (const WidgetToolbar::Button& button : toolbar.Buttons()) {
                if (!first) ImGui::SameLine(0.0f, button.command == 0 ? 12.0f : 2.0f);
                first = false;
                if (button.command == 0) continue;
                // The command keeps apart buttons that have the same text or none.
                ImGui::PushID(button.command);
                ImGui::BeginDisabled(!button.enabled);
                if (button.checked)
                    ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetColorU32(ImGuiCol_ButtonActive));
                // A width of 0 lets the button fit its text, while the height follows the toolbar.
                const bool pressed = ImGui::Button(Label(button.text).c_str(), ImVec2(0.0f, size.y));
                if (button.checked) ImGui::PopStyleColor();
                ImGui::EndDisabled();
                if (!button.tip.empty() && ImGui::IsItemHovered())
                    ImGui::SetTooltip("%s", button.tip.c_str());
                // Copied because the queued call must not hold a reference to the toolbar's list
                // entry.
                const std::int32_t command = button.command;
                if (pressed)
                    Later<WidgetToolbar>(control, [command](WidgetToolbar& t) { t.UserPress(command); });
                ImGui::PopID();
            }
            break;
        }
        case ControlKind::kScrollBar: {
            const auto& bar = static_cast<const RangeControl&>(control);
            // A vertical slider has its lower bound at the bottom, so the bounds are passed in
            // reverse. For a range of 0 to 99, 0 is at the top and 99 at the bottom.
            int position = bar.GetValue();
            // The top is the first row.
            if (ImGui::VSliderInt("##bar", size, &position, bar.Maximum(), bar.Minimum(), "")) {
                Later<RangeControl>(control, [position](RangeControl& r) { r.UserMoveTo(position); });
            }
            break;
        }
        case ControlKind::kSplitter: {
            const auto& splitter = static_cast<const WidgetSplitter&>(control);
            // The invisible button holds the mouse once pressed, so the drag goes on when the
            // cursor leaves the narrow strip.
            ImGui::InvisibleButton("##split", size);
            const bool active = ImGui::IsItemActive();
            drawList->AddRectFilled(
                topLeft, ImVec2(topLeft.x + size.x, topLeft.y + size.y),
                ImGui::GetColorU32(active ? ImGuiCol_SeparatorActive : ImGuiCol_Separator));
            if (ImGui::IsItemHovered() || active) {
                ImGui::SetMouseCursor(splitter.IsVertical() ? ImGuiMouseCursor_ResizeEW
                                                            : ImGuiMouseCursor_ResizeNS);
            }
            const ImVec2 delta = ImGui::GetIO().MouseDelta;
            const float moved = splitter.IsVertical() ? delta.x : delta.y;
            if (active && moved != 0.0f) {
                // The new position builds on the control's current value, so each frame's movement
                // counts once that value has been updated: 200 moved by 5 asks for 205.
                const std::int32_t position = splitter.GetValue() + static_cast<std::int32_t>(moved);
                Later<RangeControl>(control, [position](RangeControl& r) { r.UserMoveTo(position); });
            }
            break;
        }
        case ControlKind::kPanel: {
            const auto& panel = static_cast<const WidgetPanel&>(control);
            const ImVec2 bottomRight(topLeft.x + size.x, topLeft.y + size.y);
            // A background panel is filled with the window's colour and covers what was drawn
            // there before it; any other panel is just an outline.
            if (panel.IsBackground()) {
                drawList->AddRectFilled(topLeft, bottomRight, ImGui::GetColorU32(ImGuiCol_WindowBg));
            } else {
                drawList->AddRect(topLeft, bottomRight, ImGui::GetColorU32(ImGuiCol_Border));
            }
            break;
        }
        case ControlKind::kPicture: {
            const auto& picture = static_cast<const WidgetPicture&>(control);
            if (void* const texture = Texture(picture.Image())) {
                ImGui::Image(texture, size);
            } else {
                drawList->AddRectFilled(topLeft, ImVec2(topLeft.x + size.x, topLeft.y + size.y),
                                        FromArgb(picture.Color()));
                // The rectangle above is only paint. The dummy gives ImGui an item of the same
                // size, which the tooltip and context menu tests can then find.
                ImGui::Dummy(size);
            }
            if (picture.GetSceneDrawing() && size.x >= 1.0f && size.y >= 1.0f) {
                const ImVec2 display = ImGui::GetIO().DisplaySize;
                // Each call is its own heap object, so the pointer given to the draw list stays
                // valid when sceneCalls_ grows. It is released at the start of the next
                // DrawWindows.
                auto call = std::make_unique<SceneCall>();
                call->drawing = picture.GetSceneDrawing();
                // The picture's place on screen goes along with the display size, which
                // RunSceneCall needs to turn y around for the scissor.
                call->area = {static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                              static_cast<int>(size.x),    static_cast<int>(size.y),
                              static_cast<int>(display.x), static_cast<int>(display.y)};
                // Callbacks run in draw list order: the scene comes over the picture's own fill or
                // image and under whatever is added to this list later.
                drawList->AddCallback(&ImGuiDrawing::RunSceneCall, call.get());
                // Asks the renderer to set up its own state again before it draws the commands
                // after the scene.
                drawList->AddCallback(ImDrawCallback_ResetRenderState, nullptr);
                sceneCalls_.push_back(std::move(call));
            }
            break;
        }
    }
    // The hover test here and the click test in DrawContextMenu both ask about the last item ImGui
    // was given, so what a case submits last decides where they answer.
    if (!control.Tooltip().empty() && ImGui::IsItemHovered())
        ImGui::SetTooltip("%s", control.Tooltip().c_str());
    DrawContextMenu(control);
    ImGui::EndDisabled();
    ImGui::PopID();
}

// Draws the children of one node and, for each open one, its subtree below it. Expansion,
// selection and drag state are read from the tree each frame, and changes go back to it through
// the queue.
void ImGuiDrawing::DrawTreeNodes(WidgetTreeView& tree, const std::uint32_t parent, int& row) {
    for (const TreeNode node : tree.Children(parent)) {
        ImGui::PushID(static_cast<int>(node));
        const bool leaf = tree.ChildCount(node) == 0;
        ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_OpenOnDoubleClick |
                                   ImGuiTreeNodeFlags_SpanAvailWidth;
        // A leaf pushes nothing on ImGui's tree stack, so the end of the loop calls TreePop only
        // for open nodes with children.
        if (leaf) flags |= ImGuiTreeNodeFlags_Leaf | ImGuiTreeNodeFlags_NoTreePushOnOpen;
        if (tree.IsSelected(node) || tree.DropHighlight() == node) flags |= ImGuiTreeNodeFlags_Selected;
        // The tree decides what is open. ImGui's own toggling lasts no longer than this frame
        // unless the queued UserToggle changes the tree.
        if (!leaf) ImGui::SetNextItemOpen(tree.IsExpanded(node), ImGuiCond_Always);
        const std::uint32_t color = tree.LabelColor(node);
        if (color != 0) ImGui::PushStyleColor(ImGuiCol_Text, FromArgb(color));
        const bool editing = tree.EditedNode() == node;
        void* const image = Texture(tree.NodeImage(node));
        // A node's picture stands before its label, in room the label leaves for it.
        const char* const imageRoom = image != nullptr ? "      " : "";
        // The id is fixed and the label goes in through the format, so renaming a node keeps its
        // identity and a percent sign in a name is shown as it is. A node being edited has no
        // label, since the input field covers that place.
        const bool open =
            ImGui::TreeNodeEx("##node", flags, "%s%s", imageRoom, editing ? "" : tree.NodeText(node).c_str());
        if (color != 0) ImGui::PopStyleColor();
        // Taken at once, because the drag preview and the input field below become the last item
        // in their turn.
        const ImVec2 rowMin = ImGui::GetItemRectMin();
        const ImVec2 rowMax = ImGui::GetItemRectMax();
        if (image != nullptr) {
            // The picture is at most 16 high and centred: a row of 20 gives side 16 with 2 above,
            // a row of 12 gives side 12 with none.
            const float side = std::min(16.0f, rowMax.y - rowMin.y);
            const float left = rowMin.x + ImGui::GetTreeNodeToLabelSpacing();
            const float top = rowMin.y + (rowMax.y - rowMin.y - side) / 2.0f;
            ImGui::GetWindowDrawList()->AddImage(image, ImVec2(left, top), ImVec2(left + side, top + side));
        }
        const Control& control = tree;
        // At most one of the three is sent. The toggle comes first, so a double click that opens
        // or closes a branch is not also an activation, and a click on the arrow does not select.
        if (ImGui::IsItemToggledOpen()) {
            Later<WidgetTreeView>(control, [node](WidgetTreeView& t) { t.UserToggle(node); });
        } else if (ImGui::IsItemClicked() && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) {
            Later<WidgetTreeView>(control, [node](WidgetTreeView& t) { t.UserActivate(node); });
        } else if (ImGui::IsItemClicked()) {
            // Ctrl is read now, as it may have been released when the queued call runs.
            const bool extend = ImGui::GetIO().KeyCtrl;
            Later<WidgetTreeView>(control, [node, extend](WidgetTreeView& t) { t.UserSelect(node, extend); });
        }
        if (ImGui::BeginDragDropSource()) {
            // The source block runs on every frame of a drag, but the drag should begin once. The
            // test here saves needless calls, and the one in the queued call catches a second
            // request made before the first has run.
            if (tree.DraggedNode() != node) {
                Later<WidgetTreeView>(control, [node](WidgetTreeView& t) {
                    if (t.DraggedNode() == kNoNode) t.UserBeginDrag(node);
                });
            }
            // The payload holds the node's value, and its type name must match the one the target
            // accepts.
            ImGui::SetDragDropPayload("tree node", &node, sizeof node);
            ImGui::TextUnformatted(tree.NodeText(node).c_str());
            ImGui::EndDragDropSource();
        }
        if (ImGui::BeginDragDropTarget()) {
            // The height within the row, counted from its top, tells the tree where on the node
            // the cursor is.
            const int y = static_cast<int>(ImGui::GetMousePos().y - rowMin.y);
            // ImGui hands over the payload only when the mouse is released. Until then the other
            // branch reports the hovering node on each frame.
            if (ImGui::AcceptDragDropPayload("tree node")) {
                Later<WidgetTreeView>(control, [node, y](WidgetTreeView& t) { t.UserDrop(node, y); });
            } else {
                Later<WidgetTreeView>(control, [node, y](WidgetTreeView& t) { t.UserDragOver(node, y); });
            }
            ImGui::EndDragDropTarget();
        }
        if (tree.InsertMark() == node) {
            // The mark is a line along the row's lower edge for a place after the node, and along
            // its upper edge for one before it.
            const float y = tree.InsertMarkAfter() ? rowMax.y : rowMin.y;
            ImGui::GetWindowDrawList()->AddLine(ImVec2(rowMin.x, y), ImVec2(rowMax.x, y),
                                                ImGui::GetColorU32(ImGuiCol_DragDropTarget), 2.0f);
        }
        if (editing) {
            // Keyed by the tree, so each tree has one label edit at a time. The node's text goes
            // in only when the entry is new; on later frames the text typed so far is found again.
            std::string& text = labelEdits_.try_emplace(tree.Serial(), tree.NodeText(node)).first->second;
            char buffer[260] = {};
            // copy writes no terminator. The zeroed buffer and the limit of 259 characters leave
            // one at the end.
            text.copy(buffer, sizeof buffer - 1);
            ImGui::SetCursorScreenPos(ImVec2(rowMin.x + ImGui::GetTreeNodeToLabelSpacing(), rowMin.y));
            ImGui::SetNextItemWidth(
                std::max(40.0f, rowMax.x - rowMin.x - ImGui::GetTreeNodeToLabelSpacing()));
            // Puts the cursor into the field without a click, and asks again as long as no other
            // item is active.
            if (ImGui::IsWindowAppearing() || !ImGui::IsAnyItemActive()) ImGui::SetKeyboardFocusHere();
            // With this flag the call returns true only on Enter. Text typed without it is
            // therefore kept in the other branch for the next frame.
            if (ImGui::InputText("##label", buffer, sizeof buffer, ImGuiInputTextFlags_EnterReturnsTrue)) {
                const std::string edited = buffer;
                Later<WidgetTreeView>(control,
                                      [edited](WidgetTreeView& t) { t.UserEndLabelEdit(edited, true); });
                // The reference named text is dead from here on, which is why the edited text was
                // copied beforehand.
                labelEdits_.erase(tree.Serial());
            } else {
                text = buffer;
                // Leaving the field without Enter, by Escape or a click elsewhere, ends the edit
                // with false and an empty text.
                if (ImGui::IsItemDeactivated()) {
                    Later<WidgetTreeView>(control, [](WidgetTreeView& t) { t.UserEndLabelEdit("", false); });
                    labelEdits_.erase(tree.Serial());
                }
            }
        }
        ++row;
        // Only an open node with children has pushed a level, so TreePop belongs in here. It comes
        // before PopID because both take from the same id stack.
        if (open && !leaf) {
            DrawTreeNodes(tree, node, row);
            ImGui::TreePop();
        }
        ImGui::PopID();
    }
}

}  // namespace tessera::platform::toolkit
