// The typed text commands in a single-player game on the demo map: a typed word sends its
// command, the command comes back through the turns, and its handler switches the rule and
// reports the new state; resource commands check their amount and player before sending.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include <string>
#include <vector>

#include "base/console_commands.h"
#include "base/game_constants.h"
#include "entry/campaign_jump_target.h"
#include "game/game.h"
#include "game/player.h"
#include "net/net_session.h"
#include "object/command_message.h"
#include "object/handle_table.h"
#include "objectdata/profile_store.h"
#include "platform/objects/event_dispatch.h"
#include "platform/support/errors.h"
#include "sim/units/upgrades/player_upgrades.h"
#include "sim/units/upgrades/upgrade_table.h"
#include "ui/frames/definition_error_sink.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frontend/start/provider_game_start.h"
#include "ui/game/command/campaign_jump.h"
#include "ui/game/command/command_names.h"
#include "ui/game/command/game_flag_commands.h"

namespace tessera {
namespace {

// Each test types a console line, runs the game long enough for the command to come back through
// the turns, and then compares three records: the game's rule flags, the report texts gathered
// here, and the command numbers the fixture's recorder heard. The report list is one static shared
// by the whole process, so it has to be emptied before a test counts on it. Tests that would end
// or replace the game put a recording object in the matching port and take it back before that
// local object dies. The last test uses the real campaign jump instead and ends up in a second
// game.
std::vector<std::string>& Reports() {
    static std::vector<std::string> reports;
    return reports;
}

// The definition files as the program loads them: the reports' texts are definition strings.
class RecordedReports final : public GameFlagReportSink {
  public:
    // The text is copied into a std::string, so the record does not depend on the caller's buffer
    // afterwards. The player is dropped, so tests can check which reports came and in what order,
    // but not whom they were for.
    void Report(std::uint8_t /*player*/, const char* const text) override { Reports().emplace_back(text); }
};

class QuietSink final : public DefinitionErrorSink {
  public:
    void Report(const char*, ...) override {}
};

class TextCommandsCrossTest : public testing::GameInterfaceTest {
  protected:
    // The base set-up comes first because the listeners and the turns need its running game. If
    // the definitions fail to load, the ASSERT leaves this method early and gtest skips the test
    // body, but it still calls TearDown.
    void SetUp() override {
        GameInterfaceTest::SetUp();
        QuietSink sink;
        ASSERT_EQ(LoadFrameDefinitionFiles(&sink), 1);
        Reports().clear();
        GameFlagReportPort::Install(reports_);
        for (const std::uint8_t action : {39, 45}) RegisterCommandListener(action, 0, &heard_, kGameRecord);
        Run(5);
    }
    // The sink is a member of the fixture, so the port has to let go of it before the fixture is
    // destroyed; the port check linked into the test programs also fails a test that leaves a port
    // installed. The definitions are cleared last, after the base has taken the game down.
    void TearDown() override {
        for (const std::uint8_t action : {39, 45}) UnregisterCommandListener(action, &heard_, kGameRecord);
        GameFlagReportPort::TakeBack();
        GameInterfaceTest::TearDown();
        ClearDefinitionRegistry();
    }
    // RunConsoleLine alone only sends the command; its effect is there after the turns run. A test
    // that wants to look in between calls the two steps itself.
    void Type(const char* line) {
        RunConsoleLine(line);
        Run(12);
    }
    // Whole gold; the statistic keeps tenths.
    static std::int32_t Gold(const int player) { return GetGame()->GetPlayer(player)->Stat(kStatGold) / 10; }
    // The statistic is in tenths here too, and the integer division drops the remainder: 1005
    // reads as 100.
    static std::int32_t Lumber(const int player) { return GetGame()->GetPlayer(player)->Stat(kStatLumber) / 10; }

