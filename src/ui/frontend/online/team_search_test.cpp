#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/frames/control_frame.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_test_support.h"
#include "ui/frontend/controls/tooltip_controls.h"
#include "ui/frontend/frontend_test_support.h"
#include "ui/frontend/online/check_lists.h"
#include "ui/frontend/online/online_service_state.h"
#include "ui/frontend/online/team_invite_dialog.h"
#include "ui/frontend/online/team_search_screen.h"
#include "ui/frontend/screen_table.h"

namespace tessera {
namespace {

TEST(TeamSizes, TwoToFourPlayersHaveAKindSlotAndNoOtherSize) {
    const struct {
        std::size_t size;
        std::uint32_t slot;
    } cases[] = {{0, frontend::kKindSlotCount}, {1, frontend::kKindSlotCount}, {2, 1}, {3, 2}, {4, 3},
                 {5, frontend::kKindSlotCount}};
    for (const auto& c : cases) EXPECT_EQ(KindSlotOfTeamSize(c.size), c.slot) << c.size;
}

class TeamInviteDialogTest : public testing::FrontEndFixture {
  protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        RegisterFrontEndControlTypes();
        RegisterScreenCreators();
        Load(R"(
Define "Frame" "NameCheckList" { Define "Slider" "ListScrollBar" { Width 0.01, Height 0.1, } }
Define "Frame" "TeamInvitationDialog" {
    Width 0.3, Height 0.3,
    Define "Frame" "TeamInviteListArea" { Width 0.2, Height 0.2, }
    Define "Button" "TeamInviteRefreshButton" { Width 0.1, Height 0.03, }
    Define "Button" "TeamInviteAcceptButton" { Width 0.1, Height 0.03, }
    Define "Button" "TeamInviteCancelButton" { Width 0.1, Height 0.03, }
}
)");
        made_ = CreateFrameFromDefinition(team_invite_names::kDefinition, nullptr, 0, 0);
        dialog_ = dynamic_cast<TeamInviteDialog*>(made_.Get());
        ASSERT_NE(dialog_, nullptr);
        // Without a connection the first request could not go: the dialog waits for one asked here.
        dialog_->AwaitList(5);
    }
    void TearDown() override {
        if (made_ != nullptr) made_->Close(true);
        FrontEndFixture::TearDown();
    }
    static protocol::ContactList Contacts(const std::vector<std::string>& names) {
        protocol::ContactList list;
        for (const std::string& name : names) list.contacts.push_back({name, 1, 0, {}});
        return list;
    }

    LayoutFramePtr made_;
    TeamInviteDialog* dialog_ = nullptr;
};

TEST_F(TeamInviteDialogTest, AnEmptyListKeepsInviteOffAndRefreshWaitsForTheCoolDown) {
    EXPECT_FALSE(dialog_->refreshButton()->IsEnabled()) << "no refresh while a list is asked for";
    dialog_->ListArrived(Contacts({}));
    EXPECT_FALSE(dialog_->acceptControl()->IsEnabled()) << "nobody to invite";
    dialog_->Advance(TeamInviteDialog::kCoolDownSeconds - 0.5f);
    EXPECT_FALSE(dialog_->refreshButton()->IsEnabled()) << "refresh waits for the cool-down";
    dialog_->Advance(1.0f);
    EXPECT_TRUE(dialog_->refreshButton()->IsEnabled());
}

TEST_F(TeamInviteDialogTest, ContactsAreListedUntickedAndAtMostThreeCanBeTicked) {
    dialog_->ListArrived(Contacts({"bob", "carol", "dave", "erin"}));
    ASSERT_EQ(dialog_->list()->ItemCount(), 4);
    EXPECT_TRUE(dialog_->acceptControl()->IsEnabled());
    EXPECT_TRUE(dialog_->CollectTicked().empty()) << "the contacts come unticked";
    for (std::int32_t i = 0; i < 4; ++i) dialog_->list()->RowTicked(*dialog_->list()->GetItem(i), true);
    EXPECT_EQ(dialog_->CollectTicked(), (std::vector<std::string>{"bob", "carol", "dave"}));
    dialog_->ListArrived(Contacts({"zed"}));
    EXPECT_EQ(dialog_->list()->ItemCount(), 4) << "a list nobody waits for is not taken";
}

}  // namespace
}  // namespace tessera
