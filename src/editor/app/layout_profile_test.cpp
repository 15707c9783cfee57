/*
 * Checks the layout functions against small string tables written in the tests as sections with
 * key=value lines. The tests build a parentless window, place controls in it and compare their
 * bounds and texts with numbers worked out by hand. The label height, the label suffix and the
 * button measures are not in those texts; they come with the fixture.
 */
#include "editor/app/layout_profile.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/app/editor_test_fixture.h"

namespace tessera {
namespace {

using platform::toolkit::WidgetButton;
using platform::toolkit::WidgetStatic;
using platform::toolkit::WidgetWindow;

using LayoutTest = testing_support::EditorTest;

TEST_F(LayoutTest, EntriesGivePlacesAndSizesAndMissingOnesZero) {
    Strings("[Dialog]\nName_pos=12,30\nName_size=100,20\nOne_pos=7\nWindow_size=320,240\nBig_size=500,400\n");
    EXPECT_EQ(GetLayoutX("Dialog", "Name"), 12);
    EXPECT_EQ(GetLayoutY("Dialog", "Name"), 30);
    EXPECT_EQ(GetLayoutWidth("Dialog", "Name"), 100);
    EXPECT_EQ(GetLayoutX("Dialog", "One"), 7);
    // One_pos holds a single number, so the second index finds nothing and reads 0.
    EXPECT_EQ(GetLayoutY("Dialog", "One"), 0);
    WidgetWindow window(nullptr, 0u);
    auto* label = window.Create<WidgetStatic>(-1, 0u);
    PlaceControlFromLayout(*label, "Dialog", "Missing");
    EXPECT_EQ(label->Bounds().width, 0);
    EXPECT_EQ(label->Bounds().x, 0);
    PlaceControlFromLayoutOffset(*label, "Dialog", "Name", 5, 18);
    // 12 + 5 = 17 and 30 + 18 = 48; the height stays at the entry's 20.
    EXPECT_EQ(label->Bounds().x, 17);
    EXPECT_EQ(label->Bounds().y, 48);
    EXPECT_EQ(label->Bounds().height, 20);
    // Null picks the default key, here Window_size.
    SizeWindowFromLayout(window, "Dialog", nullptr);
    EXPECT_EQ(window.ClientWidth(), 320);
    SizeWindowFromLayout(window, "Dialog", "Big");
    EXPECT_EQ(window.ClientHeight(), 400);
}

TEST_F(LayoutTest, LabelsResolveTheirTextAndTakeTheirAlignment) {
    Strings("[Strings]\nSTRINGREF_GREETING=Hello\n");
    WidgetWindow window(nullptr, 0u);
    struct LabelCase {
        const char* text;
        int flags;
        const char* shown;
        int alignment;
    };
    // An unknown reference is shown under its own name, and with both alignment flags the centred
    // value 1 wins over 2.
    const LabelCase cases[] = {
        {"Name", kLabelAppendSuffix, "Name:", 0},
        {"STRINGREF_GREETING", 0, "Hello", 0},
        {"STRINGREF_NO_SUCH_KEY", 0, "STRINGREF_NO_SUCH_KEY", 0},
        {"Name", kLabelCentered | kLabelRightAligned, "Name", 1},
        {"Name", kLabelRightAligned, "Name", 2},
    };
    for (const LabelCase& c : cases) {
        WidgetStatic* const label = CreateLabel(window, 4, 6, 80, c.text, c.flags);
        EXPECT_EQ(label->Text(), c.shown);
        EXPECT_EQ(label->Alignment(), c.alignment);
        EXPECT_EQ(label->Bounds().height, 16);
        EXPECT_EQ(label->Bounds().x, 4);
    }
    // The text is cut to 259 characters and the suffix is added after the cut, so the label holds
    // 260.
    const std::string longText(300, 'x');
    EXPECT_EQ(CreateLabel(window, 0, 0, 1, longText.c_str(), kLabelAppendSuffix)->Text(),
              std::string(259, 'x') + ":");
}

TEST_F(LayoutTest, ButtonsSitInTheBottomRightCornerWithTheirCommonTexts) {
    WidgetWindow window(nullptr, 0u);
    window.Resize(400, 300, 1);
    auto* ok = window.Create<WidgetButton>(10, 0u);
    auto* cancel = window.Create<WidgetButton>(11, 0u);
    LayoutDialogButtons(window, ok, cancel, nullptr, nullptr);
    // With a width of 75, OK spans 230 to 305 and Cancel 315 to 390, which leaves 10 pixels
    // between them and 10 at the edge.
    EXPECT_EQ(ok->Bounds().x, 400 - 170);
    EXPECT_EQ(ok->Bounds().y, 300 - 31);
    EXPECT_EQ(cancel->Bounds().x, 400 - 85);
    EXPECT_EQ(ok->Bounds().width, 75);
    EXPECT_EQ(ok->Text(), "OK");
    EXPECT_EQ(cancel->Text(), "Cancel");
    LayoutDialogButtons(window, ok, nullptr, "Close", nullptr);
    EXPECT_EQ(ok->Bounds().x, 400 - 85);  // a lone button takes the far right
    EXPECT_EQ(ok->Text(), "Close");
    // A window smaller than the offsets gives negative places, 50 - 85 and 20 - 31, as nothing
    // holds them inside.
    window.Resize(50, 20, 1);
    LayoutDialogButtons(window, ok, nullptr, nullptr, nullptr);
    EXPECT_EQ(ok->Bounds().x, -35);
    EXPECT_EQ(ok->Bounds().y, -11);
}

}  // namespace
}  // namespace tessera
