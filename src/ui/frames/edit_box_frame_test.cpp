/*
 * Drives one edit box with synthetic mouse and key events and checks its text, caret, selection,
 * reported events and displayed string. The fixture places the box and has listener_ log the codes
 * of three events, so a test can compare the whole sequence. Most tests click before typing, since
 * characters reach the text only while the box has the focus. Caret and anchor are byte offsets
 * into the text, while the maximum length counts characters.
 */
#include "ui/frames/edit_box_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_test_support.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

// The first and third values are vertical, the second and fourth horizontal: the box is 0.4 wide
// and 0.03 high, and y 0.115 in the mouse events is its middle.
constexpr UIRect kBox{0.1f, 0.1f, 0.13f, 0.5f};
constexpr std::uint32_t kBackspace = kKeyBackspace;
constexpr std::uint32_t kLeft = kKeyLeft;
constexpr std::uint32_t kRight = kKeyRight;
constexpr std::uint32_t kDelete = kKeyDelete;
constexpr std::uint32_t kHome = kKeyHome;
constexpr std::uint32_t kEnd = kKeyEnd;
constexpr std::uint32_t kEnterKey = kKeyEnter;
constexpr std::uint32_t kEscapeKey = kKeyEscape;

class EditBoxTest : public testing::TextFrameFixture {
  protected:
    void SetUp() override {
        TextFrameFixture::SetUp();
        box_ = RefPtr<EditBoxFrame>::Adopt(EditBoxFrame::Create(root_.Get(), 0, 0));
        box_->SetFont(text::testing::DemoFontPath().c_str(), 0.02f, 0);
        box_->GetTextFrame();
        PlaceAt(*box_, kBox);
        box_->RegisterHandler(kEditTextChangedEvent, &listener_, 1);
        box_->RegisterHandler(kEditEnterEvent, &listener_, 1);
        box_->RegisterHandler(kEditEscapeEvent, &listener_, 1);
    }
    void TearDown() override {
        // The box was created under root_, so the test's reference goes before the base fixture
        // tears down.
        box_ = nullptr;
        TextFrameFixture::TearDown();
    }
    void Click(const float x) {
        MoveTo(x, 0.115f);
        Send(Mouse(kMouseDownEvent, x, 0.115f, 1, 1));
        Send(Mouse(kMouseUpEvent, x, 0.115f, 1, 0));
    }
    void Type(const std::string& text) {
        // The cast keeps a byte of 0x80 or more from turning negative and widening into a huge
        // code. Each byte becomes its own event, so this suits ASCII text only.
        for (const char c : text) Key(kKeyCharEvent, static_cast<unsigned char>(c));
    }
    void Press(const std::uint32_t key) { Key(kKeyDownEvent, key); }

    testing::EventCodeLog listener_;
    RefPtr<EditBoxFrame> box_;
};

TEST_F(EditBoxTest, AClickGivesTheFocusAndTypedCharactersGoInAtTheCaret) {
    box_->SetText("ac", false);
    Click(0.49f);
    EXPECT_TRUE(box_->HasStateBits(kControlFocused));
    // The click lands far right of the two characters, which puts the caret after the last one.
    EXPECT_EQ(box_->caret(), 2u);
    Press(kLeft);
    Type("b");
    EXPECT_EQ(box_->GetText(), "abc");
    EXPECT_EQ(box_->GetTextFrame()->GetText(false), "abc");
    EXPECT_EQ(box_->caret(), 2u);
    // A click at the start puts the caret before the first character.
    Click(0.1005f);
    EXPECT_EQ(box_->caret(), 0u);
    // Only the typed "b" is logged: SetText with false and the caret moves add no entry.
    EXPECT_EQ(listener_.codes, std::vector<std::uint32_t>{kEditTextChangedEvent});
}

