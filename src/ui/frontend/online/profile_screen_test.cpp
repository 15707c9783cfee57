// The profile screen's ladder panels, race rows and team rows as the service's records fill them.
#include "ui/frontend/online/profile_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "base/game_constants.h"
#include "base/game_context.h"
#include "model/model.h"
#include "model/scene_model_instance.h"
#include "model/scene_model_services.h"
#include "net/net_names.h"
#include "net/net_provider.h"
#include "net/net_session.h"
#include "net/online_connection.h"
#include "net/online_provider.h"
#include "ui/frames/edit_box_frame.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/controls/screen_tooltip.h"
#include "ui/frontend/controls/tooltip_controls.h"
#include "ui/frontend/frontend_test_support.h"
#include "ui/frontend/online/online_service_state.h"
#include "ui/frontend/online/online_test_connection.h"
#include "ui/frontend/online/profile_bar_frame.h"
#include "ui/frontend/screen_lookups.h"
#include "ui/frontend/screen_table.h"

namespace tessera {
namespace {

using protocol::LadderCodeRecord;
using protocol::LadderRecordReply;
using protocol::TeamRecord;

// The first word, 3 | 2 << 16, holds the wins in its low half and the losses in its high half. The
// second, 7 | 0x81 << 8 | 60 << 16, is 0x003C8107: level in the lowest byte, progress in the next,
// experience in the upper half. The rank is a word of its own.
TEST(ProfileFigures, TheLadderWordsUnpackAndTheWinShareRounds) {
    // 3 wins, 2 losses; level 7, progress -127 (0x81), experience 60; rank 4.
    const LadderFigures f =
        LadderFiguresOf({protocol::kSoloLadderCode, 3 | 2u << 16, 7 | 0x81u << 8 | 60u << 16, 4});
    EXPECT_EQ(f.wins, 3u);
    EXPECT_EQ(f.losses, 2u);
    EXPECT_EQ(f.level, 7u);
    // The progress byte is signed: 0x81 is 129, and 129 - 256 = -127. Read without its sign it
    // would come out as 129 and push the bar to its full end.
    EXPECT_EQ(f.progress, -127);
    EXPECT_EQ(f.experience, 60u);
    EXPECT_EQ(f.rank, 4u);
    // 2 of 3 games is 66.7 percent, so the share rounds to the nearest and does not cut to 66. No
    // games must not divide by zero, and 65535 + 65535 = 131070 needs a sum wider than the 16 bits
    // each count is packed in.
    const struct {
        std::uint32_t wins, losses;
        const char* text;
    } shares[] = {{0, 0, "0%"}, {1, 0, "100%"}, {0, 5, "0%"}, {2, 1, "67%"}, {65535, 65535, "50%"}};
    for (const auto& c : shares)
        EXPECT_EQ(WinShareText(c.wins, c.losses), c.text) << c.wins << "/" << c.losses;
}

TEST(ProfileFigures, TheBarRunsFromNothingAtTheLowestProgressToTheScaleAtTheHighest) {
    // The values fit (progress + 127) / 254 * scale: progress 0 gives 127 / 254 = 0.5, and 127
    // gives 1, doubled by a scale of 2. The lowest value a signed byte can hold, -128, would fall
    // just below zero, hence the clamp.
    const struct {
        std::int32_t progress;
        float scale, value;
    } cases[] = {{-127, 1.0f, 0.0f},
                 {0, 1.0f, 0.5f},
                 {127, 1.0f, 1.0f},
                 {127, 2.0f, 2.0f},
                 // Outside the byte's range the bar stays at its ends.
                 {-128, 1.0f, 0.0f},
                 {300, 1.0f, 1.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ProfileBarValue(c.progress, c.scale), c.value) << c.progress << " x" << c.scale;
}

// The cut to six comes before the sorting. Sorting first would bring order 50 to the top and push
// out the team with order 1.
TEST(ProfileFigures, TheFirstSixTeamsShowTheLatestFirstAndEqualOnesInTheirOrder) {
    std::vector<TeamRecord> teams;
    for (const std::uint64_t order : {3u, 9u, 3u, 1u, 7u, 9u, 50u}) {
        TeamRecord team;
        team.order = order;
        // The wins serve as a mark of the team's place in the input: the size is read before the
        // push, so the teams get 0 to 6.
        team.wins = static_cast<std::uint16_t>(teams.size());
        teams.push_back(team);
    }
    const auto shown = ShownTeamRecords(teams);
    // The seventh (order 50) is not among the first six.
    ASSERT_EQ(shown.size(), 6u);
    // The six orders 3, 9, 3, 1, 7, 9 sort to 9, 9, 7, 3, 3, 1, which are the places 1, 5, 4, 0,
    // 2, 3. The pairs 1, 5 and 0, 2 hold only with a stable sort.
    const std::uint16_t expected[] = {1, 5, 4, 0, 2, 3};
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i].wins, expected[i]) << i;
    EXPECT_TRUE(ShownTeamRecords({}).empty());
}

// The service's connection as the session holds it: it takes the two requests and the test
// answers them through the session.
class RecordingOnlineProvider final : public testing::OnlineTestConnection {
  public:
    static std::unique_ptr<NetProvider> Make() { return std::make_unique<RecordingOnlineProvider>(); }
    // The request numbers 11 to 14 differ by kind of request, so a test can answer one of them by
    // its number, or use a number that was not given out, such as 99.
    std::uint32_t OnlineGetProfile(const std::string& name) override {
        asked.push_back("profile " + name);
        return 11;
    }
    std::uint32_t OnlineRequestLadderRecord(const std::string& name, std::uint32_t) override {
        asked.push_back("ladders " + name);
        return 12;
    }
    // The keys are written in the order they were asked for, so a comparison with the recorded
    // line also checks that order.
    std::uint32_t OnlineRequestProfile(const std::string& name,
                                       const std::vector<std::string>& keys) override {
        std::string line = "texts " + name;
        for (const std::string& key : keys) line += " " + key;
        asked.push_back(line);
        return 13;
    }
    // The pairs go into one line in their order, which lets a test see both which texts were sent
    // together and which came first. A value missing for a key makes at() throw.
    std::uint32_t OnlineSetProfileFields(const std::string& name, const std::vector<std::string>& keys,
                                         const std::vector<std::string>& values) override {
        std::string line = "set " + name;
        for (std::size_t i = 0; i < keys.size(); ++i) line += " " + keys[i] + "=" + values.at(i);
        asked.push_back(line);
        return 14;
    }
    // The exchange leaves the list empty, so an answer is handed to the session once and does not
    // come again at the next update.
    std::vector<OnlineEvent> TakeEvents() override { return std::exchange(answers, {}); }
    // Static because the session makes its connection through Make and the tests hold no pointer
    // to it. Both lists outlive a test, so SetUp has to clear them.
    static inline std::vector<OnlineEvent> answers;
    static inline std::vector<std::string> asked;
};

// The screen's frames as the data names them, each panel text a plain text frame.
std::string ProfileFrames() {
    // The block stays open at the end of this literal: the text frames added below must land
    // inside the screen, and the brace that closes it comes just before the team row's definition.
    std::string text = R"(Define "Frame" "ProfileScreen" {
    Width 0.8, Height 0.6,
    Define "EditBox" "ProfileDescriptionBox" { Width 0.2, Height 0.03, }
    Define "EditBox" "ProfileLocationBox" { Width 0.2, Height 0.03, }
    Define "Button" "ProfileBackButton" { Width 0.1, Height 0.03, }
    Define "ModelFrame" "ProfilePortrait" { Width 0.08, Height 0.1, }
    Define "ModelFrame" "ProfileSoloBar" { ModelListFile "models\frontend\profile_bar.model", Width 0.1, Height 0.01, }
    Define "ModelFrame" "ProfileTeamBar" { ModelListFile "models\frontend\profile_bar.model", Width 0.1, Height 0.01, }
)";
    std::vector<std::string> texts = {
        "ProfileNameText",   "ProfileWinsText",          "ProfileLossesText",      "ProfilePointsText",
        "ProfileTeamAnchor", "ProfileAccountTitleLabel", "ProfileAccountTitleText"};
    // Gives names such as ProfileSoloLevelPrev and ProfileTeamRankText, the same seven parts for
    // both ladders.
    for (const char* kind : {"Solo", "Team"})
        for (const char* part :
             {"LevelText", "LevelPrev", "LevelNow", "LevelNext", "WinsText", "LossesText", "RankText"})
            texts.push_back(std::string("Profile") + kind + part);
    for (const std::string row : {"Race0", "Race1", "Race2", "Race3", "Race4", "Total"})
        for (const char* part : {"Wins", "Losses", "Percent"}) texts.push_back("Profile" + row + part);
    for (const std::string& name : texts)
        text += "    Define \"TextFrame\" \"" + name + "\" { Width 0.1, Height 0.02, }\n";
    // Closes the screen and starts the team row as a definition of its own, since the screen makes
    // a row for each shown team and not a fixed number of them.
    text += "}\nDefine \"Frame\" \"ProfileTeamRow\" {\n    Width 0.3, Height 0.02,\n";
    text +=
        "    Define \"ModelFrame\" \"ProfileTeamRowBar\" { ModelListFile "
        "\"models\\frontend\\profile_bar.model\","
        " Width 0.1, Height 0.01, }\n";
    // The "+" is a mark: a text the screen never sets still reads "+", which tells it apart from
    // one set to an empty string.
    for (const char* name : {"ProfileTeamRowLevel", "ProfileTeamRowWins", "ProfileTeamRowLosses",
                             "ProfileTeamRowName1", "ProfileTeamRowJoining", "ProfileTeamRowName2"})
        text += std::string("    Define \"TextFrame\" \"") + name +
                "\" { Width 0.05, Height 0.02, Text \"+\", }\n";
    // The strings the screen looks up for its formats. The team tooltip takes the rank as %s, not
    // %u, because the unranked text can stand in its place.
    text +=
        "}\nStrings { ProfileLevelFormat \"Level %u\", ProfileUnranked \"Unranked\", ProfileTeamLevel \"Lv\","
        " ProfileTeamJoining \"and\", ProfileExperienceFormat \"%u xp\","
        " ProfileTeamTooltipFormat \"%u xp, rank %s\", }\n";
    return text;
}

