// Each definition class applied to its frame: the values reach the frame operations, claimed
// children become the frame's parts, and the rules of the classes hold.
#include <gtest/gtest.h>

#include "base/message_log.h"
#include "ui/frames/backdrop_frame.h"
#include "ui/frames/button_frame.h"
#include "ui/frames/composite_frames.h"
#include "ui/frames/definition_frames_test_support.h"
#include "ui/frames/edit_box_frame.h"
#include "ui/frames/file_frame.h"
#include "ui/frames/focus_scopes.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_quad_model_test_support.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/frame_test_support.h"
#include "ui/frames/list_frames.h"
#include "ui/frames/model_list_frame.h"
#include "ui/frames/scroll_bar_frame.h"
#include "ui/frames/slider_frame.h"
#include "ui/frames/text_button_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/frames/value_bar_frame.h"
#include "ui/frames/value_pair_frame.h"

namespace tessera {
namespace {

// Shared by the tests below: each loads definition text with Load, builds frames from it by name
// under root_, and reads the results back from the live frame.
class FrameClassApply : public testing::DefinitionFramesFixture<testing::TextFrameFixture> {
  protected:
    // Builds the named definition at order 0 in context 0 and answers it as the expected class. A
    // frame that was not made and a frame of another class both come back null, because
    // dynamic_cast passes null through, so each test asserts on the pointer before it reads from
    // it.
    template <typename Class>
    platform::objects::RefPtr<Class> Build(const char* name) {
        LayoutFramePtr frame = CreateFrameFromDefinition(name, root_.Get(), 0, 0);
        return platform::objects::RefPtr<Class>(dynamic_cast<Class*>(frame.Get()));
    }
};

TEST_F(FrameClassApply, BackdropInsetsArriveRotatedAndTheFilesChooseTheBorder) {
    // Two ways to choose border pieces: "Rotated" names one EdgeFile and lists its pieces, while
    // "Pieces" gives numbered files and no list.
    Load("Define \"Backdrop\" \"Rotated\" { Insets 1 2 3 4, CornerSize 0.02, TileSize 0.1, EdgeFile \"e.tga\","
         " EdgePieces \"LeftEdge|TopEdge\", }\n"
         "Define \"Backdrop\" \"Pieces\" { EdgeFile1 \"l.tga\", EdgeFile2 \"r.tga\", }\n");
    const auto rotated = Build<BackdropFrame>("Rotated");
    ASSERT_NE(rotated, nullptr);
    const BackdropFrame::Geometry& geometry = rotated->geometry();
    // The insets are stored one place round from the written order: 1 2 3 4 becomes 2 3 4 1, so
    // the value written first lands in the last slot.
    const float insets[4] = {2, 3, 4, 1};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(geometry.insets[i], insets[i]) << i;
    EXPECT_EQ(geometry.cornerSize, 0.02f);
    EXPECT_EQ(geometry.tileSize, 0.1f);
    // The named pieces are combined as bits: LeftEdge and TopEdge together give 0x5, that is bits
    // 0 and 2.
    EXPECT_EQ(rotated->pieces(), 0x5u);
    EXPECT_TRUE(rotated->needsRebuild());
    const auto pieces = Build<BackdropFrame>("Pieces");
    ASSERT_NE(pieces, nullptr);
    // With numbered files the files themselves choose the pieces: EdgeFile1 and EdgeFile2 set bits
    // 0 and 1, giving 0x3. This definition writes no insets, so all four must read zero.
    EXPECT_EQ(pieces->pieces(), 0x3u);
    for (const float inset : pieces->geometry().insets) EXPECT_EQ(inset, 0.0f);
}

TEST_F(FrameClassApply, ABackdropWithoutACornerSizeBuildsOnlyItsBackground) {
    // Both definitions ask for edges or corners and name an edge file, so only the corner size,
    // zero in one and negative in the other, can be what suppresses the border.
    Load("Define \"Backdrop\" \"Flat\" { CornerSize 0, EdgeFile \"missing.tga\", EdgePieces \"LeftEdge|TopLeftCorner\", }\n"
         "Define \"Backdrop\" \"Negative\" { CornerSize -0.5, EdgeFile \"missing.tga\", EdgePieces \"RightEdge\", TileBackground, }\n");
    for (const char* name : {"Flat", "Negative"}) {
        const auto frame = Build<BackdropFrame>(name);
        ASSERT_NE(frame, nullptr);
        // The expected quad is relative to the frame's own corner, not to the screen: the width is
        // 0.4 - 0.1 = 0.3 and the height is 0.3 - 0.1 = 0.2, which are the right and top values
        // checked below.
        PlaceAt(*frame, {0.1f, 0.1f, 0.3f, 0.4f});
        frame->RebuildContent();
        const std::vector<testing::BuiltQuad> quads = testing::QuadsOf(frame->quadModel());
        ASSERT_EQ(quads.size(), 1u) << name;
        const FrameQuad& quad = quads[0].quad;
        EXPECT_FLOAT_EQ(quad.right, 0.3f) << name;
        EXPECT_FLOAT_EQ(quad.top, 0.2f) << name;
    }
}

TEST_F(FrameClassApply, TheSecondPairWinsAndADerivedPairIsApplied) {
    // "Both" writes the two pairs with different numbers so that the winner shows. "Derived" has
    // an empty body, so the 5 read from it can only come from "First".
    Load("Define \"ValuePair\" \"Both\" { FirstPair 1 2, SecondPair 3 4, }\n"
         "Define \"ValuePair\" \"First\" { FirstPair 5 6, }\n"
         "Define \"ValuePair\" \"Derived\" From \"First\" { }\n");
    const auto both = Build<ValuePairFrame>("Both");
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->first(), 3.0f);
    EXPECT_EQ(both->second(), 4.0f);
    const auto derived = Build<ValuePairFrame>("Derived");
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->first(), 5.0f);
}