TEST_F(EditBoxTest, EditingKeysMoveDeleteAndSelect) {
    struct Case {
        const char* name;
        std::vector<std::uint32_t> keys;
        bool shift;
        const char* text;
        // Equal caret and anchor mean that nothing is selected. With Shift held, two left arrows
        // take the caret from 5 to 3 while the anchor stays at 5.
        std::size_t caret;
        std::size_t anchor;
    };
    const std::vector<Case> cases = {
        {"backspace", {kBackspace}, false, "hell", 4, 4},
        {"home then delete", {kHome, kDelete}, false, "ello", 0, 0},
        {"left twice then backspace", {kLeft, kLeft, kBackspace}, false, "helo", 2, 2},
        {"backspace at the start", {kHome, kBackspace}, false, "hello", 0, 0},
        {"delete at the end", {kDelete}, false, "hello", 5, 5},
        {"shift left selects", {kLeft, kLeft}, true, "hello", 3, 5},
        {"shift home then backspace", {kHome, kBackspace}, true, "", 0, 0},
        {"shift end takes the selection back", {kLeft, kLeft, kEnd}, true, "hello", 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box_->SetText("hello", false);
        Click(0.3f);
        // The click gives the focus but leaves the caret wherever it hit, so each case sets its
        // start at the end of "hello" explicitly.
        box_->SetCaret(5, false);
        if (c.shift) Key(kKeyDownEvent, kKeyModifier0);
        for (const std::uint32_t key : c.keys) Press(key);
        // Shift is released again so that it can't leak into the next case.
        if (c.shift) Key(kKeyUpEvent, kKeyModifier0);
        EXPECT_EQ(box_->GetText(), c.text);
        EXPECT_EQ(box_->caret(), c.caret);
        EXPECT_EQ(box_->selectionAnchor(), c.anchor);
    }
    // Without Shift a right arrow leaves a selection at its end.
    box_->SetCaret(1, false);
    box_->SetCaret(4, true);
    // The selection runs from 1 to 4 with the caret at 4. A left arrow collapses it to its start,
    // 1, instead of stepping to 3; the right arrow then moves one character, to 2.
    Press(kLeft);
    EXPECT_EQ(box_->caret(), 1u);
    EXPECT_EQ(box_->selectionAnchor(), 1u);
    Press(kRight);
    EXPECT_EQ(box_->caret(), 2u);
}

TEST_F(EditBoxTest, TypingReplacesTheSelectionWithinTheMaximumLength) {
    box_->SetMaxLength(5);
    box_->SetText("abcdefgh", false);
    EXPECT_EQ(box_->GetText(), "abcde");
    Click(0.3f);
    Type("x");
    EXPECT_EQ(box_->GetText(), "abcde");
    box_->SetCaret(1, false);
    box_->SetCaret(3, true);
    // X replaces "bc" and leaves "aXde", Y fills the fifth place, and Z finds the box full and is
    // dropped.
    Type("XYZ");
    // The selection's two characters make room for two.
    EXPECT_EQ(box_->GetText(), "aXYde");
    // Control characters are not text; a character of several bytes counts once and is never cut.
    Press(kBackspace);
    Key(kKeyCharEvent, 0x07);
    Key(kKeyCharEvent, 0xE9);
    // The literal is split because a hex escape takes every hex digit after it, and "de" would be
    // read as part of \xA9.
    EXPECT_EQ(box_->GetText(), "aX\xC3\xA9" "de");
    Press(kLeft);
    // The character 0xE9 is stored as two bytes, so one arrow press moves the caret by two, from 4
    // to 2 and back.
    EXPECT_EQ(box_->caret(), 2u);
    Press(kRight);
    EXPECT_EQ(box_->caret(), 4u);
    box_->SetMaxLength(3);
    // Three characters remain in four bytes, which shows that the limit doesn't count bytes.
    EXPECT_EQ(box_->GetText(), "aX\xC3\xA9");
}

TEST_F(EditBoxTest, EnterAndEscapeAreToldAndTypingNeedsTheFocus) {
    box_->SetText("name", false);
    Type("q");
    EXPECT_EQ(box_->GetText(), "name");
    Click(0.3f);
    Press(kEnterKey);
    Press(kEscapeKey);
    // The parentheses keep the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(listener_.codes, (std::vector<std::uint32_t>{kEditEnterEvent, kEditEscapeEvent}));
    box_->SetEnabled(false);
    Type("q");
    EXPECT_EQ(box_->GetText(), "name");
}

TEST_F(EditBoxTest, AConcealedBoxShowsStarsWithoutTheFocusAndTheCaretBlinks) {
    box_->SetText("pw", false);
    box_->SetConcealed(true, false);
    EXPECT_EQ(box_->GetTextFrame()->GetText(true), "**");
    EXPECT_FALSE(box_->IsCaretLit());
    Click(0.3f);
    EXPECT_EQ(box_->GetTextFrame()->GetText(true), "pw");
    EXPECT_TRUE(box_->IsCaretLit());
    box_->look().cursorBlink = 0.5f;
    // The first 0.6 seconds pass the 0.5 interval once and put the caret out; 0.5 more pass it
    // again and light it.
    box_->PreDraw(0.6f, 0.0f, kBox);
    EXPECT_FALSE(box_->IsCaretLit());
    box_->PreDraw(0.5f, 0.0f, kBox);
    EXPECT_TRUE(box_->IsCaretLit());
    // With the second argument true the stars stay even though the box still has the focus.
    box_->SetConcealed(true, true);
    EXPECT_EQ(box_->GetTextFrame()->GetText(true), "**");
}

TEST_F(EditBoxTest, ALongTextScrollsSidewaysToKeepTheCaretInView) {
    Click(0.3f);
    std::string text;
    // This makes 74 characters, too many for the box's width at this font size.
    for (int i = 0; i < 12; ++i) text += "word" + std::to_string(i) + " ";
    Type(text);
    ASSERT_EQ(box_->GetText(), text);
    const auto shown = [this] { return box_->GetTextFrame()->GetText(false); };
    // The end with the caret shows; the start is cut off.
    ASSERT_FALSE(shown().empty());
    EXPECT_LT(shown().size(), text.size());
    EXPECT_EQ(text.substr(text.size() - shown().size()), shown());
    Press(kHome);
    EXPECT_EQ(text.substr(0, shown().size()), shown());
    // A press at the box's left end with a drag past it brings back what was cut on the left.
    Press(kEnd);
    // The number of characters hidden on the left, which is also the index of the first one shown.
    const std::size_t cut = text.size() - shown().size();
    MoveTo(0.1005f, 0.115f);
    Send(Mouse(kMouseDownEvent, 0.1005f, 0.115f, 1, 1));
    EXPECT_EQ(box_->caret(), cut);
    Send(Mouse(kMouseMoveEvent, 0.05f, 0.115f, 0, 1));
    EXPECT_LT(box_->caret(), cut);
    EXPECT_EQ(text.substr(box_->caret(), shown().size()), shown());
    Send(Mouse(kMouseUpEvent, 0.05f, 0.115f, 1, 0));
    // Once the text is short again it shows whole.
    Press(kEnd);
    // Shift with Home selects from the end back to the start, so one backspace empties the box.
    Key(kKeyDownEvent, kKeyModifier0);
    Press(kHome);
    Key(kKeyUpEvent, kKeyModifier0);
    Press(kBackspace);
    Type("short");
    EXPECT_EQ(shown(), "short");
}

}  // namespace
}  // namespace tessera