class ProfileScreenTest : public testing::FrontEndFixture {
  protected:
    // The order matters: the control types and screen creators must be known before a screen is
    // made from the loaded definitions, and the connection must stand before Open, because
    // activating the screen sends its requests at once.
    void SetUp() override {
        FrontEndFixture::SetUp();
        RegisterFrontEndControlTypes();
        RegisterScreenCreators();
        Load(ProfileFrames().c_str());
        CreateGameContext();
        NetSessionCreate();
        RecordingOnlineProvider::answers.clear();
        RecordingOnlineProvider::asked.clear();
        // The recording connection is registered just long enough for NetConnect to make it. The
        // usual maker then takes the name back, while the session keeps the connection it has.
        RegisterNetProvider(net_names::kProviderOnline, RecordingOnlineProvider::Make);
        ASSERT_TRUE(NetConnect(net_names::kProviderOnline, NetConnectData{}));
        RegisterNetProvider(net_names::kProviderOnline, MakeOnlineProvider);
        Open("bob");
    }
    // Replaces the screen with a fresh one for the given user. The old one closes before the
    // record is cleared, so what it may send on closing is not counted, and the profile name is
    // set before the new one is made and activated.
    void Open(const std::string& name) {
        if (made_ != nullptr) made_->Close(true);
        RecordingOnlineProvider::asked.clear();
        frontend::GetOnlineState().profileName = name;
        made_ = CreateFrameFromDefinition(online_profile_names::kDefinition, nullptr, 0, 0);
        screen_ = dynamic_cast<ProfileScreen*>(made_.Get());
        // A failed check leaves this helper but not the test that called it, so the test would go
        // on with a null screen.
        ASSERT_NE(screen_, nullptr);
        screen_->Activate();
    }
    static void AnswerTexts(const std::uint32_t request, protocol::ProfileTexts texts) {
        // The status is read before the texts are moved from: the parts of a braced list are
        // evaluated from left to right. With a plain call in parentheses that order would not be
        // certain.
        RecordingOnlineProvider::answers.push_back(OnlineEvent{
            online_event::kProfileTexts, request, texts.status, protocol::OnlineMessage(std::move(texts))});
        // The answer waits in the list until the session's update takes it and passes it on to the
        // screen, so the screen has changed by the time this returns.
        GetNetSession()->Update(10);
    }
    // Status 1 with the three keys in the order the screen asks for them, which is the form it
    // accepts.
    static protocol::ProfileTexts Texts(const std::string& about, const std::string& location,
                                        const std::string& title) {
        return {1, "bob", {{"about", about}, {"location", location}, {"title", title}}};
    }
    // Escape: back, as the back button.
    void Back() {
        FrameKeyEvent escape(kKeyDownEvent, kKeyEscape);
        screen_->OnKeyDown(escape);
    }
    // What the screen sent when going back.
    static std::vector<std::string> Sent() {
        std::vector<std::string> sent;
        // rfind with position 0 can match only at the start of the line, so the "texts", "profile"
        // and "ladders" requests made on opening are left out.
        for (const std::string& line : RecordingOnlineProvider::asked)
            if (line.rfind("set ", 0) == 0) sent.push_back(line);
        return sent;
    }
    // Takes down in the reverse of the order things were made: the screen first, while the online
    // state, the session and the game context still exist, then those, and the base fixture last.
    void TearDown() override {
        if (made_ != nullptr) made_->Close(true);
        frontend::ReleaseOnlineState();
        NetSessionDestroy();
        DestroyGameContext();
        FrontEndFixture::TearDown();
    }
    static void Answer(const std::uint32_t request, LadderRecordReply reply) {
        RecordingOnlineProvider::answers.push_back(OnlineEvent{
            online_event::kLadderRecord, request, reply.status, protocol::OnlineMessage(std::move(reply))});
        GetNetSession()->Update(10);
    }
    static std::string Text(const TextFrame* text) { return text->GetText(false); }
    static std::string Row(const ProfileScreen::RecordRow& row) {
        return Text(row.wins) + "/" + Text(row.losses) + "/" + Text(row.share);
    }
    // A reply with something for each rule: the ladders come TEAM first, with a record of a code
    // neither panel has between them whose nines must show nowhere, and the teams come out of
    // their playing order.
    static LadderRecordReply Records() {
        LadderRecordReply reply;
        reply.status = 1;
        reply.name = "bob";
        reply.ladders = {{protocol::kTeamLadderCode, 2 | 1u << 16, 2 | 0x81u << 8 | 10u << 16, 0},
                         {0x58585858, 9, 9, 9},
                         {protocol::kSoloLadderCode, 5 | 3u << 16, 3 | 0x81u << 8 | 20u << 16, 2}};
        // Columns 1 and 3 tie at four wins. The sums are 9 wins and 4 losses, and 9 / 13 = 69.2
        // gives the "69%" of the totals row.
        reply.races = {{1, 1}, {4, 0}, {0, 2}, {4, 1}, {0, 0}};
        TeamRecord older, later, alone;
        // The number before the names is the order value: 5, 8 and 2 here, so the rows come out as
        // later, older, alone. The one before it is the rank, with 0 for unranked.
        older = {1, 1, 1, 0x81, 0, 3, 5, {{"bob"}, {"carol"}}};
        later = {1, 0, 2, 0x81, 10, 1, 8, {{"bob"}, {"dave"}}};
        alone = {0, 1, 1, 0x81, 0, 0, 2, {{"bob"}}};
        reply.teams = {older, later, alone};
        return reply;
    }
    // Holds the screen. screen_ is the same frame as a plain pointer, so it is good only as long
    // as this is, and Open sets the two together.
    LayoutFramePtr made_;
    ProfileScreen* screen_ = nullptr;
};

