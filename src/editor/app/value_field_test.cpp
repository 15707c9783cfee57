/*
 * Runs a ValueField on a real widget window with scripted typing, focus changes and spin clicks,
 * and checks the text it shows and the callbacks it sends. Most tests share a fixture with an
 * editable field that starts with whole values from 0 to 100; the last builds its own display-only
 * field to check the layout.
 */
#include "editor/app/value_field.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/app/editor_test_fixture.h"
#include "platform/toolkit/scripted_input.h"

namespace tessera {
namespace {

using platform::toolkit::ScriptedInput;
using platform::toolkit::WidgetWindow;

// The scripted input finds the edit and the spin by these ids.
constexpr int kEditId = 12;
constexpr int kSpinId = 13;

// Counts both callbacks, so a test can tell a commit or step from a mere change of text. The
// callbacks capture the fixture.
class ValueFieldTest : public testing_support::EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        window_ = std::make_unique<WidgetWindow>(nullptr, 0u);
        window_->Show(true);
        field_ = std::make_unique<ValueField>(*window_, 10, 20, 60, kEditId, kSpinId, 0);
        field_->SetChangeCallback([this] { ++changes_; });
        field_->SetEditCallback([this] { ++edits_; });
    }
    void TearDown() override {
        // The field goes before the window, because its destructor asks the window to destroy the
        // controls.
        field_.reset();
        window_.reset();
        EditorTest::TearDown();
    }
    std::unique_ptr<WidgetWindow> window_;
    std::unique_ptr<ValueField> field_;
    ScriptedInput input_;
    int changes_ = 0;
    int edits_ = 0;
};

TEST_F(ValueFieldTest, ANewFieldShowsZeroAndARaisedMinimumAtOnce) {
    EXPECT_EQ(field_->GetText(), "0");
    // The 0 on show lies below the new minimum and is raised to 5 without any input.
    field_->SetMinimum(5.0f);
    EXPECT_EQ(field_->GetText(), "5");
    field_->SetMaximum(2.0f);  // below the minimum: both go to 2
    EXPECT_EQ(field_->Minimum(), 2.0f);
    EXPECT_EQ(field_->GetText(), "2");
}

TEST_F(ValueFieldTest, ATypedValueIsClampedWhenTheFocusLeavesWithOneChangeCallback) {
    // Typing doesn't clamp: 150 stays in the edit until the focus leaves.
    input_.Retype(kEditId, "150");
    EXPECT_EQ(changes_, 0);
    EXPECT_EQ(edits_, 3);  // one per typed character
    input_.LeaveFocus();
    EXPECT_EQ(field_->GetText(), "100");
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(edits_, 3);  // the commit's own rewrite tells no one
    input_.Retype(kEditId, "50");
    input_.LeaveFocus();
    EXPECT_EQ(field_->GetIntValue(), 50);
    EXPECT_EQ(changes_, 2);
}

TEST_F(ValueFieldTest, AnEmptiedFieldStaysEmptyOnlyWhenOptional) {
    field_->SetValue(40.0f);
    input_.Retype(kEditId, "\b\b");
    input_.LeaveFocus();
    // Without the option an empty text reads as 0, which lies within the bounds and is written
    // back.
    EXPECT_EQ(field_->GetText(), "0");
    field_->SetOptional(true);
    input_.Retype(kEditId, "\b");
    input_.LeaveFocus();
    EXPECT_EQ(field_->GetText(), "");
    EXPECT_FALSE(field_->IsValid(false));
}

// One spin click: the field's settings, the value before it, the direction as +1 or -1, and the
// value expected after it. The step stays at its default of 1.
struct SpinCase {
    const char* name;
    bool real;
    bool wrap;
    bool circular;
    float minimum;
    float maximum;
    float start;
    int direction;
    float expected;
};

