// The running game's dialogs on the demo data, through the interface's own services: every name
// they bind resolves, and the alliance dialog's OK reaches the game state through the session.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game_interface_fixture.h"

#include "base/fixed_names.h"
#include "base/game_constants.h"
#include "base/game_text.h"
#include "base/ini_registry.h"
#include "base/standard_colors.h"
#include "entry/layer_hooks.h"
#include "game/alliance_commands.h"
#include "game/game.h"
#include "game/player.h"
#include "game/player_results.h"
#include "net/session_message.h"
#include "platform/objects/memory_stream.h"
#include "ui/frames/backdrop_frame.h"
#include "ui/frames/button_frame.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frames/list_box_frame.h"
#include "ui/frames/message_frame.h"
#include "ui/frames/root_frame.h"
#include "ui/frames/text_area_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/game/command/online_notice.h"
#include "ui/game/command/session_handlers.h"
#include "ui/game/dialogs/alliance_dialog.h"
#include "ui/game/dialogs/chat_target_panel.h"
#include "ui/game/dialogs/end_game_dialog_mode.h"
#include "ui/game/dialogs/notice_dialogs.h"
#include "ui/game/dialogs/quest_dialog.h"
#include "ui/game/dialogs/replay_clock.h"
#include "ui/game/dialogs/replay_panel.h"
#include "ui/game/dialogs/script_dialog_frame.h"
#include "ui/game/dialogs/script_dialog_view.h"
#include "ui/game/dialogs/transmission_frame.h"
#include "ui/game/dialogs/wait_notice.h"
#include "ui/game/dialogs/waiting_players_dialog.h"
#include "ui/game/input/chat_entry_box.h"
#include "ui/game/menu/game_menu_keys.h"
#include "ui/game/menu/game_menu_services.h"
#include "ui/game/modal/modal_dialog_mode.h"
#include "ui/game/panels/menu_button_bar.h"
#include "ui/game/selection/panel_parts.h"
#include "ui/game/world/world_events.h"