TEST_F(ProfileScreenTest, TheRecordsFillBothLaddersTheRaceRowsAndTheTeamRows) {
    // Activating asks for the texts, the profile and the ladders in this order. The comparison is
    // of the whole list, so an added or repeated request fails here too.
    ASSERT_EQ(RecordingOnlineProvider::asked,
              (std::vector<std::string>{"texts bob about location title", "profile bob", "ladders bob"}));
    EXPECT_FALSE(screen_->teamAnchor()->IsVisible());
    Answer(12, Records());
    const auto& solo = screen_->soloPanel();
    EXPECT_EQ(Text(solo.level), "Level 3");
    EXPECT_EQ(Text(solo.wins) + "-" + Text(solo.losses), "5-3");
    EXPECT_EQ(Text(solo.rank), "2");
    // Level 3 shows its neighbours 2 and 4 at the two ends of the bar.
    EXPECT_EQ(Text(solo.levels[0]) + " " + Text(solo.levels[1]) + " " + Text(solo.levels[2]), "2 3 4");
    const auto& team = screen_->teamPanel();
    EXPECT_EQ(Text(team.level), "Level 2");
    // A rank of 0 is no rank, and the panel shows the unranked text for it.
    EXPECT_EQ(Text(team.rank), "Unranked");
    EXPECT_EQ(Text(team.levels[0]) + " " + Text(team.levels[2]), "1 3");
    // Race columns: the first with the most wins is the best.
    EXPECT_EQ(Row(screen_->raceRow(0)), "1/1/50%");
    EXPECT_EQ(Row(screen_->raceRow(2)), "0/2/0%");
    // The totals are not in the reply: the screen adds up the race records itself.
    EXPECT_EQ(Row(screen_->totalsRow()), "9/4/69%");
    EXPECT_EQ(screen_->bestRace(), 1u);
    // Teams: the latest first; one player shows no second name.
    ASSERT_EQ(screen_->teamRows().size(), 3u);
    EXPECT_TRUE(screen_->teamAnchor()->IsVisible());
    // The frames of the team rows share their names, so the row number picks the one meant.
    const auto rowText = [](int row, const char* name) { return Text(FindNamedFrame<TextFrame>(name, row)); };
    EXPECT_EQ(rowText(0, "ProfileTeamRowName2"), "dave");
    EXPECT_EQ(rowText(0, "ProfileTeamRowLevel"), "Lv 2");
    EXPECT_EQ(rowText(1, "ProfileTeamRowName2"), "carol");
    EXPECT_EQ(rowText(1, "ProfileTeamRowJoining"), "and");
    EXPECT_FALSE(FindNamedFrame<TextFrame>("ProfileTeamRowName2", 2)->IsVisible());
    EXPECT_EQ(rowText(2, "ProfileTeamRowJoining"), "+") << "one name leaves the joining text as defined";
    EXPECT_EQ(rowText(2, "ProfileTeamRowName1"), "bob");
}