// With circular bounds 359.5 + 1 = 360.5, less the span of 360, gives 0.5. Whole numbers from 0 to
// 3 have a span of 4, so -1 becomes 3. In the empty range the span is 0, and 6 is clamped to 5.
TEST_F(ValueFieldTest, SpinStepsWrapOrStopAtTheBounds) {
    const SpinCase cases[] = {
        {"angle up from 360", true, true, true, 0.0f, 360.0f, 360.0f, 1, 1.0f},
        {"angle up from 359.5", true, true, true, 0.0f, 360.0f, 359.5f, 1, 0.5f},
        {"whole numbers up from the maximum", false, true, false, 0.0f, 3.0f, 3.0f, 1, 0.0f},
        {"whole numbers down from the minimum", false, true, false, 0.0f, 3.0f, 0.0f, -1, 3.0f},
        {"no wrap stops at the maximum", false, false, true, 0.0f, 100.0f, 100.0f, 1, 100.0f},
        {"an empty range cannot wrap", true, true, true, 5.0f, 5.0f, 5.0f, 1, 5.0f},
    };
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(c.name);
        field_->SetReal(c.real);
        field_->SetWrap(c.wrap);
        field_->SetCircular(c.circular);
        field_->SetMaximum(c.maximum);
        field_->SetMinimum(c.minimum);
        field_->SetValue(c.start);
        // Preparing the case changes the text as well; only the callbacks of the click are to be
        // counted.
        changes_ = edits_ = 0;
        input_.Spin(kSpinId, c.direction);
        EXPECT_FLOAT_EQ(field_->GetRealValue(), c.expected);
        EXPECT_EQ(changes_, 1);
        EXPECT_EQ(field_->Spin().GetValue(), 0);
        // Opens the range wide, so that in the next case neither bound setter has to move the
        // other bound.
        field_->SetMinimum(-1e6f);
        field_->SetMaximum(1e6f);
    }
}

// The text is read before the focus leaves, so only the character filter and the length limit have
// acted. That is why "125" stays although the maximum is 100.
TEST_F(ValueFieldTest, TheEditTakesTheCharactersAndWidthOfItsBounds) {
    struct RuleCase {
        bool real;
        float minimum;
        float maximum;
        const char* typed;
        const char* kept;
    };
    const RuleCase cases[] = {
        {false, 0.0f, 100.0f, "-12.5", "125"},
        {false, -10.0f, 5.0f, "-12.5", "-12"},  // the sign of -10 counts: three characters
        {true, 0.0f, 360.0f, "-12.5", "-12.5"},
        {true, 0.0f, 360.0f, "1234567", "123456"},  // three digits, a point and two decimals
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.typed);
        field_->SetReal(c.real);
        // Lowered first, so that the new maximum can't pull the minimum down with it.
        field_->SetMinimum(-1e6f);
        field_->SetMaximum(c.maximum);
        field_->SetMinimum(c.minimum);
        input_.Retype(kEditId, c.typed);
        EXPECT_EQ(field_->GetText(), c.kept);
    }
}

TEST_F(ValueFieldTest, TheFilterAdjustsEveryAcceptedValueAndAnUnchangedValueSendsNothing) {
    field_->SetFilterCallback(
        [](const float value) { return value - static_cast<float>(static_cast<int>(value) % 10); });
    // 47 is shown first, then the filter takes off 47 % 10 = 7 and 40 replaces it.
    field_->SetValue(47.0f);
    EXPECT_EQ(field_->GetText(), "40");
    edits_ = 0;
    // 40 passes the filter unchanged and equals the text on show, so nothing is written and no
    // edit is reported.
    field_->SetValue(40.0f);
    EXPECT_EQ(edits_, 0);
}

using ValueFieldLayoutTest = testing_support::EditorTest;

TEST_F(ValueFieldLayoutTest, ADisplayOnlyFieldShowsItsValueBesideAWideSpin) {
    WidgetWindow window(nullptr, 0u);
    // Declared after the window, so it is destroyed before it, as its destructor needs.
    ValueField field(window, 10, 20, 60, kEditId, kSpinId, ValueField::kDisplayOnly | ValueField::kWideSpin);
    EXPECT_EQ(field.Edit(), nullptr);
    ASSERT_NE(field.Display(), nullptr);
    // A static text sits one pixel lower than the given y of 20; the spin keeps that y.
    EXPECT_EQ(field.Display()->Bounds().y, 21);
    EXPECT_EQ(field.Display()->Bounds().height, 18);
    EXPECT_EQ(field.Spin().Bounds().x, 10 + 60 + 2);
    EXPECT_EQ(field.Spin().Bounds().width, 36);
    EXPECT_EQ(field.Spin().Bounds().height, 19);
    // The value can be set and read without an edit, since the static text holds it.
    field.SetValue(7.0f);
    EXPECT_EQ(field.GetText(), "7");
}

}  // namespace
}  // namespace tessera