TEST_F(FrameClassApply, AControlTakesItsNamedChildrenForItsParts) {
    // The scope is open before the button is built and stays open until its hot key has been
    // looked up. The pop at the end balances it, so the scope does not reach into later tests.
    PushFocusScope(root_.Get(), nullptr, nullptr);
    // Names are deliberately repeated: two backdrops called "Face" differ only in corner size, and
    // "Glow" is both a picture and a text frame. This shows which child a part name claims when
    // several match. ModelListFile is a value that a button does not use.
    Load("Define \"Button\" \"Ok\" {\n"
         "  NormalBackdrop \"Face\", MouseHighlight \"Glow\", HotKey \"o\", ModelListFile \"ignored.mdl\",\n"
         "  Define \"Backdrop\" \"Face\" { CornerSize 0.01, }\n"
         "  Define \"Backdrop\" \"Face\" { CornerSize 0.03, }\n"
         "  Define \"Picture\" \"Glow\" { Mode \"Outline\", }\n"
         "  Define \"TextFrame\" \"Glow\" { }\n"
         "}\n");
    const auto button = Build<ButtonFrame>("Ok");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->HasBehaviourBits(kControlStateBackdrops));
    BackdropFrame* const face = button->GetStateBackdrop(false, 0);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->geometry().cornerSize, 0.03f);  // the later child of the name
    // The part is the very frame registered under the child's name, not a separate default part
    // that copied its values.
    EXPECT_EQ(GetFrameByName("Face", 0), face);
    EXPECT_EQ(button->currentBackdrop(), face);
    EXPECT_TRUE(face->IsVisible());
    FileFrame* const glow = button->GetTextPart(1);
    EXPECT_EQ(glow->mode(), kFileFrameOutline);
    // Two children carry this name, and the lookup must give the highlight picture rather than the
    // text child.
    EXPECT_EQ(GetFrameByName("Glow", 0), glow);
    // The text child of the name is not the highlight's type: it is built as a plain child. The
    // two parts and that child: nothing else was made.
    ASSERT_EQ(button->children().size(), 3u);
    int texts = 0;
    for (const FramePtr& child : button->children()) texts += dynamic_cast<TextFrame*>(child.Get()) != nullptr ? 1 : 0;
    EXPECT_EQ(texts, 1);
    // The definition writes a lower-case "o" and the key is found as 'O', so the letter's case in
    // the definition does not matter.
    EXPECT_EQ(LookupHotKey('O'), button.Get());
    // The ModelListFile value left no model instance on the button.
    EXPECT_EQ(button->InstanceCount(), 0u);
    PopFocusScope(nullptr, nullptr);
}