// The screen's models are the program's model instances, the bar model with its one sequence.
class ProfileBarTest : public ProfileScreenTest {
  protected:
    // The sequence and the model services must be there before the base SetUp, which already opens
    // the screen and with it makes the bars' models.
    void SetUp() override {
        testing::BackdropSequences().push_back({"Stand", 1000, false});
        InstallSceneModelServices();
        ProfileScreenTest::SetUp();
    }
    void TearDown() override {
        // The screen goes before the services its models came from.
        if (made_ != nullptr) made_->Close(true);
        // Cleared so that the base TearDown finds no screen and does not close it a second time.
        made_ = nullptr;
        RemoveSceneModelServices();
        ProfileScreenTest::TearDown();
    }
};

TEST_F(ProfileBarTest, TheBarsShowTheProgressAndTellTheExperienceUnderThePointer) {
    const auto& solo = screen_->soloPanel();
    EXPECT_FALSE(solo.bar->IsVisible()) << "no bar before the ladder comes";
    EXPECT_FALSE(screen_->teamPanel().bar->IsVisible());
    LadderRecordReply reply = Records();
    // SOLO at progress 0, half way to the next level; TEAM at the lowest progress.
    reply.ladders[2].b = 3 | 0u << 8 | 20u << 16;
    // In the SOLO record changed above the progress byte is 0 instead of 0x81, with level 3 and
    // experience 20 kept. The TEAM record still holds -127.
    Answer(12, reply);
    ASSERT_TRUE(solo.bar->IsVisible());
    // Read from the game constants, so the expectations below follow the data and not a fixed
    // scale.
    const float scale =
        GetGameConstFloat(online_profile_names::kBarScaleSection, online_profile_names::kBarScaleKey);
    EXPECT_FLOAT_EQ(solo.bar->value(), 0.5f * scale);
    EXPECT_FLOAT_EQ(screen_->teamPanel().bar->value(), 0.0f);
    // The definition's bar model reads the value as its clock: its fill sequence shows it.
    auto* const model = dynamic_cast<SceneModelInstance*>(solo.bar->GetModelFrameInstance());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetModelName(), "models\\frontend\\profile_bar.model");
    EXPECT_TRUE(solo.bar->BindsValue());
    model->Advance(0.25f);
    ASSERT_NE(model->GetModel(), nullptr);
    // The sequence is 1000 long and the bar's value is 0.5 * scale, which puts the clock at 500 *
    // scale.
    EXPECT_EQ(model->GetModel()->GetSequenceTime(), static_cast<std::int32_t>(500 * scale))
        << "the bound clock, not the advance";
    EXPECT_EQ(solo.tip->text(), "20 xp");
    EXPECT_EQ(screen_->teamPanel().tip->text(), "10 xp");
    // The pointer over the bar shows its text as the front end's tooltip, and away hides it.
    solo.tip->OnMouseEnter();
    ASSERT_NE(GetScreenTooltip(), nullptr);
    EXPECT_TRUE(GetScreenTooltip()->IsVisible());
    EXPECT_EQ(GetScreenTooltip()->text().GetText(false), "20 xp");
    solo.tip->OnMouseLeave();
    EXPECT_FALSE(GetScreenTooltip()->IsVisible());
    // A team row's tooltip names its experience and rank, or the unranked text.
    const auto rowTip = [](int row) {
        auto* const bar = FindNamedFrame<ProfileBarFrame>("ProfileTeamRowBar", row);
        return bar != nullptr && !bar->children().empty()
                   ? dynamic_cast<TooltipTextFrame*>(bar->children().front().Get())
                   : nullptr;
    };
    ASSERT_NE(rowTip(0), nullptr);
    // Row 0 is the team with the highest order value, with experience 10 and rank 1.
    EXPECT_EQ(rowTip(0)->text(), "10 xp, rank 1");
    ASSERT_NE(rowTip(2), nullptr);
    EXPECT_EQ(rowTip(2)->text(), "0 xp, rank Unranked");
}

