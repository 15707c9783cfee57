// The settings panel, its summary and the slot panel built from the demo data's definitions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "ui/frames/button_frame.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/pending_layouts.h"
#include "ui/frames/popup_menu_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/frontend_test_support.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"
#include "ui/frontend/setup/game_settings_panel.h"
#include "ui/frontend/setup/game_setup_model.h"
#include "ui/frontend/setup/setup_session_fake.h"
#include "ui/frontend/setup/setup_slot_choices.h"
#include "ui/frontend/setup/setup_slot_panel.h"

namespace tessera {
namespace {

// The demo data's own definitions of the panel and the summary.
std::string SinglePlayerFrames() {
    // Without the variable the path starts at the working directory. A file that cannot be opened
    // adds no characters, so the function then returns an empty text and reports nothing itself.
    const char* const root = std::getenv("TESSERA_SOURCE_DIR");
    std::ifstream file(std::string(root != nullptr ? root : ".") +
                       "/data/base/ui/frames/single_player.frames");
    std::stringstream text;
    text << file.rdbuf();
    // The program's own control types are not known to the bare parser; the panels use none.
    std::string frames = text.str();
    // 15 is the length of the searched name with its two quotes, which keep longer names that
    // merely contain it from matching. The search goes on from the same position, and since the
    // new text does not contain the old one, the loop ends.
    for (std::size_t at = frames.find("\"TooltipButton\""); at != std::string::npos;
         at = frames.find("\"TooltipButton\"", at))
        frames.replace(at, 15, "\"Button\"");
    return frames;
}

// Holds the frames a test makes until the fixture goes, which is after the locals of the test body
// are gone.
class SinglePlayerFramesTest : public testing::FrontEndFixture {
  protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        RegisterScreenCreators();
        Load(SinglePlayerFrames().c_str());
        manager_ = GetScreenManager();
    }
    template <typename Type>
    Type* Make(const char* const name) {
        // The list keeps a reference to the frame, so the bare pointer handed back stays good for
        // the whole test. A frame of another type gives null, which the tests check before they go
        // on.
        frames_.push_back(CreateFrameFromDefinition(name, manager_, 0, 0));
        return dynamic_cast<Type*>(frames_.back().Get());
    }
    // Boxes count from 0, so Checked(2) reads the frame named SettingsCheck2. That frame must
    // already exist, as the result of the cast is used without a check.
    bool Checked(int box) const {
        const std::string name = "SettingsCheck" + std::to_string(box);
        return dynamic_cast<CheckBoxFrame*>(GetFrameByName(name.c_str(), 0))->IsChecked();
    }