TEST_F(FrameClassApply, ACheckedBoxStartsCheckedWithItsMarks) {
    // CheckMark refers to "Tick" before that child is defined. The order inside the body does not
    // matter, because the part is claimed from the definition's children by name.
    Load("Define \"CheckBox\" \"Box\" { Checked, CheckMark \"Tick\",\n"
         "  Define \"Picture\" \"Tick\" { Mode \"SolidColour\", FileColour 0 1 0, }\n"
         "}\n");
    const auto box = Build<CheckBoxFrame>("Box");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsChecked());
    FileFrame* const tick = box->GetCheckMark(true);
    EXPECT_EQ(GetFrameByName("Tick", 0), tick);
    // The colour is packed as alpha, red, green, blue. The definition gives three components, so
    // alpha is full: 0 1 0 becomes FF 00 FF 00.
    EXPECT_EQ(tick->colour(), 0xFF00FF00u);
    // The mark is visible because the box starts checked.
    EXPECT_TRUE(tick->IsVisible());
}

TEST_F(FrameClassApply, TextValuesReachTheTextFrame) {
    // A Text value is first tried as a name in the Strings table. "Hello" has an entry and is
    // replaced by it, whereas the text of "Plain" has none and is kept as written.
    Load("Strings { Hello \"Hello there\", }\n"
         "Define \"TextFrame\" \"Label\" { Text \"Hello\", TextColour 1 0.5 0, JustifyH Centred, TextFlags \"Password\", }\n"
         "Define \"TextFrame\" \"Plain\" { Text \"Not a string name\", }\n");
    const auto label = Build<TextFrame>("Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(false), "Hello there");
    // Components are cut down to bytes, not rounded: 0.5 * 255 = 127.5 gives 127, which is 0x7F.
    // The order is alpha, red, green, blue, with alpha full when it is not written.
    EXPECT_EQ(label->GetColor(), 0xFFFF7F00u);
    EXPECT_TRUE(label->HasTextFlags(kTextPassword));
    const auto plain = Build<TextFrame>("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetText(false), "Not a string name");
}

TEST_F(FrameClassApply, AValueBarTakesItsRangeAndMode) {
    // No value is written here, so the bar starts full: the value read back equals the maximum of
    // 20.
    Load("Define \"ValueBar\" \"Health\" { Range 10 20, BarMode \"TooltipText\", }\n");
    const auto bar = Build<ValueBarFrame>("Health");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->minimum(), 10.0f);
    EXPECT_EQ(bar->maximum(), 20.0f);
    EXPECT_EQ(bar->value(), 20.0f);  // the default value, clamped into the range
    EXPECT_EQ(bar->textMode(), 1);
}

// Every band of an outline stays inside the outline's square, whatever its thickness.
TEST_F(FrameClassApply, AnOutlineThickerThanItsFrameStaysInside) {
    // The thickness is thousands of times the size of the frame, which is placed below with a
    // width of 0.2 and a height of 0.1.
    Load("Define \"Picture\" \"Thick\" { Mode \"Outline\", OutlineThickness 1000, }\n");
    const auto frame = Build<FileFrame>("Thick");
    ASSERT_NE(frame, nullptr);
    PlaceAt(*frame, {0.1f, 0.1f, 0.2f, 0.3f});
    // PreDraw is called by hand, as no drawing pass runs in the test. The quads are read only
    // after it.
    frame->PreDraw(0.0f, 0.0f, UIRect{0.0f, 0.0f, 0.6f, 0.8f});
    const std::vector<testing::BuiltQuad> quads = testing::QuadsOf(frame->quadModel());
    // At this thickness a single quad is left instead of a band for each side.
    ASSERT_EQ(quads.size(), 1u);
    for (const testing::BuiltQuad& built : quads) {
        const FrameQuad& quad = built.quad;
        EXPECT_GE(quad.left, 0.0f);
        // The limits are the frame's own size, 0.3 - 0.1 = 0.2 wide and 0.2 - 0.1 = 0.1 high. The
        // small tolerance allows for the rounding of those float subtractions.
        EXPECT_LE(quad.right, 0.2f + 1e-6f);
        EXPECT_GE(quad.bottom, 0.0f);
        EXPECT_LE(quad.top, 0.1f + 1e-6f);
        EXPECT_LE(quad.top - quad.bottom, 0.1f + 1e-6f);
    }
}

TEST_F(FrameClassApply, AnEditBoxShowsItsNamedStringConcealedAndCut) {
    // The table's "Welcome back" has 12 characters and MaxLength allows 7. The text child asks for
    // right alignment, which the edit box overrides.
    Load("Strings { Welcome \"Welcome back\", }\n"
         "Define \"EditBox\" \"Name\" { EditText \"Welcome\", MaxLength 7, ConcealedAlways, EditTextChild \"Shown\",\n"
         "  Define \"TextFrame\" \"Shown\" { JustifyH RightAligned, }\n"
         "}\n");
    const auto edit = Build<EditBoxFrame>("Name");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetText(), "Welcome");  // the string's value, cut to the maximum length
    EXPECT_TRUE(edit->concealed());
    EXPECT_TRUE(edit->alwaysConcealed());
    TextFrame* const shown = edit->GetTextFrame();
    EXPECT_EQ(GetFrameByName("Shown", 0), shown);
    // With true, GetText answers the text as displayed: one star for each of the seven characters.
    // The edit box's own GetText above still answers the plain text.
    EXPECT_EQ(shown->GetText(true), "*******");
    EXPECT_NE(shown->GetEngineFlags() & kFontAlignLeft, 0u) << "the box's text starts at the left";
    EXPECT_EQ(shown->GetEngineFlags() & kFontAlignRight, 0u);
}