TEST_F(ProfileScreenTest, ATooltipFrameWithoutTextShowsNothingAndALongTextIsCut) {
    const auto tip = platform::objects::RefPtr<TooltipTextFrame>(new TooltipTextFrame(screen_));
    // The front end may not have made its tooltip yet, so a missing one counts as not shown.
    const auto shown = [] { return GetScreenTooltip() != nullptr && GetScreenTooltip()->IsVisible(); };
    tip->SetText("");
    tip->OnMouseEnter();
    EXPECT_FALSE(shown());
    tip->SetText(std::string(600, 'x').c_str());
    // The text is read after the temporary string given to SetText is gone, so the frame has to
    // keep its own copy, cut to kMaxText.
    EXPECT_EQ(tip->text().size(), TooltipTextFrame::kMaxText);
    tip->OnMouseEnter();
    EXPECT_TRUE(shown());
    // Cleared, the frame shows nothing more.
    tip->OnMouseLeave();
    // Null clears the text just as an empty string does.
    tip->SetText(nullptr);
    tip->OnMouseEnter();
    EXPECT_FALSE(shown());
}

TEST_F(ProfileScreenTest, AnAnswerToAnotherRequestOrWithoutTeamsLeavesThePanels) {
    // Another request's answer is not this screen's.
    Answer(99, Records());
    EXPECT_EQ(Text(screen_->soloPanel().level), "");
    EXPECT_TRUE(screen_->teamRows().empty());
    // A first-level user keeps the level below as it was; no race records leave the rows.
    LadderRecordReply first;
    first.status = 1;
    first.ladders = {{protocol::kSoloLadderCode, 0 | 1u << 16, 1 | 0x81u << 8, 0}};
    // Request 12 is still open: the answer numbered 99 was passed over without using it up.
    Answer(12, first);
    // Level 1 has no level below it, so the screen writes no "0" there and the frame stays empty.
    EXPECT_EQ(Text(screen_->soloPanel().levels[0]), "");
    EXPECT_EQ(Text(screen_->soloPanel().levels[1]), "1");
    EXPECT_EQ(Text(screen_->raceRow(0).wins), "");
    EXPECT_FALSE(screen_->teamAnchor()->IsVisible());
    // With no race records there is no win to choose by, and the best race keeps its starting
    // value.
    EXPECT_EQ(screen_->bestRace(), 2u);
}