    ScreenManager* manager_ = nullptr;
    std::vector<LayoutFramePtr> frames_;
};

TEST_F(SinglePlayerFramesTest, ThePanelShowsAndGivesBackTheSettingsWord) {
    GameSettingsPanel* const panel = Make<GameSettingsPanel>("GameSettingsPanel");
    ASSERT_NE(panel, nullptr);
    // 1608 is 0x648, the same word the summary test below treats as the standard one.
    EXPECT_EQ(panel->GetFlags(), 1608u) << "the default word after loading";
    EXPECT_TRUE(Checked(0) && Checked(1) && !Checked(2));
    // 0x600 and 0x400 differ in 0x200 alone, so the two calls together show that this bit decides
    // box 0 while 0x400 is set.
    panel->SetFlags(0x600);
    EXPECT_TRUE(Checked(0)) << "0x600 checks box 1";
    panel->SetFlags(0x400);
    EXPECT_FALSE(Checked(0)) << "0x400 alone does not";
    // The new word replaces the former one whole: had 0x400 stayed from the call before, 0x10434
    // would come back instead of 0x10034.
    panel->SetFlags(0x10000 | 0x30 | 0x4);
    EXPECT_EQ(panel->GetFlags(), 0x10000u | 0x30u | 0x4u);
    panel->EnableSetting(5, false);
    EXPECT_FALSE(panel->IsSettingEnabled(5));
    EXPECT_TRUE(panel->IsSettingEnabled(3));
    EXPECT_TRUE(panel->IsSettingEnabled(9)) << "a setting outside the panel counts as enabled";
}

TEST_F(SinglePlayerFramesTest, TheSummaryStaysHiddenForTheStandardWord) {
    GameSettingsSummary* const summary = Make<GameSettingsSummary>("GameSettingsSummary");
    ASSERT_NE(summary, nullptr);
    // Show has not been called yet, so the summary must be hidden from its creation on.
    EXPECT_FALSE(summary->IsVisible());
    // 0x649 is the standard 0x648 with the lowest bit added; one differing bit is enough to bring
    // the summary up.
    summary->Show(0x649);
    ASSERT_TRUE(summary->IsVisible());
    EXPECT_EQ(summary->line(0)->GetText(false), "Yes");
    EXPECT_EQ(summary->line(1)->GetText(false), "Yes");
    EXPECT_EQ(summary->line(2)->GetText(false), "No");
    EXPECT_EQ(summary->line(6)->GetText(false), "Hide terrain");
    summary->Show(0x648);
    EXPECT_FALSE(summary->IsVisible()) << "hidden again though it was shown";
}

// Entries 0 to 2 carry their own index and a random race, the entries after them controller 2. The
// slot panel tests rely on the limit of 3 for their row count.
frontend::MapPlayers MapOfThree() {
    frontend::MapPlayers map;
    map.playerLimit = 3;
    for (std::uint8_t p = 0; p < 3; ++p) map.players[p] = frontend::MapPlayer{0, p, p, frontend::kRandomRace};
    for (std::size_t p = 3; p < map.players.size(); ++p) map.players[p].controller = 2;
    return map;
}

TEST_F(SinglePlayerFramesTest, TheSlotPanelShowsOneRowPerSlotAndTheRowsAskTheModel) {
    frontend::FakeSetupSession session;
    frontend::GameSetupModel model(session, 0);
    model.SetMode(frontend::kModeLocalLobby);
    model.SetMapPlayers(MapOfThree());
    // The slots must be set up before the panel reads them. In this mode the call yields a person
    // in slot 0, a computer in slot 1 and an open slot 2, as the expectations below show.
    ASSERT_TRUE(model.InitSlots(false, true, false, 0));
    SetupSlotPanel* const panel = Make<SetupSlotPanel>("SetupSlotPanel");
    ASSERT_NE(panel, nullptr);
    // Rows are laid out against the panel's rectangle, so its size and anchor are settled before
    // the model is attached; otherwise the layout would wait for a later draw.
    SetFrameWidth(*panel, 0.4f);
    SetFrameHeight(*panel, 0.3f);
    SetFramePoint(*panel, 0, *manager_, 0, 0.0f, 0.0f, true);
    ResolvePendingLayouts();
    panel->SetLocalPlayer(true, session.localSlot);
    panel->SetSlotNames([&session](const std::uint8_t slot) {
        return slot == session.localSlot ? std::string("Tester") : std::string();
    });
    panel->SetObserverChoice(true);
    // The local player, the names and the observers' choice are set first, so that Refresh fills
    // the rows with them.
    panel->Attach(&model);
    panel->Refresh();
    ASSERT_EQ(panel->rows().size(), 3u);
    SetupSlotRow& mine = *panel->rows()[0];
    SetupSlotRow& computer = *panel->rows()[1];
    EXPECT_EQ(mine.kindIndex(), frontend::kKindPerson);
    EXPECT_EQ(mine.kindPopup()->GetTextButtonPart()->GetTextPart()->GetText(false), "Tester");
    EXPECT_EQ(computer.kindIndex(), frontend::kKindComputer);
    EXPECT_EQ(panel->rows()[2]->kindIndex(), frontend::kKindOpen);
    EXPECT_EQ(panel->FindLocalRow(), &mine);
    // Every row's kind popup offers open, closed and computer, and nothing else (no levels).
    const std::vector<FrameListItem> kinds = {{"Open", frontend::kKindOpen},
                                              {"Closed", frontend::kKindClosed},
                                              {"Computer", frontend::kKindComputer}};
    for (const auto& row : panel->rows()) EXPECT_EQ(row->kindPopup()->GetMenuPart()->items(), kinds);

    // Closing the open slot from its popup goes through the model, whose change the row shows.
    SetupSlotRow& open = *panel->rows()[2];
    open.kindPopup()->SelectItem(frontend::kKindClosed, true);
    // Both ends are checked: the model's record must be closed, and the row, which does not change
    // itself, must have taken the new kind from the model.
    EXPECT_EQ(model.List().records[2].state, frontend::kSlotClosed);
    EXPECT_EQ(open.kindIndex(), frontend::kKindClosed);

    // The team menu: one entry per team and the observers' entry, which asks for team 12; a
    // computer's menu has no observers' entry.
    mine.OnEvent(SetupSlotRow::kTeamButton, nullptr);
    ASSERT_NE(mine.choiceMenu(), nullptr);
    EXPECT_EQ(mine.choiceMenu()->ItemCount(), static_cast<std::int32_t>(mine.teamCount()) + 1);
    // Entries count from 0, so the index equal to the team count is the one after the last team:
    // with three teams, entries 0 to 2 are teams and entry 3 is the observers'.
    mine.Choose(static_cast<int>(mine.teamCount()));
    EXPECT_EQ(model.List().records[0].team, frontend::kNoTeam);
    computer.OnEvent(SetupSlotRow::kTeamButton, nullptr);
    ASSERT_NE(computer.choiceMenu(), nullptr);
    EXPECT_EQ(computer.choiceMenu()->ItemCount(), static_cast<std::int32_t>(computer.teamCount()));
    // Disabling the colour button leaves a menu of teams open.
    computer.EnableParts(SetupSlotRow::kPartColour, false);
    EXPECT_TRUE(computer.choiceMenu()->IsVisible());
    // The menu is hidden, not dropped: choiceMenu() still gives the frame, so its visibility can
    // be read afterwards.
    computer.EnableParts(SetupSlotRow::kPartTeam, false);
    EXPECT_FALSE(computer.choiceMenu()->IsVisible());
    // The panel stays in the fixture's list while the model ends with this body, so the panel has
    // to stop listening here.
    panel->Attach(nullptr);
}

// Every seated person's row shows that person's name, the local player's and every other's; a
// person the session knows no name of shows the person text ("Player").
TEST_F(SinglePlayerFramesTest, EverySeatedPersonsRowShowsTheirName) {
    // The joiner is a network slot, known is what the name lookup answers for it, and shown is the
    // text its row must end up with.
    struct Case {
        const char* what;
        std::uint8_t joiner;
        const char* known;
        const char* shown;
    };
    const Case cases[] = {
        {"a named joiner", 2, "Guest", "Guest"},
        {"a joiner without a name", 3, "", "Player"},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message. A failed ASSERT leaves the whole test, so a case
        // after it does not run.
        SCOPED_TRACE(c.what);
        frontend::FakeSetupSession session;
        frontend::GameSetupModel model(session, 0);
        model.SetMode(frontend::kModeCustom);
        model.SetMapPlayers(MapOfThree());
        ASSERT_TRUE(model.InitSlots(false, true, false, 0));
        SetupSlotPanel* const panel = Make<SetupSlotPanel>("SetupSlotPanel");
        ASSERT_NE(panel, nullptr);
        panel->SetLocalPlayer(true, session.localSlot);
        // A slot that is neither the local one nor the joiner's gives "?", so a row asking with a
        // wrong number shows a text that no case expects.
        panel->SetSlotNames([&](const std::uint8_t slot) {
            return std::string(slot == session.localSlot ? "Host" : slot == c.joiner ? c.known : "?");
        });
        panel->Attach(&model);
        panel->Refresh();
        // The player joins after the rows were filled and no second Refresh follows, so the name
        // has to reach the row through the model's change.
        ASSERT_TRUE(model.AssignJoiningPlayer(c.joiner));
        ASSERT_EQ(panel->rows().size(), 3u);
        // Takes the index of a setup slot, not a network slot, which is why the callers go through
        // FindSlotById.
        const auto shown = [&](const std::uint32_t slot) {
            return panel->rows()[slot]->kindPopup()->GetTextButtonPart()->GetTextPart()->GetText(false);
        };
        EXPECT_EQ(shown(model.FindSlotById(session.localSlot)), "Host");
        EXPECT_EQ(shown(model.FindSlotById(c.joiner)), c.shown);
        // Model and session end with each turn of the loop while the panel lives on in the
        // fixture, so it is detached before they go.
        panel->Attach(nullptr);
    }
}

}  // namespace
}  // namespace tessera