TEST_F(FrameClassApply, ASliderTakesItsRangeStepAndValue) {
    // The step is negative and the value is above the maximum on purpose. The slider keeps the
    // step's size, 0.25, and clamps the value 5 to 2.
    Load("Define \"Slider\" \"Volume\" { Minimum 0, Maximum 2, Step -0.25, Value 5, Vertical, ThumbButton \"Knob\",\n"
         "  Define \"Button\" \"Knob\" { Width 0.01, }\n"
         "}\n"
         "Define \"ScrollBar\" \"Scroll\" { Vertical, DecreaseButton \"Up\", Define \"Button\" \"Up\" { } }\n");
    const auto slider = Build<SliderFrame>("Volume");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->step(), 0.25f);
    EXPECT_EQ(slider->value(), 2.0f);
    EXPECT_EQ(slider->orientation(), kSliderVertical);
    EXPECT_EQ(GetFrameByName("Knob", 0), slider->GetThumbPart());
    const auto scroll = Build<ScrollBarFrame>("Scroll");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->orientation(), kSliderVertical);
    // The scroll bar handles Vertical as a slider does, and the button named by DecreaseButton
    // becomes its button part 0.
    EXPECT_EQ(GetFrameByName("Up", 0), scroll->GetButtonPart(0));
}

TEST_F(FrameClassApply, ATextButtonsOffsetNeedsItsTextChild) {
    // Both definitions write the same offset and differ only in having a text child. "With" keeps
    // it, and "Without" must stay at zero.
    Load("Define \"TextButton\" \"With\" { TextChild \"Caption\", TextOffset 0.01 0.02, Define \"TextFrame\" \"Caption\" { } }\n"
         "Define \"TextButton\" \"Without\" { TextOffset 0.01 0.02, }\n");
    const auto with = Build<TextButtonFrame>("With");
    ASSERT_NE(with, nullptr);
    EXPECT_EQ(with->textOffset()[1], 0.02f);
    EXPECT_EQ(GetFrameByName("Caption", 0), with->GetTextPart());
    const auto without = Build<TextButtonFrame>("Without");
    ASSERT_NE(without, nullptr);
    EXPECT_EQ(without->textOffset()[0], 0.0f);
}