namespace tessera {
namespace {

// Fixture for the dialog tests: the demo's frame definitions are loaded before the game starts and
// released after it is gone, so frames built from a definition find it for as long as the game
// lives. GameScriptsTest builds on it.
class GameDialogsTest : public testing::GameInterfaceTest {
  protected:
    // The definitions must be in place before the root is made, because the root builds frames
    // such as the chat target panel from them. A failed ASSERT here returns from this method
    // alone.
    void BeforeGameStarts() override { ASSERT_EQ(LoadFrameDefinitionFiles(nullptr), 1); }
    // The base class takes the game down first, while the definitions are still loaded; releasing
    // them is the last step.
    void TearDown() override {
        GameInterfaceTest::TearDown();
        ReleaseUIDefinitions();
    }
    // The menu bar's button as a click on it reaches the root.
    void PressMenuBar(const std::uint32_t action) {
        // The event's code is the action itself and its frame is the menu bar, which is how the
        // root sees a bar button. This goes straight to the root, past the bar's own Press and
        // past the enabled state of its button.
        FrameEvent event(action);
        event.frame = root_->panels().menuBar();
        root_->OnChildEvent(event);
    }
};

// The definition, string, constant and icon names are checked with EXPECT, so one run reports all
// the missing ones and the failing name is printed with each.
TEST_F(GameDialogsTest, EveryNameTheDialogsBindResolvesInTheDemoData) {
    for (const char* const name :
         {alliance_names::kDefinition, alliance_names::kRowDefinition, chat_target_names::kDefinition,
          replay_panel_names::kDefinition, quest_dialog_names::kDefinition, quest_dialog_names::kRowIcon,
          quest_dialog_names::kRowCompleted, quest_dialog_names::kRowFailed,
          quest_dialog_names::kRowHighlight, waiting_dialog_names::kDefinition,
          waiting_dialog_names::kRowDefinition})
        EXPECT_NE(FindDefinition(name), nullptr) << name;
    // Receives the looked-up string; its contents are not examined, the return value 1 alone shows
    // that the name was found.
    char text[64];
    for (const char* const name :
         {alliance_names::kDefaultName, waiting_dialog_names::kDefaultNameFormat, wait_notice_names::kText,
          chat_target_names::kLineFormat, chat_target_names::kDefaultName, replay_panel_names::kSpeedFormat})
        EXPECT_EQ(GetDefinitionString(name, text, sizeof text), 1) << name;
    // Both steps are whole numbers and must be above 0, since a step of 0 would leave an amount
    // where it was.
    for (const char* const key : {alliance_names::kSmallStepKey, alliance_names::kBigStepKey})
        EXPECT_GT(GetGameConstInt(alliance_names::kSection, key), 0) << key;
    // The waiting dialog's two keys are read from the alliance dialog's section as well, so both
    // dialogs take their row layout from the same place.
    for (const char* const key :
         {alliance_names::kRowGapKey, alliance_names::kRowTopKey, waiting_dialog_names::kRowSpacingKey,
          waiting_dialog_names::kRowTopMarginKey})
        EXPECT_GT(GetGameConstFloat(alliance_names::kSection, key), 0.0f) << key;
    for (const char* const key : {script_dialog_names::kMarginKey, script_dialog_names::kButtonGapKey,
                                  script_dialog_names::kTitleExtraKey, script_dialog_names::kFirstButtonKey,
                                  script_dialog_names::kHeightUnitKey, script_dialog_names::kCentringKey})
        EXPECT_GT(GetGameConstFloat(script_dialog_names::kSection, key), 0.0f) << key;
    for (const char* const key : {replay_clock_names::kMsToSecondsKey, replay_clock_names::kRoundingKey,
                                  replay_clock_names::kHourFactorKey, replay_clock_names::kMinuteFactorKey})
        EXPECT_GT(GetGameConstFloat(replay_clock_names::kSection, key), 0.0f) << key;
    ASSERT_NE(root_->transmission(), nullptr) << "the root's transmission is of its class";
    // The last three numbers are times: the fifth argument is how long the transmission stays up,
    // the sixth how long the speaker talks. Here that is 2 seconds on screen with 1 second of
    // talk.
    root_->transmission()->Show(1, 0, "Scout", "Riders!", 2.0f, 1.0f, 0.0f);
    EXPECT_TRUE(root_->transmission()->active());
    // This fixture does not load the registry, so the test does it for the icon keys and destroys
    // it at the end. The lookups in between use EXPECT, which lets a missing key still reach that
    // cleanup.
    ASSERT_TRUE(GetIniRegistry().Load(fixed_names::kIniRegistryFile));
    for (const char* const key :
         {alliance_names::kGoldIconKey, alliance_names::kLumberIconKey, alliance_names::kGoldIconOffKey,
          alliance_names::kLumberIconOffKey, quest_dialog_names::kDefaultIconKey})
        EXPECT_NE(GetIniRegistry().Lookup(key), nullptr) << key;
    DestroyIniRegistry();
}

// Follows one trade from the dialog's boxes and amounts to the game state: the choices stay in the
// dialog until OK, travel as commands, and take effect when the game runs its next steps.
TEST_F(GameDialogsTest, TheAlliesButtonsDialogSendsOnlyWhatChangedAndTheGameStateAppliesIt) {
    Game& game = *GetGame();
    Player& local = *game.GetPlayer(game.LocalPlayerIndex());
    // Picks a slot that is not the local one: local 1 gives 2, any other local slot gives 1. The
    // slot must be playing before the dialog opens, or it would have no row to find.
    const int other = local.Index() == 1 ? 2 : 1;
    game.GetPlayer(other)->SetPlayingState(PlayingState::kPlaying);
    // The stat holds tenths of what the dialog shows: 250 gold is stored as 2500. The dialog's
    // amounts below are therefore compared with 250 and the stats with 2500.
    local.SetStat(kStatGold, 250 * 10);
    const std::int32_t otherGold = game.GetPlayer(other)->Stat(kStatGold);
    // Kept so that the end of the test can tell that shared vision towards third players was left
    // alone.
    const std::uint16_t visionBefore = local.AllianceMask(Alliance::kSharedVision);

    PressMenuBar(kMenuBarAllies);
    // The mode belongs to the root's dialogs and is reused: the same pointer and its dialog serve
    // for the second opening at the end.
    AllianceDialogMode* const mode = root_->dialogs().allianceDialogMode();
    ASSERT_TRUE(root_->input().IsCurrentInputMode(mode));
    AllianceDialog* const dialog = mode->dialog();
    ASSERT_NE(dialog, nullptr);
    AllianceRow* row = nullptr;
    // Rows are not indexed by player slot, so the row is found by asking the visible ones for
    // their player. The loop ends at the first match.
    for (int i = 0; i < kAllianceRows && row == nullptr; ++i) {
        if (dialog->row(i)->IsVisible() && dialog->row(i)->player() == other) row = dialog->row(i);
    }
    ASSERT_NE(row, nullptr) << "the other player has a row";

    // The big step never promises more than the player owns; lowering stops at 0.
    for (int i = 0; i < 4; ++i) row->ChangeAmount(true, true, true);
    // The promise stops at the 250 the player owns, and the dialog's total follows the row.
    EXPECT_EQ(row->goldAmount(), 250);
    EXPECT_EQ(dialog->totals().gold, 250);
    // All three arguments false lowers the lumber by the small step. Nothing was promised yet, so
    // the amount has to stay at 0 and not go negative.
    row->ChangeAmount(false, false, false);
    EXPECT_EQ(row->lumberAmount(), 0);

    // The control box needs both the allied and the vision box.
    CheckBoxFrame* const allied = row->box(0);
    // The box indices are fixed: 0 is allied, 1 is shared vision, 2 is shared control.
    CheckBoxFrame* const vision = row->box(1);
    CheckBoxFrame* const control = row->box(2);
    // A click toggles, so it is sent only to a box that is still unchecked. The test then starts
    // with both boxes checked whatever the alliance was before.
    if (!allied->IsChecked()) allied->OnClick(FrameMouseEvent(kMouseDownEvent));
    if (!vision->IsChecked()) vision->OnClick(FrameMouseEvent(kMouseDownEvent));
    EXPECT_TRUE(control->IsEnabled());
    control->OnClick(FrameMouseEvent(kMouseDownEvent));
    ASSERT_TRUE(control->IsChecked());
    // This toggles vision off again. What OK will send is now allied on, control off and 250 gold.
    vision->OnClick(FrameMouseEvent(kMouseDownEvent));
    EXPECT_FALSE(control->IsChecked()) << "unchecking the vision box unchecks the control box";
    EXPECT_FALSE(control->IsEnabled());

    ASSERT_NE(dialog->acceptButton(), nullptr);
    dialog->Accept();
    EXPECT_FALSE(root_->input().IsCurrentInputMode(mode)) << "OK closes the dialog";
    EXPECT_EQ(local.Stat(kStatGold), 2500) << "nothing changes before the commands come back";
    // The commands need game steps to come back through the session and be applied; the checks
    // below hold only after that.
    Run(20);
    EXPECT_TRUE(local.Grants(Alliance::kFriendly, other));
    EXPECT_FALSE(local.Grants(Alliance::kSharedControl, other));
    // The other player's own bit is masked out of both values, so the comparison covers everyone
    // else. With other = 1 the mask clears bit 1, the value 2, and keeps the rest.
    EXPECT_EQ(local.AllianceMask(Alliance::kSharedVision) & ~(1u << other), visionBefore & ~(1u << other));
    EXPECT_EQ(local.Stat(kStatGold), 0);
    // The whole promise has moved: 250 in the dialog is 2500 in the stat, taken from the local
    // player and added to the other.
    EXPECT_EQ(game.GetPlayer(other)->Stat(kStatGold), otherGold + 2500);
    // No command was refused on its way into the game state, so the results above do not hide a
    // lost one.
    EXPECT_EQ(DroppedAllianceCommands(), 0u);

    // Opened again with nothing changed, OK sends nothing.
    PressMenuBar(kMenuBarAllies);
    ASSERT_TRUE(root_->input().IsCurrentInputMode(mode));
    // AcceptChanges returns how much was sent. Neither the boxes nor the gold already given may go
    // out a second time, because the dialog compares with the state it opened on.
    EXPECT_EQ(dialog->AcceptChanges(), 0);
}

// Walks the panel through an empty player list, one listed player, a change of mode and finally an
// observer, and checks the target that results each time.
TEST_F(GameDialogsTest, TheChatTargetPanelChoosesWhoReadsAndAnObserverWritesOnlyToObservers) {
    ChatTargetPanel* const panel = root_->chatTargetPanel();
    ASSERT_NE(panel, nullptr) << "the root makes the panel from the demo's definition";
    Game& game = *GetGame();
    const int local = game.LocalPlayerIndex();
    // Empties every playing slot but the local one, so the list contents depend on this test and
    // not on the demo map's players.
    for (int slot = 0; slot < kPlayingSlotCount; ++slot) {
        if (slot != local) game.GetPlayer(slot)->SetPlayingState(PlayingState::kEmpty);
    }
    // The panel does not follow the players by itself here: after a change of their state
    // RefreshPlayers has to run before the list and the target are right.
    panel->RefreshPlayers();
    panel->SetMode(ChatTargetPanel::kOnePlayer);
    EXPECT_EQ(panel->GetTarget(), kChatToAll) << "with nobody listed one player means everybody";

    // Slot 4, or 5 when the local player sits in 4. It differs from the position in the list,
    // which will be 0, so a target built from the list position would be noticed.
    const int other = local == 4 ? 5 : 4;
    game.GetPlayer(other)->SetPlayingState(PlayingState::kPlaying);
    panel->RefreshPlayers();
    ASSERT_EQ(panel->playerList()->items().size(), 1u);
    // A single player is addressed by slot: the target is kChatToFirstPlayer plus 4 or 5, although
    // he is the first and sole entry of the list.
    EXPECT_EQ(panel->GetTarget(), kChatToFirstPlayer + other);
    EXPECT_EQ(ChooseChatTarget(true, false, panel), kChatToAllies) << "Ctrl still writes to the allies";
    // Without a modifier key the panel's choice decides.
    EXPECT_EQ(ChooseChatTarget(false, false, panel), kChatToFirstPlayer + other);
    // The mode boxes act as a group: choosing the allies unchecks the one-player box and disables
    // the list, which has a meaning only in one-player mode.
    panel->modeBox(ChatTargetPanel::kAllies)->OnClick(FrameMouseEvent(kMouseDownEvent));
    EXPECT_EQ(panel->mode(), ChatTargetPanel::kAllies);
    EXPECT_FALSE(panel->modeBox(ChatTargetPanel::kOnePlayer)->IsChecked());
    EXPECT_FALSE(panel->playerList()->IsEnabled());

    panel->AppendSystemLine("plain");
    // A system line is added as it is, while a player's line gets the sender in front. Slots count
    // from 0 and the shown number from 1, so slot 4 reads "Player 5: hello".
    panel->AppendLine(other, "hello");
    const std::vector<std::string>& lines = panel->lines()->lines();
    ASSERT_GE(lines.size(), 2u);
    // The last two lines are compared, not the whole list, so lines that were there before do not
    // matter.
    EXPECT_EQ(lines[lines.size() - 2], "plain");
    EXPECT_EQ(lines.back(), "Player " + std::to_string(other + 1) + ": hello") << "a sender without a name";

    // Making a non-playing slot the local player turns him into an observer for the panel. His
    // target is then the observers whatever mode was chosen, and Ctrl cannot widen it to the
    // allies.
    game.SetLocalPlayerIndex(kHostileNeutralPlayer);
    panel->RefreshPlayers();
    EXPECT_EQ(panel->GetTarget(), kChatToObservers);
    EXPECT_EQ(ChooseChatTarget(true, false, panel), kChatToObservers);
    EXPECT_FALSE(panel->modeBox(ChatTargetPanel::kEverybody)->IsEnabled());
    // Gives the game back its own local player before the fixture takes it down.
    game.SetLocalPlayerIndex(static_cast<std::uint16_t>(local));
}

TEST_F(GameDialogsTest, AnOnlineNoticeOfAShownKindIsAWhiteChatLineAndAChatPanelLine) {
    // Lets the running game put up its first messages, so that ClearAll below leaves an empty list
    // and the emptiness checks speak about the notices alone.
    Run(2);
    ChatTargetPanel* const panel = root_->chatTargetPanel();
    ASSERT_TRUE(panel != nullptr && root_->chatMessages() != nullptr);
    root_->chatMessages()->ClearAll();
    // The notice reaches the handler as the session reads it: the message id it arrives under
    // hands its bytes on for the handler to read.
    const auto hear = [this](const std::uint32_t kind, const bool whole = true) {
        // Writes a notice of the given kind from "Ann" with the text "see you" in the form it
        // travels in.
        std::vector<std::uint8_t> bytes = WriteOnlineNoticeMessage({kind, 0, "Ann", "see you"});
        // Without its last byte the message still arrives and is read by the session; it is the
        // handler that has to find it incomplete.
        if (!whole) bytes.pop_back();
        platform::objects::MemoryStream in(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        // Reading turns the message id into the handler's own event code, which the second ASSERT
        // checks. An ASSERT inside the lambda leaves the lambda, not the test, so a failure shows
        // up again in the checks after the call.
        SessionMessage notice(kOnlineNoticeMessageId);
        ASSERT_TRUE(ReadSessionMessage(in, notice));
        ASSERT_EQ(notice.code, session_handler_event::kOnlineNotice);
        root_->sessionHandlers().OnEvent(session_handler::kOnlineNotice, &notice);
    };
    // A local game does not register for the service's notices, so the session hands none over;
    // the handler still answers one given to it.
    hear(7);
    EXPECT_TRUE(root_->chatMessages()->DisplayedTexts().empty()) << "kind 7 is not shown";
    hear(19, false);
    // The cut notice uses kind 19, the same kind that is shown when whole just below, so its
    // absence comes from the missing byte and not from its kind.
    EXPECT_TRUE(root_->chatMessages()->DisplayedTexts().empty()) << "a notice cut short is dropped";
    hear(19);
    EXPECT_EQ(root_->chatMessages()->DisplayedTexts(), std::vector<std::string>{"Ann: see you"});
    ASSERT_FALSE(panel->lines()->lines().empty());
    // One notice goes to both places: the messages on the screen and the lines of the chat panel.
    EXPECT_EQ(panel->lines()->lines().back(), "Ann: see you");
    // Every shown kind has its text in the demo data.
    char key[32];
    // OnlineNoticeKey returns false for a kind that is not shown, and such kinds are skipped. For
    // the others it writes the key under which the string table must hold a text.
    for (std::uint32_t kind = 0; kind < 32; ++kind) {
        if (!OnlineNoticeKey(kind, key, sizeof key)) continue;
        EXPECT_TRUE(StringTable::HasKey("Strings", key)) << key;
    }
}

// The chat button toggles the target panel, and the panel's send button hides it and opens the
// chat box.
TEST_F(GameDialogsTest, TheMenuBarsChatButtonShowsTheChatTargetsWhoseSendOpensTheChatBox) {
    MenuButtonBar* const bar = root_->panels().menuBar();
    ChatTargetPanel* const panel = root_->chatTargetPanel();
    ASSERT_TRUE(bar != nullptr && panel != nullptr && root_->chatBox() != nullptr);
    ControlFrame* const chat = bar->button(MenuButtonBar::kChatButton);
    EXPECT_FALSE(chat->IsEnabled()) << "nobody to choose outside a network game";
    // Press on a disabled button must do nothing, so the panel stays hidden.
    bar->Press(MenuButtonBar::kChatButton);
    EXPECT_FALSE(panel->IsVisible());

    chat->SetEnabled(true);  // as in a network game
    bar->Press(MenuButtonBar::kChatButton);
    ASSERT_TRUE(panel->IsVisible());
    bar->Press(MenuButtonBar::kChatButton);
    EXPECT_FALSE(panel->IsVisible()) << "a second press hides it";
    bar->Press(MenuButtonBar::kChatButton);
    ASSERT_TRUE(panel->IsVisible());
    // The box takes the panel's choice as it opens (ChooseChatTarget, above); a local game
    // writes to everybody.
    panel->sendButton()->FireClick(1);
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_TRUE(root_->chatBox()->shown()) << "the chat box opens";
    // Closes the box again so that the fixture does not take the game down with a chat entry open.
    root_->chatBox()->SetShown(false);
}

TEST_F(GameDialogsTest, ATransmissionShowsItsSpeakersPortraitTalkingForItsTalkTime) {
    TransmissionFrame* const transmission = root_->transmission();
    ASSERT_NE(transmission, nullptr);
    ASSERT_NE(transmission->portrait(), nullptr) << "the definition's portrait";
    // Unit types are named by a code made from four characters; this one has a portrait in the
    // demo data.
    const std::uint32_t footman = CodeFromString("kfot");
    // The two sequence numbers the portrait is expected to ask its model for: standing by itself,
    // and talking on top of it while the talk time runs.
    constexpr std::uint32_t kStand = 4;
    constexpr std::uint32_t kTalk = 21;
    // Stays up for 2 seconds and talks for the first half second.
    transmission->Show(footman, 1, "Footman", "Riders!", 2.0f, 0.5f, 0.0f);
    const ModelInstance* const model = transmission->portrait()->GetModelFrameInstance();
    ASSERT_NE(model, nullptr) << "the speaker type's portrait model";
    EXPECT_EQ(transmission->portraitRequest(), (std::vector<std::uint32_t>{kStand, kTalk}))
        << "the demo model has no portrait sequence: it stands, talking";
    EXPECT_FALSE(transmission->portrait()->IsVisible())
        << "the demo model has no portrait camera: drawn without one it would cover the screen";
    // 0.6 seconds lie past the talk time of 0.5 but short of the 2 seconds on screen, so the
    // transmission is still active while the portrait has dropped the talking sequence.
    transmission->Advance(0.6f);
    EXPECT_TRUE(transmission->active());
    EXPECT_EQ(transmission->portraitRequest(), (std::vector<std::uint32_t>{kStand})) << "the talk is over";

    transmission->Show(footman, 2, "Footman", "Again", 2.0f, 0.0f, 0.0f);
    // The pointers are compared: a second line from the same type must not load its model again.
    // With a talk time of 0 the portrait stands from the beginning.
    EXPECT_EQ(transmission->portrait()->GetModelFrameInstance(), model) << "the same speaker keeps his model";
    EXPECT_EQ(transmission->portraitRequest(), (std::vector<std::uint32_t>{kStand}));
    // An unknown type loses the portrait but not the message; the old speaker's model must not
    // stay beside the new text.
    transmission->Show(CodeFromString("zzzz"), 0, "Nobody", "Who?", 2.0f, 1.0f, 0.0f);
    EXPECT_EQ(transmission->portrait()->GetModelFrameInstance(), nullptr)
        << "a type without a portrait clears it";
    EXPECT_TRUE(transmission->active());
    transmission->Stop();
}

// A script's dialog agent that counts what it hears.
class CountingAgent final : public ScriptDialogAgent {
  public:
    // The dialog asks its agent for the contents whenever it is shown, so the agent adds its
    // buttons again each time. The frame has to drop the old ones first, or a second show would
    // double them.
    void FillDialog(ScriptDialogFrame& frame) override {
        frame.SetTitle(title.c_str(), false);
        for (int i = 0; i < buttons; ++i)
            frame.AddButtonFromDefinition(("Option " + std::to_string(i)).c_str(), 0, false);
    }
    void ButtonClicked(const int index) override { clicked.push_back(index); }
    // The dialog asks this before passing on a click, so an agent that is gone is left alone.
    bool IsLive() const override { return live; }
    void ShowValue(const int value) override { shown.push_back(value); }

    // More than five buttons, so that indices beyond the first five are exercised.
    int buttons = 7;
    std::string title = "Choose";
    bool live = true;
    std::vector<int> clicked;
    std::vector<int> shown;
};

// What the dialog's listener (the mode that holds the interface for it) hears.
class DialogEvents final : public platform::objects::EventListener {
  public:
    // Stores the codes in the order they arrive and reports the event as handled; the registered
    // value is not needed.
    int OnEvent(std::int32_t /*value*/, platform::objects::Event* const event) override {
        if (event != nullptr) codes.push_back(event->code);
        return 1;
    }
    std::vector<std::uint32_t> codes;
};

// Checks the frame against a stand-alone agent and listener, without the game's own script
// dialogs, in this order: show twice, click, unknown code, gone agent, empty dialog, close.
TEST_F(GameDialogsTest, AScriptDialogReachesItsAgentWithEveryButtonAndNeverDuplicatesThem) {
    ASSERT_NE(root_->view().worldView(), nullptr);
    const platform::objects::RefPtr<ScriptDialogFrame> dialog =
        CreateScriptDialogFrame(*root_->view().worldView());
    ASSERT_NE(dialog, nullptr);
    DialogEvents heard;
    // The two events are registered separately: one tells of a clicked button, the other of a
    // dialog closed without an answer.
    dialog->RegisterHandler(kScriptDialogClickedEvent, &heard, 0);
    dialog->RegisterHandler(kScriptDialogClosedEvent, &heard, 0);
    CountingAgent agent;
    dialog->SetAgent(&agent);
    dialog->ShowDialog();
    dialog->ShowDialog();
    // Two shows of seven buttons must leave 7 and not 14.
    ASSERT_EQ(dialog->buttonCount(), 7u) << "a second show rebuilds the buttons";
    EXPECT_TRUE(dialog->IsVisible());
    // The height with seven buttons and a title, kept for comparison with the empty dialog.
    const float tall = dialog->GetHeight();

    // A click on a shown button is the button's code: the agent hears which, the dialog hides and
    // tells its listener, so that the interface is let go.
    dialog->button(1)->FireClick(1);
    EXPECT_EQ(agent.clicked, (std::vector<int>{1}));
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_EQ(heard.codes, (std::vector<std::uint32_t>{kScriptDialogClickedEvent}));
    // The seventh button reaches the agent as well, past the first five.
    dialog->ShowDialog();
    // Button codes run upward from kScriptDialogFirstButton, so first + 6 is the button with index
    // 6. The return value 1 means that the code was taken.
    EXPECT_EQ(dialog->HandleEvent(kScriptDialogFirstButton + 6), 1);
    EXPECT_EQ(agent.clicked, (std::vector<int>{1, 6}));
    EXPECT_FALSE(dialog->IsVisible());
    // With seven buttons the last valid code is first + 6; first + 7 must be refused and neither
    // the agent nor the listener may hear of it.
    EXPECT_EQ(dialog->HandleEvent(kScriptDialogFirstButton + 7), 0) << "no such button";
    EXPECT_EQ(heard.codes.size(), 2u) << "a code of no button tells nobody";
    agent.live = false;
    dialog->ShowDialog();
    // The click is still taken although the agent is gone: the dialog hides and tells its
    // listener, otherwise the interface would stay held by a dialog nobody answers.
    EXPECT_EQ(dialog->HandleEvent(kScriptDialogFirstButton), 1);
    EXPECT_EQ(agent.clicked.size(), 2u) << "a gone agent hears nothing";
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_EQ(heard.codes.back(), kScriptDialogClickedEvent) << "the interface is let go all the same";

    // The agent is changed while the dialog is hidden; the next show reads the new contents
    // through FillDialog.
    agent.buttons = 0;
    agent.title.clear();
    agent.live = true;
    dialog->ShowDialog();
    EXPECT_LT(dialog->GetHeight(), tall);
    // The layout has a floor of two height units, which applies when the title and the buttons
    // need less.
    EXPECT_NEAR(dialog->GetHeight(), 2.0f * LoadScriptDialogLayout().heightUnit, 1e-5f)
        << "an empty dialog gets the least height";
    dialog->CloseDialog();
    // Closing without a click gives the agent the value 0 through ShowValue and leaves its list of
    // clicks alone.
    EXPECT_EQ(agent.shown, (std::vector<int>{0}));
    EXPECT_EQ(heard.codes.back(), kScriptDialogClosedEvent);
    // The listener is a local object that is destroyed before the dialog's reference, so its
    // subscriptions are dropped here. The frame's own closing below then has no listener left to
    // reach.
    platform::objects::GetSubscriptionTable().DropListener(&heard);
    dialog->Close(true);
}

TEST_F(GameDialogsTest, TheEndOfGameDialogShowsItsTypesButtonsAndGrowsForThem) {
    auto made = CreateFrameFromDefinition(notice_names::kEndGameDefinition, root_, 0, 0);
    // The cast checks that the definition creates a frame of the dialog's class; a plain frame
    // would give null. The reference in made keeps ownership, and dialog is just a view of it.
    auto* const dialog = dynamic_cast<EndGameDialog*>(made.Get());
    ASSERT_NE(dialog, nullptr);
    struct Case {
        int type;
        bool options;
        bool first;
        bool second;
        const char* message;
    };
    // Columns: the result type, whether options are allowed, which option buttons must show, and
    // the default message. Type 0 shows the first option, 1 the second, 2 both; types 3 and 9 show
    // none. Type 9 is unknown and has an empty message.
    const Case cases[] = {
        {0, true, true, false, "You have been defeated."}, {1, true, false, true, "You are victorious!"},
        {2, true, true, true, "The game is over."},        {2, false, false, false, "The game is over."},
        {3, true, false, false, "The game has ended."},    {9, true, false, false, ""},
    };
    float tallest = 0.0f;
    for (const Case& c : cases) {
        // The same dialog is set up again for each case, so a button left visible by the case
        // before would be caught: type 2 with options comes directly before type 2 without them.
        dialog->Setup(c.type, nullptr, false, c.options);
        EXPECT_EQ(dialog->messageText()->GetText(false), c.message) << c.type;
        EXPECT_EQ(dialog->optionButton(0)->IsVisible(), c.first) << c.type;
        EXPECT_EQ(dialog->optionButton(1)->IsVisible(), c.second) << c.type;
        // Only the third case shows both buttons, so this keeps its height.
        if (c.first && c.second) tallest = dialog->GetHeight();
    }
    // The dialog now stands at the last case, type 9 without option buttons, which must be lower.
    EXPECT_GT(tallest, dialog->GetHeight()) << "two option buttons make the tallest dialog";
    // A given text takes the place of the type's default, here the victory message of type 1.
    dialog->Setup(1, "Given text", false, false);
    EXPECT_EQ(dialog->messageText()->GetText(false), "Given text");
    made->Close(true);

    auto notice = CreateFrameFromDefinition(notice_names::kNoticeDefinition, root_, 0, 0);
    auto* const one = dynamic_cast<NoticeDialog*>(notice.Get());
    ASSERT_NE(one, nullptr);
    one->SetText("Waiting for the host");
    one->EnableButton(false);
    EXPECT_FALSE(one->acceptButton()->IsEnabled());
    notice->Close(true);
}

// The counter lives outside the service object because EndGame is const and the installed object
// is a const static. Two tests share it, so both set it to 0 before they count.
int& GamesLeft() {
    static int left = 0;
    return left;
}

class CountingGameEnds final : public GameMenuServices {
  public:
    void EndGame() const override { ++GamesLeft(); }
};

TEST_F(GameDialogsTest, EachButtonOfTheEndOfGameDialogLeavesTheGameOnceAndLetsTheInterfaceGo) {
    // Static, because the port is given a reference and the object has to outlive its time there.
    // The counting service also keeps a click from really ending the running game.
    static const CountingGameEnds kCounting;
    GameMenuServicePort::Install(kCounting);
    const platform::objects::RefPtr<EndGameDialogMode> mode(new EndGameDialogMode(*root_));
    struct Case {
        const char* what;
        int button;  // 0 and 1 the options, 2 the end button
    };
    const Case cases[] = {{"the first option", 0}, {"the second option", 1}, {"the end button", 2}};
    for (const Case& c : cases) {
        GamesLeft() = 0;
        // Type 2 with options is the one setup in which both option buttons and the end button can
        // be clicked.
        ASSERT_TRUE(mode->Open(2, nullptr, false, true)) << c.what;
        EndGameDialog* const dialog = mode->dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(root_->input().IsCurrentInputMode(mode.Get())) << c.what;
        EXPECT_TRUE(dialog->IsVisible()) << c.what;
        EXPECT_EQ(dialog->messageText()->GetText(false), "The game is over.");
        ControlFrame* const button = c.button == 2 ? dialog->endButton() : dialog->optionButton(c.button);
        ASSERT_TRUE(button->IsVisible()) << c.what;
        button->FireClick(1);
        // The first click has already closed the dialog. The second reaches the button directly
        // through FireClick, so the mode itself has to ignore it.
        button->FireClick(1);
        EXPECT_EQ(GamesLeft(), 1) << c.what << ": a second click leaves nothing again";
        EXPECT_FALSE(root_->input().IsCurrentInputMode(mode.Get())) << c.what;
        EXPECT_FALSE(dialog->IsVisible()) << c.what;
    }
    // Ends the replacement, so later tests do not count into this test's service.
    GameMenuServicePort::TakeBack();
}

// The root's end-of-game dialog opens once the local player's result is decided, with the
// message of a defeat or a victory, and only once.
TEST_F(GameDialogsTest, TheEndOfGameDialogOpensOnceOnTheLocalPlayersDefeatOrVictory) {
    static const CountingGameEnds kCounting;
    GameMenuServicePort::Install(kCounting);
    Game& game = *GetGame();
    Player& local = *game.GetPlayer(game.LocalPlayerIndex());
    EndGameDialogMode* const mode = root_->dialogs().commandDialogMode();
    ASSERT_NE(mode, nullptr);
    // Without a decided result the call must not even create the dialog, hence the null check and
    // not a visibility check.
    root_->dialogs().ShowLocalResult();
    EXPECT_EQ(mode->dialog(), nullptr) << "nothing is decided yet";
    // The player has to be a playing user for EndPlayerGame to decide his result; the state of the
    // demo slot is therefore set and not assumed.
    local.SetPlayingState(PlayingState::kPlaying);
    local.SetController(Controller::kUser);
    EndPlayerGame(game, local.Index());
    ASSERT_EQ(local.Result(), GameOutcome::kLost);
    root_->dialogs().ShowLocalResult();
    ASSERT_NE(mode->dialog(), nullptr);
    EXPECT_TRUE(mode->dialog()->IsVisible());
    EXPECT_TRUE(root_->input().IsCurrentInputMode(mode));
    EXPECT_EQ(mode->dialog()->messageText()->GetText(false), "You have been defeated.");
    // A defeat with options would show the first option button, as the case table above has it. It
    // is hidden here, so the root opens the dialog without options.
    EXPECT_FALSE(mode->dialog()->optionButton(0)->IsVisible());
    GamesLeft() = 0;
    mode->dialog()->endButton()->FireClick(1);
    EXPECT_EQ(GamesLeft(), 1);
    // The result is still kLost, so the root has to remember that it has already shown it; asking
    // again must not bring back a dialog the player has answered.
    root_->dialogs().ShowLocalResult();
    EXPECT_FALSE(mode->dialog()->IsVisible()) << "shown once";
    GameMenuServicePort::TakeBack();
}

TEST_F(GameDialogsTest, ASessionsConnectionWaitShowsTheNoticeWhoseButtonWaitsBeforeItDismissesIt) {
    SessionHandlers& handlers = root_->sessionHandlers();
    // An empty message is enough: the two wait events are told apart by the value given to
    // OnEvent.
    SessionMessage message;
    handlers.OnEvent(session_handler::kWaitShow, &message);
    NoticeDialog* const notice = handlers.waitNotice().dialog();
    ASSERT_NE(notice, nullptr) << "made from the demo's definition";
    EXPECT_TRUE(handlers.waitNotice().shown());
    EXPECT_EQ(notice->messageText()->GetText(false), PanelString(wait_notice_names::kText));
    EXPECT_FALSE(notice->acceptButton()->IsEnabled()) << "a click meant for the game must not dismiss it";
    // The interface's clock is the real one.
    for (int frame = 0; frame < 150 && !notice->acceptButton()->IsEnabled(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Run(1);
    }
    ASSERT_TRUE(notice->acceptButton()->IsEnabled()) << "enabled after its delay";

    // A click on the button hides the notice; the end of the wait hides it too.
    UIRect rect;
    ASSERT_TRUE(notice->acceptButton()->GetRect(rect));
    // The click goes to the middle of the button as real mouse input, so it also depends on the
    // notice being placed where the pointer can hit it. Edges at 0.2 and 0.4 would give 0.3.
    const float x = 0.5f * (rect.left + rect.right);
    const float y = 0.5f * (rect.bottom + rect.top);
    // The move gets a frame of its own, so the interface can find the button under the pointer
    // before the press arrives.
    testing::SendMouseEvent(kMouseMoveEvent, x, y, 0);
    Run(1);
    testing::SendMouseEvent(kMouseDownEvent, x, y, kLeftMouseButton);
    testing::SendMouseEvent(kMouseUpEvent, x, y, kLeftMouseButton);
    Run(1);
    EXPECT_FALSE(handlers.waitNotice().shown());
    // The notice was already dismissed by the click; the end of the wait must cope with that and
    // leave the notice ready for the next one.
    handlers.OnEvent(session_handler::kWaitHide, &message);
    handlers.OnEvent(session_handler::kWaitShow, &message);
    EXPECT_TRUE(handlers.waitNotice().shown()) << "the next wait shows it again";
    // The delay starts anew with each showing: the button that was enabled a moment ago is
    // disabled again.
    EXPECT_FALSE(notice->acceptButton()->IsEnabled());
    handlers.OnEvent(session_handler::kWaitHide, &message);
    EXPECT_FALSE(handlers.waitNotice().shown());
}

// With the services the program's start installs (the quest log's source among them).
class GameScriptsTest : public GameDialogsTest {
  protected:
    // The base class loads the definitions first. The hooks and the registry follow, still before
    // the game starts, because the game reads its sources and colours while it starts.
    void BeforeGameStarts() override {
        GameDialogsTest::BeforeGameStarts();
        InstallLayerHooks();
        ASSERT_TRUE(GetIniRegistry().Load(fixed_names::kIniRegistryFile));
    }
    // The game goes first, then what it was using: the colours, the registry they came from and
    // last the hooks.
    void TearDown() override {
        GameDialogsTest::TearDown();
        // The player colours were read from the settings' colour images; a later game without
        // those settings would paint its units in them.
        ReleaseColorTextures();
        DestroyIniRegistry();
        RemoveLayerHooks();
    }
};

// The quests go into the running game through its quest manager, as a map script will make
// them; the log reads them through the source the program installs.
TEST_F(GameScriptsTest, TheQuestLogListsTheDiscoveredQuestsAndKeepsTheChosenOneOnARefresh) {
    namespace qf = quest_flags;
    GameQuests& quests = GetGame()->Quests();
    // Creates a quest, sets the given flags and the title, and returns its id. The third argument
    // of SetQuestFlags turns the flags on.
    const auto make = [&](const std::uint32_t flags, const char* const title) {
        const std::uint32_t quest = quests.CreateQuest();
        quests.SetQuestFlags(quest, flags, true);
        quests.SetQuestTitle(quest, title);
        return quest;
    };
    const std::uint32_t ford = make(qf::kDiscovered | qf::kOwnTexts, "Hold the ford");
    quests.SetQuestDescription(ford, "Keep the ford until dawn.");
    quests.SetQuestIcon(ford, "textures\\players\\Color02Tint.tga");
    // AddQuestItem returns the id of the new item, which is what marks it completed; the second
    // item stays open.
    quests.SetQuestItemCompleted(quests.AddQuestItem(ford, "Build a tower"), true);
    quests.AddQuestItem(ford, "Survive");
    // Not discovered, so the log must leave it out until the flag is set further down.
    const std::uint32_t hidden = make(qf::kOwnTexts, "Hidden");
    make(qf::kDiscovered | qf::kListSelector, "");
    // The four quests split up like this: the ford and the hills go to the main list, the one with
    // kListSelector to the optional list, and the hidden one to neither.
    const std::uint32_t hills = make(qf::kDiscovered | qf::kOwnTexts | qf::kCompleted, "Scout the hills");
    // A defeat condition is not tied to a quest; it appears as the last line among the items of
    // the chosen quest.
    quests.AddDefeatCondition("Lose your hall");
    // The addresses are compared: the log must read the running game's own book and not a copy.
    ASSERT_EQ(CurrentQuestBook(), &quests.Book()) << "the program installs the game's quests";

    PressMenuBar(kMenuBarQuests);
    ModalDialogMode* const mode = GetQuestDialogMode();
    ASSERT_NE(mode, nullptr);
    auto* const dialog = dynamic_cast<QuestDialog*>(mode->dialog());
    ASSERT_NE(dialog, nullptr) << "the quests button opens the quest log of its class";
    ASSERT_EQ(dialog->list(true)->items().size(), 2u) << "the undiscovered quest is in no list";
    EXPECT_EQ(dialog->list(true)->items()[0].text, "Hold the ford");
    EXPECT_EQ(dialog->list(true)->items()[1].text, "Scout the hills - Completed");
    ASSERT_EQ(dialog->list(false)->items().size(), 1u);
    EXPECT_EQ(dialog->list(false)->items()[0].text, "No quest") << "a quest without its own texts";
    EXPECT_EQ(dialog->titleText()->GetText(false), "No quest") << "at first the optional list's quest";
    EXPECT_EQ(dialog->description()->lines(),
              (std::vector<std::string>{"There is nothing more to know of this quest."}));
    // A quest without its own texts shows no items, not even the defeat condition.
    EXPECT_TRUE(dialog->items()->lines().empty());

    // Each shown row has its quest's icon left of its title and its state's marker at its end,
    // once the lists have drawn their rows.
    Run(2);
    // The reference is kept over the selection below, whose effect on the highlights is read
    // through it.
    const std::vector<QuestDialog::RowMarks>& main = dialog->rowMarks(true);
    // At least three rows are needed: two hold quests and the third shows how an unused row looks.
    ASSERT_GT(main.size(), 2u);
    ASSERT_TRUE(main[0].icon != nullptr && main[0].completed != nullptr && main[0].failed != nullptr &&
                main[0].highlight != nullptr)
        << "the marks' definitions are in the data";
    EXPECT_TRUE(main[0].icon->IsVisible());
    EXPECT_EQ(main[0].iconPath, "textures\\players\\Color02Tint.tga");
    EXPECT_FALSE(main[0].completed->IsVisible() || main[0].failed->IsVisible()) << "an open quest";
    EXPECT_TRUE(main[1].completed->IsVisible());
    EXPECT_FALSE(main[1].failed->IsVisible());
    EXPECT_FALSE(main[2].icon->IsVisible()) << "a row without a quest shows no marks";
    const char* const fallback = GetIniRegistry().Lookup(quest_dialog_names::kDefaultIconKey);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(dialog->rowMarks(false).at(0).iconPath, fallback) << "a quest without its own texts";
    // The title shows the optional list's quest, but that does not highlight a row of the main
    // list.
    EXPECT_FALSE(main[0].highlight->IsVisible()) << "nothing chosen yet";

    dialog->list(true)->SelectItem(0, true);
    EXPECT_TRUE(main[0].highlight->IsVisible()) << "the chosen quest's row";
    EXPECT_FALSE(main[1].highlight->IsVisible());
    EXPECT_EQ(dialog->titleText()->GetText(false), "Hold the ford");
    // A completed item carries a suffix, and the defeat condition follows the quest's two items.
    EXPECT_EQ(dialog->items()->lines(),
              (std::vector<std::string>{"- Build a tower (Completed)", "- Survive", "- Lose your hall"}));
    dialog->list(true)->SelectItem(1, true);
    EXPECT_EQ(dialog->titleText()->GetText(false), "Scout the hills");
    // One quest is chosen over both lists together; 0 stands for no choice.
    EXPECT_EQ(dialog->SelectedQuest(false), 0u) << "the other list lets go of its choice";
    // A quest found and one gone before the chosen one: the chosen quest stays chosen.
    quests.SetQuestFlags(hidden, qf::kDiscovered, true);
    // The list loses the ford and gains the hidden quest, so it has two entries again and the
    // count alone would not reveal a mix-up. The choice has to be kept by quest id.
    quests.DestroyQuest(ford);
    dialog->Refresh();
    EXPECT_EQ(dialog->list(true)->items().size(), 2u);
    EXPECT_EQ(dialog->SelectedQuest(true), hills);
    EXPECT_EQ(dialog->titleText()->GetText(false), "Scout the hills");
    // Takes the quest log's mode off the input stack, so the interface is free again before the
    // teardown.
    root_->input().PopInputMode();
}

// A dialog the game state shows to the local player comes up after the next step and holds the
// interface until he clicks one of its buttons; a dialog shown to another player shows nowhere
// here.
TEST_F(GameScriptsTest, TheDialogTheGameShowsTheLocalPlayerHoldsTheInterfaceUntilHeAnswers) {
    Game& game = *GetGame();
    ScriptDialogs& dialogs = game.Dialogs();
    const int local = game.LocalPlayerIndex();
    // Created first, so this dialog exists and is displayed while the local player must see
    // nothing; an id of 0 means that no dialog is shown.
    const std::uint32_t theirs = dialogs.Create();
    dialogs.AddButton(theirs, "Not here", 0);
    dialogs.Display(theirs, local == 1 ? 2 : 1, true);
    // The dialog is looked for as the game steps, so the test runs a few steps before it checks.
    Run(3);
    EXPECT_EQ(LocalScriptDialogShown(), 0u);

    const std::uint32_t dialog = dialogs.Create();
    dialogs.SetTitle(dialog, "Choose");
    dialogs.AddButton(dialog, "Fight", 0);
    dialogs.AddButton(dialog, "Flee", 0);
    dialogs.Display(dialog, local, true);
    Run(3);
    ScriptDialogFrame* const frame = LocalScriptDialogFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(LocalScriptDialogShown(), dialog);
    EXPECT_TRUE(frame->IsVisible());
    EXPECT_EQ(frame->title(), "Choose");
    ASSERT_EQ(frame->buttonCount(), 2u);
    // The shared modal mode is the one that holds the interface, which is why it is compared and
    // not a mode of the dialog's own.
    EXPECT_TRUE(root_->input().IsCurrentInputMode(&root_->input().modalFrameMode()))
        << "the dialog holds the interface";

    frame->button(1)->FireClick(1);
    EXPECT_FALSE(frame->IsVisible());
    EXPECT_FALSE(root_->input().IsCurrentInputMode(&root_->input().modalFrameMode()))
        << "the click lets it go";
    // The game still has the dialog displayed for the player, so further steps must remember his
    // answer and not open it again.
    Run(3);
    EXPECT_FALSE(frame->IsVisible()) << "an answered dialog does not come back";

    // Adding a button changes the dialog, which cancels the remembered answer: it returns with
    // three buttons.
    dialogs.AddButton(dialog, "Parley", 0);
    Run(3);
    EXPECT_TRUE(frame->IsVisible()) << "changed, it shows anew";
    EXPECT_EQ(frame->buttonCount(), 3u);
    // The interface has paused the local game for the dialog; the view hears the game state
    // hide it at the next look.
    dialogs.Display(dialog, local, false);
    // Called directly because a paused game takes no steps that would do it.
    ShowLocalScriptDialog();
    EXPECT_FALSE(frame->IsVisible());
    EXPECT_EQ(LocalScriptDialogShown(), 0u);
    EXPECT_FALSE(root_->input().IsCurrentInputMode(&root_->input().modalFrameMode()));
}

// While another root is the active one the interface cannot take the local player's dialog: its
// frame stays hidden and the interface free, and the dialog comes up at the first look once the
// interface's root is active again.
TEST_F(GameScriptsTest, ADialogTheInterfaceCannotShowYetStaysHiddenAndComesUpLater) {
    Game& game = *GetGame();
    // The dialog is displayed in the game state at once, but no step runs before the other root is
    // active, so the first look at it happens under the wrong root.
    const std::uint32_t dialog = game.Dialogs().Create();
    game.Dialogs().AddButton(dialog, "Onward", 0);
    game.Dialogs().Display(dialog, game.LocalPlayerIndex(), true);
    // Create hands over a reference; Adopt takes it without adding another, so the second root
    // goes away with this pointer.
    const auto other = platform::objects::RefPtr<RootFrame>::Adopt(RootFrame::Create());
    other->Activate();
    ShowLocalScriptDialog();
    // The fixture's root is made active again before the checks, so an early failure does not
    // leave the other root in charge.
    root_->Activate();
    ScriptDialogFrame* const frame = LocalScriptDialogFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->IsVisible());
    // The failed attempt must not count as shown. If it did, the next look would take the dialog
    // for one already up and it would never appear.
    EXPECT_EQ(LocalScriptDialogShown(), 0u);
    EXPECT_TRUE(root_->IsStandardModeCurrent()) << "the interface is not held for it";

    // Nothing is displayed anew here; the ordinary look of the next steps finds the dialog still
    // waiting.
    Run(3);
    EXPECT_TRUE(frame->IsVisible());
    EXPECT_EQ(LocalScriptDialogShown(), dialog);
    ASSERT_TRUE(root_->input().IsCurrentInputMode(&root_->input().modalFrameMode()));
    frame->button(0)->FireClick(1);
    // After the answer the root is back in its standard mode, so the delayed showing left no extra
    // input mode behind.
    EXPECT_TRUE(root_->IsStandardModeCurrent());
}

}  // namespace
}  // namespace tessera
