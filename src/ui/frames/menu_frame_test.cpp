/*
 * Drives the list menu and the popup built around it with simulated mouse and key input, and
 * checks highlight, choice, cancel and the events that come out. The fixture builds either frame
 * at fixed coordinates, so row centres can be computed instead of read back from the layout.
 * Handlers are registered last in each setup and write into one shared log. The tests compare that
 * log exactly, so an extra event fails them just as a lost one does.
 */
#include "ui/frames/menu_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_test_support.h"
#include "ui/frames/popup_menu_frame.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

// Logs each event's code and the value it carries.
struct ValueLog : platform::objects::EventListener {
    int OnEvent(std::int32_t, platform::objects::Event* event) override {
        const auto* const control = dynamic_cast<ControlEvent*>(event);
        // -99 stands for an event that is not a ControlEvent, so the log can tell "carries no
        // value" from an item's own value.
        entries.emplace_back(event->code, control != nullptr ? control->value : -99);
        return 1;
    }
    std::vector<std::pair<std::uint32_t, std::int32_t>> entries;
};

class MenuTest : public testing::TextFrameFixture {
  protected:
    // The frames are released before the base teardown runs, while the fixture they were built
    // under still stands.
    void TearDown() override {
        menu_ = nullptr;
        popup_ = nullptr;
        TextFrameFixture::TearDown();
    }
    // A menu at the top-left point (0.1, 0.5) with rows of 0.03 inside a border of 0.01.
    void MakeMenu() {
        menu_ = RefPtr<MenuFrame>(new MenuFrame(root_.Get(), 0, 0));
        menu_->SetFont(text::testing::DemoFontPath().c_str(), 0.014f, 0);
        menu_->ChangeLook().itemHeight = 0.03f;
        menu_->ChangeLook().border = 0.01f;
        for (const auto& [text, value] : {std::pair{"Easy", 10}, {"Normal", 20}, {"Hard", 30}}) {
            menu_->AddItem(text, value);
        }
        SetFrameAbsolutePoint(*menu_, 0, 0.1f, 0.5f, true);
        testing::UpdateTwice();
        menu_->RegisterHandler(kMenuItemChosenEvent, &log_, 0);
        menu_->RegisterHandler(kMenuCancelEvent, &log_, 0);
    }
    // Centre of a row: the top edge, less the border, less half a row. Row 0 is at 0.475, row 1 at
    // 0.445 and row 2 at 0.415.
    static float MenuRowY(const int row) { return 0.5f - 0.01f - 0.015f - 0.03f * static_cast<float>(row); }

    // A popup 0.2 by 0.03 at (0.1, 0.3) .. (0.3, 0.33) whose menu opens under it.
    void MakePopup() {
        popup_ = RefPtr<PopupMenuFrame>(new PopupMenuFrame(root_.Get(), 0, 0));
        popup_->SetFont(text::testing::DemoFontPath().c_str(), 0.014f, 0);
        MenuFrame* const menu = popup_->GetMenuPart();
        menu->ChangeLook().itemHeight = 0.03f;
        // Without a border the first row starts right at the popup's lower edge, which PopupRowY
        // counts on.
        menu->ChangeLook().border = 0.0f;
        for (const auto& [text, value] : {std::pair{"Red", 1}, {"Green", 2}, {"Blue", 3}}) menu->AddItem(text, value);
        popup_->GetTextButtonPart();
        popup_->GetButtonPart();
        // The rectangle is given as bottom, left, top, right.
        PlaceAt(*popup_, {0.3f, 0.1f, 0.33f, 0.3f});
        testing::UpdateTwice();
        // Only the popup is listened to here, so its inner menu's own events stay out of the log.
        popup_->RegisterHandler(kPopupChoiceChangedEvent, &log_, 0);
    }
    // Rows hang below the popup's bottom edge at 0.3: row 0 is centred at 0.285, row 1 at 0.255.
    static float PopupRowY(const int row) { return 0.3f - 0.015f - 0.03f * static_cast<float>(row); }
    // The mouse moves to the point first, so the press comes after the hover, as with a real
    // mouse.
    static void Press(const float x, const float y) {
        MoveTo(x, y);
        Send(Mouse(kMouseDownEvent, x, y, 1, 1));
    }
    static void Release(const float x, const float y) { Send(Mouse(kMouseUpEvent, x, y, 1, 0)); }
    static void Click(const float x, const float y) {
        Press(x, y);
        Release(x, y);
    }

    ValueLog log_;
    RefPtr<MenuFrame> menu_;
    RefPtr<PopupMenuFrame> popup_;
};

TEST_F(MenuTest, AMenuTakesTheHeightOfItsItemsAndChoosesWhatIsReleasedOver) {
    MakeMenu();
    UIRect rect;
    ASSERT_TRUE(menu_->GetRect(rect));
    EXPECT_NEAR(rect.Height(), 3 * 0.03f + 2 * 0.01f, 1e-5f);
    // Without anchors for its width, the widest text and the border make it.
    EXPECT_GT(rect.Width(), 0.02f);
    // The bounds are loose because the exact width depends on the font: above the two borders
    // alone, and well short of a wide frame.
    EXPECT_LT(rect.Width(), 0.2f);
    MoveTo(0.11f, MenuRowY(1));
    EXPECT_EQ(menu_->highlighted(), 1);
    testing::UpdateTwice();
    EXPECT_NE(menu_->ItemAt(0.11f, MenuRowY(1)), -1);
    Click(0.11f, MenuRowY(2));
    // The border holds no item.
    Click(0.11f, 0.495f);
    // One entry proves that the second click added nothing: y 0.495 lies between the first row's
    // top at 0.49 and the menu's top at 0.5. The value is 30, the item's own, and not its row
    // number 2.
    ASSERT_EQ(log_.entries.size(), 1u);
    EXPECT_EQ(log_.entries[0], std::make_pair(kMenuItemChosenEvent, 30));
    MoveTo(0.5f, 0.1f);
    EXPECT_EQ(menu_->highlighted(), -1);
}