TEST_F(FrameClassApply, ListsTakeTheirItemsAndParts) {
    // The items are listed in a different order from the children, both here and in "Options", to
    // show which order each list follows. "Easy" has a string entry and "Hard" has none, so the
    // second keeps its text as written.
    Load("Strings { Easy \"Easy game\", }\n"
         "Define \"ListBox\" \"Levels\" { ListScrollBar \"LevelBar\", ItemHeight 0.02,\n"
         "  Define \"ColouredText\" \"First\" { Text \"Easy\", }\n"
         "  Define \"ColouredText\" \"Second\" { Text \"Hard\", }\n"
         "  Define \"ScrollBar\" \"LevelBar\" { }\n"
         "  ListItem \"Header\", \"Second\", ListItem \"Item\", \"First\",\n"
         "}\n"
         "Define \"CheckBoxList\" \"Options\" { Behaviour \"SingleCheck\",\n"
         "  Define \"CheckBox\" \"Sound\" { } Define \"CheckBox\" \"Music\" { }\n"
         "  CheckBoxItem \"Music\", CheckBoxItem \"Sound\",\n"
         "}\n"
         "Define \"Menu\" \"Choices\" { MenuItemHeight 0.03, MenuItem \"Easy\", 1, MenuItem \"Hard\", 2, }\n"
         "Define \"PopupMenu\" \"Picker\" { PopupButton \"Arrow\", ButtonOffset 0.01, Define \"Button\" \"Arrow\" { } }\n");
    const auto levels = Build<ListBoxFrame>("Levels");
    ASSERT_NE(levels, nullptr);
    // In the order of the children, with the value of their item kind; not built as frames.
    EXPECT_EQ(levels->items(), (std::vector<FrameListItem>{{"Easy game", 0}, {"Hard", 1}}));
    EXPECT_EQ(GetFrameByName("First", 0), nullptr);
    EXPECT_EQ(GetFrameByName("LevelBar", 0), levels->GetScrollBarPart());
    EXPECT_EQ(levels->itemHeight(), 0.02f);

    const auto options = Build<CheckBoxListFrame>("Options");
    ASSERT_NE(options, nullptr);
    ASSERT_EQ(options->checkBoxes().size(), 2u);
    // A check box list follows its CheckBoxItem entries, not its children: "Music" is listed first
    // though "Sound" is defined first. Unlike list box items, the boxes are real frames registered
    // by name.
    EXPECT_EQ(options->checkBoxes()[0].Get(), GetFrameByName("Music", 0));
    EXPECT_TRUE(options->HasBehaviourBits(0x200));
    EXPECT_FALSE(options->HasBehaviourBits(0x400));

    const auto choices = Build<MenuFrame>("Choices");
    ASSERT_NE(choices, nullptr);
    // Menu items carry the number written after each text. The texts go through the string table
    // here too, so "Easy" reads "Easy game".
    EXPECT_EQ(choices->items(), (std::vector<FrameListItem>{{"Easy game", 1}, {"Hard", 2}}));
    EXPECT_EQ(choices->look().itemHeight, 0.03f);

    const auto picker = Build<PopupMenuFrame>("Picker");
    ASSERT_NE(picker, nullptr);
    // "Arrow" has an empty body, so an anchor at point 5 that refers to the picker must come from
    // the popup menu and not from the button's own definition.
    const FrameAnchor* const right = picker->GetButtonPart()->Anchor(5);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->GetRelativeTo(), static_cast<FrameLayout*>(picker.Get()));
}

TEST_F(FrameClassApply, ABackdropWithButtonsMakesItsButtonsAsFramesOfTheirOwn) {
    // "Yes" is a text button and "No" a plain frame, so the two button names show both outcomes:
    // one is taken as a button, the other is not.
    Load("Define \"ButtonBox\" \"Ask\" { BackdropChild \"Back\", FirstButton \"Yes\", SecondButton \"No\",\n"
         "  Define \"Backdrop\" \"Back\" { CornerSize 0.02, }\n"
         "  Define \"TextButton\" \"Yes\" { Width 0.1, }\n"
         "  Define \"Frame\" \"No\" { }\n"
         "}\n"
         "Define \"TextArea\" \"Log\" { MaxLines 2, LineGap 0.01, }\n");
    const auto ask = Build<BackdropWithButtonsFrame>("Ask");
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->GetBackdropPart()->geometry().cornerSize, 0.02f);
    ASSERT_NE(ask->button(0), nullptr);
    EXPECT_NE(dynamic_cast<TextButtonFrame*>(ask->button(0)), nullptr);
    // The button hangs directly under the box, not under its backdrop part.
    EXPECT_EQ(ask->button(0)->parent(), ask.Get());
    // "No" is not of the button family: a plain child, not a button of the box.
    EXPECT_EQ(ask->button(1), nullptr);
    EXPECT_NE(GetFrameByName("No", 0), nullptr);

    const auto log = Build<TextAreaFrame>("Log");
    ASSERT_NE(log, nullptr);
    // Three lines go into an area with room for two, so the oldest, "one", is dropped and the rest
    // keep their order.
    for (const char* line : {"one", "two", "three"}) log->AppendLine(line);
    EXPECT_EQ(log->lines(), (std::vector<std::string>{"two", "three"}));
    EXPECT_EQ(log->look().lineGap, 0.01f);
}

TEST_F(FrameClassApply, AModelListFileThatDoesNotLoadAddsNothing) {
    Load("Define \"ModelList\" \"Decor\" { ModelListFile \"nowhere\\missing.mdl\", }\n");
    const auto decor = Build<ModelListFrame>("Decor");
    // A model file that cannot be loaded does not refuse the frame: the list is still built and is
    // merely empty.
    ASSERT_NE(decor, nullptr);
    EXPECT_EQ(decor->ModelCount(), 0u);
    decor->AddModelByName("");
    EXPECT_EQ(decor->GetFirstModel(), nullptr);
}

}  // namespace
}  // namespace tessera