TEST_F(ProfileScreenTest, TheTextsFillTheBoxesAndAnEmptyTitleHidesItsLabel) {
    const struct {
        const char* what;
        std::uint32_t request;
        protocol::ProfileTexts texts;
        const char* about;
        bool titleShown;
    } cases[] = {
        {"all three", 13, Texts("likes ramps", "the west", "champion"), "likes ramps", true},
        {"no title", 13, Texts("likes ramps", "", ""), "likes ramps", false},
        {"another request's answer", 99, Texts("other", "", "x"), "", true},
        {"two texts only", 13, {1, "bob", {{"about", "short"}, {"location", ""}}}, "", true},
        {"the keys in another order",
         13,
         {1, "bob", {{"location", "a"}, {"about", "b"}, {"title", "c"}}},
         "",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new screen, since a screen takes the answer to its texts request once.
        Open("bob");
        AnswerTexts(c.request, c.texts);
        // The last three cases are dropped whole: a wrong request number, two texts instead of
        // three, or keys out of order leave the box empty, although "about" is present in each.
        EXPECT_EQ(screen_->descriptionBox()->GetText(), c.about);
        // For a dropped answer the label is still visible because nothing has touched it. Only an
        // accepted answer with an empty title hides it.
        EXPECT_EQ(screen_->accountTitleLabel()->IsVisible(), c.titleShown);
        EXPECT_EQ(screen_->accountTitleText()->IsVisible(), c.titleShown);
        // Of the table only the first case gets here: the second has no title and the dropped ones
        // leave textsShown() false.
        if (c.titleShown && screen_->textsShown()) {
            EXPECT_EQ(screen_->locationBox()->GetText(), "the west");
            EXPECT_EQ(Text(screen_->accountTitleText()), "champion");
        }
    }
    // The answer is taken once: a second one changes nothing.
    Open("bob");
    AnswerTexts(13, Texts("first", "", "t"));
    AnswerTexts(13, Texts("second", "", ""));
    EXPECT_EQ(screen_->descriptionBox()->GetText(), "first");
    EXPECT_TRUE(screen_->accountTitleText()->IsVisible());
}

TEST_F(ProfileScreenTest, BackSendsOnlyTheOwnersChangedTextsTheFirstBeforeTheSecond) {
    // Set before a screen is opened, because the screen tells its owner by comparing the account
    // name with the profile name.
    frontend::GetOnlineState().SetAccountName("bob");
    const struct {
        const char* what;
        const char* profile;
        const char* typedAbout;
        const char* typedLocation;
        std::vector<std::string> sent;
    } cases[] = {
        {"own, unchanged", "bob", nullptr, nullptr, {}},
        {"own, the first", "bob", "likes towers", nullptr, {"set bob about=likes towers"}},
        {"own, the second", "bob", nullptr, "the east", {"set bob location=the east"}},
        {"own, both", "bob", "likes towers", "the east", {"set bob about=likes towers location=the east"}},
        {"own, emptied", "bob", "", nullptr, {"set bob about="}},
        {"another user's", "carol", "likes towers", "the east", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.profile);
        // The texts' arrival is no change.
        AnswerTexts(13, Texts("likes ramps", "the west", ""));
        const bool own = std::string(c.profile) == "bob";
        EXPECT_EQ(screen_->ownProfile(), own);
        EXPECT_EQ(screen_->descriptionBox()->IsEnabled(), own);
        EXPECT_EQ(screen_->locationBox()->IsEnabled(), own);
        // The second box is typed in first: the order sent is still the first text's.
        if (c.typedLocation != nullptr) screen_->locationBox()->SetText(c.typedLocation, true);
        // Null leaves the box alone, while "" empties it. Emptying is a change like any other and
        // is sent as "about=".
        if (c.typedAbout != nullptr) screen_->descriptionBox()->SetText(c.typedAbout, true);
        Back();
        // Both changed texts go in one request, so the list never has more than one line. For
        // another user's profile nothing goes out, even though the box's text was changed here.
        EXPECT_EQ(Sent(), c.sent);
    }
}

TEST_F(ProfileScreenTest, TheBoxesTakeAtMostTheLongestTextTheServiceKeeps) {
    frontend::GetOnlineState().SetAccountName("bob");
    Open("bob");
    const std::string longer(protocol::kMaxProfileTextBytes + 40, 'x');
    // No answer to the texts request has come at this point: a text typed before it is sent all
    // the same.
    screen_->locationBox()->SetText(longer.c_str(), true);
    EXPECT_EQ(screen_->locationBox()->GetText().size(), protocol::kMaxProfileTextBytes);
    Back();
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], "set bob location=" + longer.substr(0, protocol::kMaxProfileTextBytes));
    // Two-byte characters: the box takes as many characters, the service as many bytes, and the
    // text sent ends on a whole character.
    Open("bob");
    std::string wide;
    // Each step adds one character of two bytes, so the text fills the box's limit in characters
    // and is twice as long as the service's limit in bytes.
    for (std::size_t i = 0; i < protocol::kMaxProfileTextBytes; ++i) wide += "\xc3\xa9";
    screen_->descriptionBox()->SetText(wide.c_str(), true);
    Back();
    ASSERT_EQ(Sent().size(), 1u);
    // The expected length relies on the byte limit being odd. With a limit of 7, for example,
    // three characters fit in 6 bytes, and a seventh byte would be half of the fourth.
    EXPECT_EQ(Sent()[0], "set bob about=" + wide.substr(0, protocol::kMaxProfileTextBytes - 1));
}

}  // namespace
}  // namespace tessera
