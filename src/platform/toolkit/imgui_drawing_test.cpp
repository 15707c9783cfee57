/*
 * Drives ImGuiDrawing with simulated mouse and character input and checks what arrives at the
 * controls and at the window's event handler. A test creates controls on the fixture's window,
 * calls Settle to draw them and find the client area, then sends input through whole frames.
 * Settle has to come before Click, because click coordinates are added to the origin it stores.
 * The handler's record of events is shared by the steps of a test and is not cleared between them.
 */
#include "platform/toolkit/imgui_drawing.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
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

// ImGui without a renderer: frames are built from the mouse and keys the test sets, and the
// input they queue is carried out after each frame, as the toolkit's loop does.
class ImGuiDrawingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        context_ = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(800, 600);
        io.DeltaTime = 1.0f / 60.0f;
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        // No renderer asks for the font atlas here, so this call builds it; ImGui::NewFrame would
        // assert on an unbuilt atlas. The returned pixels are not used.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        window_ = std::make_unique<WidgetWindow>(nullptr, kWindowStyleDialog);
        window_->SetPosition(50, 40);
        window_->Resize(400, 300, 1);
        window_->SetEventHandler([this](const WidgetEvent& event) {
            events_.push_back(event);
            return 1;
        });
        window_->Show(true);
    }
    // The window goes before the toolkit is reset, and the ImGui context goes last.
    void TearDown() override {
        window_.reset();
        ResetToolkit();
        ImGui::DestroyContext(context_);
    }
    // Input is set before NewFrame, which derives presses and releases by comparing the button
    // with the previous frame. RunQueuedInput comes after Render, so handlers change controls
    // between frames and not while they are being drawn.
    void Frame(const ImVec2 mouse, const bool down) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = mouse;
        io.MouseDown[0] = down;
        ImGui::NewFrame();
        drawing_.DrawWindows(GetToolkit());
        ImGui::Render();
        GetToolkit().RunQueuedInput();
    }
    // A click at a point of the window's client area.
    void Click(const int x, const int y) {
        // Three frames make one click: the pointer arrives, the button goes down, the button comes
        // up. ImGui's ordinary buttons fire on release, so the last frame is needed.
        const ImVec2 at(origin_.x + static_cast<float>(x), origin_.y + static_cast<float>(y));
        Frame(at, false);
        Frame(at, true);
        Frame(at, false);
    }
    // The pointer stays off the display, so nothing is hovered or clicked. GetFrameHeight needs
    // the font that NewFrame makes current, hence the frame before it. With ImGui's default 13
    // pixel font and 3 pixel padding the title bar is 19 high, which puts the origin at (50, 59).
    void Settle() {
        Frame(ImVec2(-100, -100), false);
        // The client area begins under the title bar.
        origin_ = ImVec2(50.0f, 40.0f + ImGui::GetFrameHeight());
        Frame(ImVec2(-100, -100), false);
    }

    ImGuiContext* context_ = nullptr;
    std::unique_ptr<WidgetWindow> window_;
    std::vector<WidgetEvent> events_;
    ImGuiDrawing drawing_;
    ImVec2 origin_;
};

TEST_F(ImGuiDrawingTest, AClickOnADrawnButtonReachesTheWindowsHandler) {
    auto* button = window_->Create<WidgetButton>(10, 0u);
    button->SetText("OK");
    button->SetPosition(200, 240);
    button->SetSize(80, 24);
    Settle();
    EXPECT_TRUE(events_.empty());
    EXPECT_FALSE(GetToolkit().IsActiveWindowUnderCursor());
    // The centre of the button: 200 + 80 / 2 and 240 + 24 / 2.
    Click(240, 252);
    EXPECT_EQ(events_, (std::vector<WidgetEvent>{{10, kEventClick, 0}}));
    EXPECT_TRUE(GetToolkit().IsActiveWindowUnderCursor());
    button->SetEnabled(false);
    Click(240, 252);
    // The count stays at the one event from the first click, so the disabled button reported
    // nothing.
    EXPECT_EQ(events_.size(), 1u);
}

