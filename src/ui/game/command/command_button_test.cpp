/*
 * Checks the command button through real mouse events, state bits and resolved layouts. The
 * fixture places one button with its own entry under the root frame and records each click event
 * it sends. Layout is deferred, so a test that changes points or state resolves pending layouts
 * before it reads a rectangle.
 */
#include "ui/game/command/command_button.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/frames/file_frame.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/frame_test_support.h"
#include "ui/game/input/command_events.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;
namespace sf = command_slot_flags;

struct ClickLog final : platform::objects::EventListener {
    int OnEvent(std::int32_t, platform::objects::Event* event) override {
        // The event lives only for the duration of the call, so a copy is kept and not the
        // pointer.
        if (const auto* const click = dynamic_cast<const CommandButtonEvent*>(event)) clicks.push_back(*click);
        return 1;
    }
    std::vector<CommandButtonEvent> clicks;
};

class CommandButtonTest : public testing::FrameFixture {
  protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // The button owns its entry, so the tests can fill slots directly; with a null host it
        // never opens a tooltip.
        button_ = RefPtr<CommandButton>::Adopt(CommandButton::Create(root_.Get(), true, nullptr));
        SetFramePoint(*button_, 0, *root_, 0, 0.1f, -0.1f, true);
        button_->SetClickListener(&log_);
        // By itself the button accepts only the left mouse button, and the right click test needs
        // both.
        button_->AddAcceptedButtons(2);
        ResolvePendingLayouts();
    }
    void TearDown() override {
        // Released while the root frame and the click log still exist, before the base fixture is
        // taken down.
        button_ = nullptr;
        FrameFixture::TearDown();
    }
    // Needs a resolved layout, since the click point comes from the button's rectangle. The press
    // reports the button as held and the release reports none held.
    void ClickCentre(const std::uint32_t mouse) {
        UIRect rect;
        ASSERT_TRUE(button_->GetRect(rect));
        const float x = 0.5f * (rect.left + rect.right);
        const float y = 0.5f * (rect.bottom + rect.top);
        MoveTo(x, y);
        Send(Mouse(kMouseDownEvent, x, y, mouse, mouse));
        Send(Mouse(kMouseUpEvent, x, y, mouse, 0));
    }

    RefPtr<CommandButton> button_;
    ClickLog log_;
};

// Slot 0 answers mask 1 and slot 1 answers mask 2. The marker and right button bits are stripped,
// so slot 1 sends 0x1 | 0x100000 = 0x100001.
TEST_F(CommandButtonTest, AClickSendsTheSlotOfThePressedMouseButtonAndADisabledSlotSendsNothing) {
    CommandEntry& entry = *button_->entry();
    entry.SetSlot(0, 0xD0004, 0x1 | sf::kMarker);
    entry.SetSlot(1, 0xD0005, 0x1 | sf::kRightButton | 0x100000);
    ClickCentre(1);
    ClickCentre(2);
    ASSERT_EQ(log_.clicks.size(), 2u);
    EXPECT_EQ(log_.clicks[0].order, 0xD0004u);
    EXPECT_EQ(log_.clicks[0].targetFlags, 0x1u) << "the entry's own bits stay behind";
    EXPECT_EQ(log_.clicks[1].order, 0xD0005u);
    EXPECT_EQ(log_.clicks[1].targetFlags, 0x100001u) << "the button's order bits go along";

    // Set straight on the live entry: the slot is looked up at each click, so the change counts at
    // once and the log stays at two.
    entry.flags[0] |= sf::kDisabled;
    ClickCentre(1);
    EXPECT_EQ(log_.clicks.size(), 2u);
}

TEST_F(CommandButtonTest, ThePressedButtonsIconShrinksOnEverySideAndGrowsBackOnRelease) {
    ResolvePendingLayouts();
    UIRect up;
    ASSERT_TRUE(button_->icon()->GetRect(up));
    UIRect own;
    ASSERT_TRUE(button_->GetRect(own));
    EXPECT_EQ(up, own) << "released, the icon fills the button";

    button_->SetStateBits(kControlPushed);
    ResolvePendingLayouts();
    UIRect down;
    ASSERT_TRUE(button_->icon()->GetRect(down));
    // 0.05 * 0.038 = 0.0019, far above the tolerance of 1e-6, so an icon that did not move would
    // fail.
    constexpr float kInset = CommandButton::kPressedInset * CommandButton::kSize;
    EXPECT_NEAR(down.left - up.left, kInset, 1e-6f);
    EXPECT_NEAR(up.right - down.right, kInset, 1e-6f);
    EXPECT_NEAR(up.top - down.top, kInset, 1e-6f);
    EXPECT_NEAR(down.bottom - up.bottom, kInset, 1e-6f);

    button_->ClearStateBits(kControlPushed);
    ResolvePendingLayouts();
    UIRect back;
    ASSERT_TRUE(button_->icon()->GetRect(back));
    EXPECT_EQ(back, up);
}

// Follows the label from not made, through shown, pressed and released, to hidden; once made it is
// kept and only hidden.
TEST_F(CommandButtonTest, TheNumberIsMadeOnlyWhenShownAndMovesWithThePressedIcon) {
    button_->ShowNumber(false);
    EXPECT_FALSE(button_->hasNumberLabel()) << "hiding a number never shown makes no label";
    button_->SetNumber(12);
    ResolvePendingLayouts();
    ASSERT_TRUE(button_->hasNumberLabel());
    UIRect up;
    ASSERT_TRUE(button_->numberLabel()->GetRect(up));
    UIRect own;
    ASSERT_TRUE(button_->GetRect(own));
    EXPECT_NEAR(up.right, own.right, 1e-6f);
    EXPECT_NEAR(up.bottom, own.bottom, 1e-6f);

    button_->SetStateBits(kControlPushed);
    ResolvePendingLayouts();
    UIRect down;
    ASSERT_TRUE(button_->numberLabel()->GetRect(down));
    // Right and bottom are compared because the label hangs from the button's lower right corner.
    EXPECT_NEAR(down.right - up.right, CommandButton::kPressedNumberX, 1e-6f);
    EXPECT_NEAR(down.bottom - up.bottom, CommandButton::kPressedNumberY, 1e-6f);

    button_->ClearStateBits(kControlPushed);
    ResolvePendingLayouts();
    UIRect back;
    ASSERT_TRUE(button_->numberLabel()->GetRect(back));
    EXPECT_EQ(back, up);
    button_->ShowNumber(false);
    EXPECT_FALSE(button_->numberLabel()->IsVisible());
}

}  // namespace
}  // namespace tessera