TEST_F(MenuTest, TheArrowsWrapEnterChoosesAndEscapeCancels) {
    MakeMenu();
    // A click in the border gives the menu the focus its keys need without choosing an item.
    Click(0.11f, 0.495f);
    ASSERT_TRUE(menu_->HasStateBits(kControlFocused));
    // The first Down goes from no highlight to row 0, the fourth wraps from row 2 to row 0, and Up
    // wraps back to row 2. Enter therefore chooses value 30.
    for (const auto& [key, highlighted] :
         {std::pair{kKeyDown, 0}, {kKeyDown, 1}, {kKeyDown, 2}, {kKeyDown, 0}, {kKeyUp, 2}}) {
        Key(kKeyDownEvent, key);
        EXPECT_EQ(menu_->highlighted(), highlighted);
    }
    Key(kKeyDownEvent, kKeyEnter);
    Key(kKeyDownEvent, kKeyEscape);
    EXPECT_EQ(log_.entries, (std::vector<std::pair<std::uint32_t, std::int32_t>>{{kMenuItemChosenEvent, 30},
                                                                                  {kMenuCancelEvent, -99}}));
}

TEST_F(MenuTest, APopupOpensItsMenuAndShowsTheChoice) {
    MakePopup();
    MenuFrame* const menu = popup_->GetMenuPart();
    EXPECT_FALSE(menu->IsVisible());
    // The press opens the menu at its release; moving down and releasing over an item chooses it.
    Click(0.15f, 0.315f);
    ASSERT_TRUE(popup_->IsOpen());
    testing::UpdateTwice();
    EXPECT_TRUE(menu->IsVisible());
    UIRect rect;
    ASSERT_TRUE(menu->GetRect(rect));
    // The menu's top meets the popup's bottom at 0.3, and its width is the popup's, 0.3 - 0.1 =
    // 0.2.
    EXPECT_NEAR(rect.top, 0.3f, 1e-5f);
    EXPECT_NEAR(rect.Width(), 0.2f, 1e-5f);
    Send(Mouse(kMouseMoveEvent, 0.15f, PopupRowY(1)));
    EXPECT_EQ(menu->highlighted(), 1);
    Click(0.15f, PopupRowY(1));
    EXPECT_FALSE(popup_->IsOpen());
    EXPECT_FALSE(menu->IsVisible());
    EXPECT_EQ(popup_->selectedValue(), 2);
    EXPECT_EQ(popup_->GetTextButtonPart()->GetTextPart()->GetText(false), "Green");
    EXPECT_EQ(log_.entries, (std::vector<std::pair<std::uint32_t, std::int32_t>>{{kPopupChoiceChangedEvent, 2}}));
    // The mouse is the popup's no longer.
    EXPECT_EQ(GetFrameRoles().mouseCapture, nullptr);
    // Both captures must be given back on closing, or later input would still go to the closed
    // popup.
    EXPECT_EQ(GetFrameRoles().keyCapture, nullptr);
}

TEST_F(MenuTest, APressElsewhereOrEscapeClosesThePopupUnchanged) {
    MakePopup();
    // The false keeps this choice silent: the log checked at the end has no entry for value 1.
    popup_->SelectItem(0, false);
    // The square button at the right end opens it too.
    Click(0.29f, 0.315f);
    ASSERT_TRUE(popup_->IsOpen());
    // This point is outside both the popup and its open menu.
    Click(0.6f, 0.1f);
    EXPECT_FALSE(popup_->IsOpen());
    Click(0.15f, 0.315f);
    ASSERT_TRUE(popup_->IsOpen());
    // Moving the highlight alone does not change the choice, so Escape leaves value 1.
    Key(kKeyDownEvent, kKeyDown);
    Key(kKeyDownEvent, kKeyEscape);
    EXPECT_FALSE(popup_->IsOpen());
    EXPECT_EQ(popup_->selectedValue(), 1);
    // Opened again, the keys choose.
    Click(0.15f, 0.315f);
    Key(kKeyDownEvent, kKeyDown);
    Key(kKeyDownEvent, kKeyDown);
    Key(kKeyDownEvent, kKeyEnter);
    // Two Downs reach row 2, so the highlight started at row 0, the row of the current choice, and
    // not at -1.
    EXPECT_EQ(popup_->selectedValue(), 3);
    // Rows run from 0 to 2. Row 3 is refused and leaves no event, even with true passed.
    EXPECT_FALSE(popup_->SelectItem(3, true));
    EXPECT_EQ(log_.entries, (std::vector<std::pair<std::uint32_t, std::int32_t>>{{kPopupChoiceChangedEvent, 3}}));
}

}  // namespace
}  // namespace tessera