TEST_F(ImGuiDrawingTest, TypingIntoADrawnEditKeepsTheFilterAndLeavingItCommits) {
    auto* edit = window_->Create<WidgetEdit>(12, 0u);
    edit->SetPosition(20, 20);
    edit->SetSize(120, 20);
    edit->EnableCharFilter(true);
    edit->SetCharFilter(kCharDigits);
    Settle();
    Click(60, 30);
    EXPECT_TRUE(edit->HasFocus());
    // One character per frame, with the pointer resting on the edit and no button down, so focus
    // stays. The digit filter drops the x.
    for (const char character : {'4', 'x', '2'}) {
        ImGui::GetIO().AddInputCharacter(static_cast<unsigned>(character));
        Frame(ImVec2(origin_.x + 60, origin_.y + 30), false);
    }
    EXPECT_EQ(edit->Text(), "42");
    Click(300, 200);  // elsewhere in the window
    EXPECT_FALSE(edit->HasFocus());
    ASSERT_FALSE(events_.empty());
    // Typing may have reported events of its own, so just the last one is compared.
    EXPECT_EQ(events_.back(), (WidgetEvent{12, kEventFocusLost, 0}));
}

TEST_F(ImGuiDrawingTest, ADrawnCheckBoxAndListBoxTakeClicks) {
    auto* check = window_->Create<WidgetCheckBox>(12, 0u);
    check->SetText("Visible");
    check->SetPosition(10, 10);
    check->SetSize(120, 20);
    auto* list = window_->Create<WidgetListBox>(13, 0u);
    list->SetPosition(10, 60);
    list->SetSize(150, 100);
    list->AddItem("first");
    list->AddItem("second");
    Settle();
    Click(18, 20);
    EXPECT_EQ(check->GetValue(), kChecked);
    const float row = ImGui::GetTextLineHeightWithSpacing();
    // One and a half rows down lands in the second row. With a 17 pixel row, y is 60 + 25 + 4 =
    // 89.
    Click(40, 60 + static_cast<int>(row * 1.5f) + 4);
    EXPECT_EQ(list->GetValue(), 1);
    EXPECT_EQ(events_, (std::vector<WidgetEvent>{{12, kEventChanged, 1}, {13, kEventChanged, 1}}));
}

TEST_F(ImGuiDrawingTest, EveryControlKindIsDrawnAndHiddenOnesAreNot) {
    int y = 0;
    // Controls are stacked 13 pixels apart so that none overlap. The 21 placed here end at y =
    // 272, inside the 300 pixel client area.
    const auto place = [&y](Control* control) {
        control->SetPosition(5, y);
        control->SetSize(60, 12);
        y += 13;
    };
    place(window_->Create<WidgetButton>(12, 0u));
    place(window_->Create<WidgetStatic>(-1, 0u));
    place(window_->Create<WidgetEdit>(13, 0u));
    place(window_->Create<WidgetComboBox>(14, 0u));
    place(window_->Create<WidgetTabControl>(15, 0u));
    place(window_->Create<WidgetProgressBar>(-1, 0u));
    place(window_->Create<WidgetSpin>(16, 0u));
    place(window_->Create<WidgetCheckBox>(17, 0u));
    place(window_->Create<WidgetRadioButton>(18, 0u));
    place(window_->Create<WidgetListBox>(19, 0u));
    place(window_->Create<WidgetListView>(20, 0u));
    auto* tree = window_->Create<WidgetTreeView>(21, 0u);
    tree->Insert(kNoNode, kInsertLast, "root", 0, 0);
    place(tree);
    place(window_->Create<WidgetSlider>(22, 0u));
    place(window_->Create<WidgetBitmapButton>(23, 0u));
    place(window_->Create<WidgetImageButton>(24, 0u));
    place(window_->Create<WidgetLink>(25, 0u));
    place(window_->Create<WidgetToolbar>(26, 0u));
    place(window_->Create<WidgetScrollBar>(27, 0u));
    place(window_->Create<WidgetSplitter>(28, 0u));
    place(window_->Create<WidgetPanel>(-1, 0u));
    place(window_->Create<WidgetPicture>(-1, 0u));
    // Were the hidden button drawn, the button count would be 2 and the loop below would fail.
    auto* hidden = window_->Create<WidgetButton>(29, 0u);
    hidden->SetVisible(false);
    Settle();
    // A kind added to ControlKind fails here until a control of it is placed above. Settle draws
    // two frames, so a count of 1 also shows that the counts start afresh with a frame.
    for (int kind = 0; kind < kControlKindCount; ++kind) {
        SCOPED_TRACE(ControlKindName(static_cast<ControlKind>(kind)));
        EXPECT_EQ(drawing_.DrawnKinds()[static_cast<std::size_t>(kind)], 1);
    }
    EXPECT_TRUE(events_.empty());
    window_->Show(false);
    Frame(ImVec2(-100, -100), false);
    EXPECT_EQ(drawing_.DrawnKinds()[0], 0);
}

}  // namespace
}  // namespace tessera::platform::toolkit