    // Hears only commands 39 and 45, the two registered in SetUp. Unregistering passes the same
    // address, so this must stay one object for the whole test.
    testing::ActionRecorder heard_;
    RecordedReports reports_;
};

TEST_F(TextCommandsCrossTest, TheDemoDataNamesEveryCommandsWordAndBothReports) {
    namespace names = command_names;
    for (const char* const key : names::kTextCommandWordKeys) {
        // The word may be missing altogether, so null is tested before the first character is
        // read.
        const char* const word = GetProfileString(names::kTextCommandSection, key);
        EXPECT_TRUE(word != nullptr && word[0] != '\0') << key;
    }
    char text[64];
    for (const char* const key : {names::kEnabledTextKey, names::kDisabledTextKey})
        EXPECT_EQ(GetDefinitionString(key, text, sizeof text), 1) << key;
}

TEST_F(TextCommandsCrossTest, AWordTypedTwiceSwitchesItsRuleOnAndOffWithTheMatchingReports) {
    struct Case {
        const char* word;
        std::uint32_t mask;
    };
    const Case cases[] = {{"fastbuild", kSettingFastBuild},
                          {"noenergycost", kSettingNoEnergyCost},
                          {"revealmap", kSettingSeeEverything},
                          {"quickcooldowns", 0x200},
                          {"timeofday", kSettingHoldTimeOfDay}};
    for (const Case& c : cases) {
        Reports().clear();
        // Each case needs its rule off at the start, and the second typing below turns it off
        // again for the next one.
        ASSERT_FALSE(IsGameSettingSet(c.mask)) << c.word;
        RunConsoleLine(c.word);
        EXPECT_FALSE(IsGameSettingSet(c.mask)) << c.word << ": nothing changes before the turn comes back";
        Run(12);
        EXPECT_TRUE(IsGameSettingSet(c.mask)) << c.word;
        // The bare word is a toggle: the same line that enabled the rule now disables it, which is
        // why one case expects both reports, in that order.
        Type(c.word);
        EXPECT_FALSE(IsGameSettingSet(c.mask)) << c.word;
        EXPECT_EQ(Reports(), (std::vector<std::string>{"Rule enabled", "Rule disabled"})) << c.word;
    }
    // A time given sets the clock and leaves the hold as it was.
    Type("timeofday 6");
    // The loop left the hold off. With an hour after it the word must take the other path, since a
    // toggle would have turned the hold on here.
    EXPECT_FALSE(IsGameSettingSet(kSettingHoldTimeOfDay));
}

TEST_F(TextCommandsCrossTest, AResourceCommandChecksItsAmountAndPlayerAndGivesEveryPlayerByDefault) {
    // The starting gold is not assumed; every later check is a difference from these two readings.
    const std::int32_t before0 = Gold(0);
    const std::int32_t before1 = Gold(1);
    Type("givegold 0");
    Type("givegold 100 16");
    EXPECT_TRUE(heard_.actions.empty()) << "amount 0 and player 16 send nothing";
    // Calls the sender directly, past the console's parsing. The amount 100 is valid, so the
    // refusal can only come from the player number.
    EXPECT_FALSE(SendResourceCommand(39, 100, -2));

    Type("givegold 100");
    // Exactly one 39 is heard although both players gain gold below, so a single message serves
    // every player instead of one being sent for each.
    EXPECT_EQ(heard_.actions, std::vector<std::uint8_t>{39});
    EXPECT_EQ(Gold(0) - before0, 100);
    EXPECT_EQ(Gold(1) - before1, 100) << "the default player is every player";

    Type("giveresources 30 1");
    EXPECT_EQ(Gold(0) - before0, 100);
    // Player 1 has the earlier 100 plus 30, while player 0 stays at 100. The lumber check compares
    // the two players with each other, so it relies on both having started with the same amount.
    EXPECT_EQ(Gold(1) - before1, 130);
    EXPECT_EQ(Lumber(1) - Lumber(0), 30);
}

// The two ways of ending a player's game, as the game state would apply them.
class RecordedEnds final : public PlayerEndActions {
  public:
    // Both methods only note the number and the player, so the game goes on after the first ending
    // and the second word can still be typed.
    void ApplyAction34(Player& player) override { ends.emplace_back(34, &player); }
    void ApplyAction50(Player& player) override { ends.emplace_back(50, &player); }
    std::vector<std::pair<int, Player*>> ends;
};

TEST_F(TextCommandsCrossTest, TheEndCommandsApplyToTheIssuingPlayerAfterTheirReport) {
    RecordedEnds ends;
    PlayerEndActionsPort::Install(ends);
    Type("winnow");
    Type("forfeitnow");
    PlayerEndActionsPort::TakeBack();
    Player* const local = GetGame()->GetPlayer(GetGame()->LocalPlayerIndex());
    EXPECT_EQ(ends.ends, (std::vector<std::pair<int, Player*>>{{34, local}, {50, local}}));
    EXPECT_EQ(Reports(), (std::vector<std::string>{"Rule enabled", "Rule enabled"}));
    EXPECT_FALSE(SendPlayerEndCommand(35)) << "only 34 and 50 end a game";
}

TEST_F(TextCommandsCrossTest, GrantingUpgradesRaisesEveryPlayersGrantableUpgradesOnce) {
    ASSERT_GT(GetUpgradeRowCount(), 0);
    // With every level at 0 beforehand, a level of 1 later on can only have come from the command.
    for (std::int32_t n = 0; n < GetUpgradeRowCount(); ++n)
        ASSERT_EQ(GetPlayerUpgradeLevel(GetUpgradeRow(n).code, 0), 0) << n;
    Type("grantupgrades");
    int granted = 0;
    for (std::int32_t n = 0; n < GetUpgradeRowCount(); ++n) {
        const TypeCode code = GetUpgradeRow(n).code;
        const std::int32_t level = GetPlayerUpgradeLevel(code, 0);
        EXPECT_LE(level, 1) << "one level a command";
        // A row still at 0 was not granted and is passed over; the count after the loop makes sure
        // that not every row went this way.
        if (level == 0) continue;
        ++granted;
        for (const int player : {1, 11}) EXPECT_EQ(GetPlayerUpgradeLevel(code, player), 1) << player;
        EXPECT_EQ(GetGame()->GetPlayer(0)->UpgradeLevel(code), 1) << "the level is counted with the player";
    }
    EXPECT_GT(granted, 0);
    EXPECT_EQ(Reports(), std::vector<std::string>{"Rule enabled"});
}

TEST_F(TextCommandsCrossTest, DawnAndDuskSetTheClockToTheDaysHoursOfTheGameConstants) {
    const float dawn = GetGameConstReal(command_names::kTimeConstantsSection, command_names::kDawnHourKey);
    const float dusk = GetGameConstReal(command_names::kTimeConstantsSection, command_names::kDuskHourKey);
    // If the two hours were equal, the clock checks below could pass without the second command
    // doing anything.
    ASSERT_NE(dawn, dusk);
    Type("dusk");
    EXPECT_NEAR(GetGame()->TimeOfDay(), dusk, 0.05f);
    Type("dawn");
    EXPECT_NEAR(GetGame()->TimeOfDay(), dawn, 0.05f);
    EXPECT_FALSE(IsGameSettingSet(kSettingHoldTimeOfDay)) << "an hour leaves the hold as it was";
}

TEST_F(TextCommandsCrossTest, TheExplodeCommandKillsALiveUnitAndNothingElse) {
    EXPECT_FALSE(SendExplodeUnitCommand(nullptr));
    Real x = 0;
    Real y = 0;
    Real facing = 0;
    Unit* const unit = CreateUnit(0, CodeFromString("kfot"), x, y, facing, 0, 0, 0);
    ASSERT_NE(unit, nullptr);
    // The handle is taken while the unit lives, because the pointer must not be used after the
    // explosion; the handle can still be asked whether it names anything.
    const ObjectHandle handle = unit->Handle();
    ASSERT_TRUE(SendExplodeUnitCommand(unit));
    Run(12);
    EXPECT_EQ(ResolveHandle(handle), nullptr) << "dead, and gone without a corpse";
    EXPECT_TRUE(Reports().empty()) << "an explosion is not reported";
    // A handle that names no live unit any more, or nothing at all, explodes nothing.
    for (const ObjectHandle stale : {handle, kNoHandle}) {
        // Built by hand because the sender refuses a null unit. This way the stale and the empty
        // handle travel through the turns and reach the handler itself.
        CommandMessage message(33);
        message.PayloadAs<AgentPayload>()->agent = stale;
        ASSERT_TRUE(SendCommand(message));
    }
    Run(12);
}

class RecordedJump final : public CampaignJumpTarget {
  public:
    void OfferMissions(const int campaign, const int lastMission) override {
        offers.emplace_back(campaign, lastMission);
    }
    // Answering true stands for a map that opened, so the jump reports success exactly when it got
    // as far as naming a map.
    bool StartMap(const char* path) override {
        maps.emplace_back(path);
        return true;
    }
    std::vector<std::pair<int, int>> offers;
    std::vector<std::string> maps;
};

TEST_F(TextCommandsCrossTest, TheCampaignJumpOffersTheMissionsUpToTheOneAskedForAndStartsItsMap) {
    struct Case {
        const char* name;
        int number;
        std::vector<std::pair<int, int>> offers;
        std::vector<std::string> maps;
    };
    // Missions are typed from 1 and offered by index from 0: 2 offers up to index 1 and starts the
    // second map, and 0 is treated like 1. Typing 9 offers up to index 2, the last, yet starts
    // nothing and returns false.
    const Case cases[] = {
        {"AshVale", 2, {{0, 1}}, {"campaign\\ridge_of_cinders.tmap"}},
        {"AshVale", 1, {{0, 0}}, {"campaign\\ashen_crossing.tmap"}},
        {"AshVale", 0, {{0, 0}}, {"campaign\\ashen_crossing.tmap"}},
        // Past the last mission: every mission is offered, and no map is named at that index.
        {"AshVale", 9, {{0, 2}}, {}},
        {"Marsh", 1, {}, {}},
        {"Nowhere", 1, {}, {}},
    };
    for (const Case& c : cases) {
        RecordedJump jump;
        CampaignJumpPort::Install(jump);
        const bool started = JumpToCampaignMission(c.name, c.number);
        CampaignJumpPort::TakeBack();
        EXPECT_EQ(started, !c.maps.empty()) << c.name << " " << c.number;
        EXPECT_EQ(jump.offers, c.offers) << c.name << " " << c.number;
        EXPECT_EQ(jump.maps, c.maps) << c.name << " " << c.number;
    }
    // Typed without a campaign, the default one; nothing goes through the turns.
    RecordedJump jump;
    CampaignJumpPort::Install(jump);
    Reports().clear();
    RunConsoleLine("jumptomission");
    CampaignJumpPort::TakeBack();
    EXPECT_EQ(jump.maps, std::vector<std::string>{"campaign\\ashen_crossing.tmap"});
    // No turns were run since the line was typed, so this report comes straight from the console
    // command.
    EXPECT_EQ(Reports(), std::vector<std::string>{"Rule enabled"});
}

TEST_F(TextCommandsCrossTest, TheCampaignJumpEndsTheRunningGameOnTheNextFrameAndPlaysTheMissionsMap) {
    // The data folder as the program's base, as the program runs: the campaign's maps lie in its
    // campaign folder.
    struct BaseFolder {
        explicit BaseFolder(const std::string& path) { platform::support::SetBasePath(path.c_str()); }
        ~BaseFolder() { platform::support::SetBasePath(was.c_str()); }
        // Member initialisers run before the constructor's body, so this reads the old base path
        // before SetBasePath replaces it. The destructor puts it back even when an ASSERT leaves
        // the test early.
        const std::string was = platform::support::GetBasePath();
    };
    const BaseFolder base(testing::SourcePath("data"));
    // A map that does not open leaves the game as it is.
    EXPECT_FALSE(CampaignJumpPort::Get().StartMap("campaign\\no_such_mission.tmap"));
    EXPECT_TRUE(PendingCampaignJumpMap().empty());

    // Compared only while the first game is still alive. Afterwards the map paths are compared
    // instead, since a new game could be given the old one's address.
    const Game* const before = GetGame();
    const std::string map = frontend::ProviderGameMapPath();
    RunConsoleLine("jumptomission AshVale 2");
    EXPECT_EQ(GetGame(), before) << "the chat line that asked is still running";
    EXPECT_EQ(PendingCampaignJumpMap(), "campaign\\ridge_of_cinders.tmap");
    auto elapsed =
        platform::objects::LibraryEvent::WithFloat(platform::objects::kLibraryEventElapsedTime, 0.02f);
    // One elapsed-time event stands for a frame of 0.02 seconds. The waiting jump is carried out
    // inside this call, so the new game can be checked right after it.
    platform::objects::PostLibraryEvent(elapsed);
    EXPECT_TRUE(PendingCampaignJumpMap().empty());
    ASSERT_TRUE(frontend::IsProviderGameRunning()) << "the mission runs on the road of every game";
    EXPECT_EQ(frontend::ProviderGameMapPath(), "campaign\\ridge_of_cinders.tmap");
    EXPECT_NE(frontend::ProviderGameMapPath(), map);
    ASSERT_NE(GetGame(), nullptr);
    ASSERT_NE(GetGameUI(), nullptr);
    // The fixture still points at the first game's interface, which went with that game.
    root_ = GetGameUI();
    // The new game takes commands as the first did.
    Reports().clear();
    Type("fastbuild");
    EXPECT_TRUE(IsGameSettingSet(kSettingFastBuild)) << "the new game starts with its own flag word";
    EXPECT_EQ(Reports(), std::vector<std::string>{"Rule enabled"});

    // A game that ends before the jump's frame takes the jump with it.
    RunConsoleLine("jumptomission AshVale 1");
    ASSERT_FALSE(PendingCampaignJumpMap().empty());
    EndSinglePlayerGame();
    EXPECT_TRUE(PendingCampaignJumpMap().empty());
    // The same frame event that started the mission before must find nothing waiting now.
    platform::objects::PostLibraryEvent(elapsed);
    EXPECT_FALSE(frontend::IsProviderGameRunning());
}

}  // namespace
}  // namespace tessera
