// The typed text commands in a single-player game on the demo map: a typed word sends its
// command, the command comes back through the turns, and its handler switches the rule and
// reports the new state; resource commands check their amount and player before sending.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include <string>
#include <vector>

#include "base/console_commands.h"
#include "game/game.h"
#include "game/player.h"
#include "net/net_session.h"
#include "object/command_message.h"
#include "platform/objects/event_dispatch.h"
#include "ui/frames/definition_error_sink.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_runtime.h"
#include "objectdata/profile_store.h"
#include "ui/game/command/command_names.h"
#include "ui/game/command/game_flag_commands.h"

namespace tessera {
namespace {

std::vector<std::string>& Reports() {
    static std::vector<std::string> reports;
    return reports;
}

// The definition files as the program loads them: the reports' texts are definition strings.
class QuietSink final : public DefinitionErrorSink {
  public:
    void Report(const char*, ...) override {}
};

class HeardActions final : public platform::objects::EventListener {
  public:
    int OnEvent(std::int32_t, platform::objects::Event* event) override {
        if (const CommandMessage* const message = AsCommandMessage(event)) actions.push_back(message->actionId);
        return 0;
    }
    std::vector<std::uint8_t> actions;
};

class TextCommandsCrossTest : public testing::GameInterfaceTest {
  protected:
    void SetUp() override {
        GameInterfaceTest::SetUp();
        QuietSink sink;
        ASSERT_EQ(LoadFrameDefinitionFiles(&sink), 1);
        Reports().clear();
        SetGameFlagReportSink([](std::uint8_t, const char* text) { Reports().emplace_back(text); });
        for (const std::uint8_t action : {39, 45}) RegisterCommandListener(action, 0, &heard_, kGameRecord);
        Run(5);
    }
    void TearDown() override {
        for (const std::uint8_t action : {39, 45}) UnregisterCommandListener(action, &heard_, kGameRecord);
        SetGameFlagReportSink(nullptr);
        GameInterfaceTest::TearDown();
        ClearDefinitionRegistry();
    }
    void Type(const char* line) {
        RunConsoleLine(line);
        Run(12);
    }
    // Whole gold; the statistic keeps tenths.
    static std::int32_t Gold(const int player) { return GetGame()->GetPlayer(player)->Stat(kStatGold) / 10; }
    static std::int32_t Lumber(const int player) { return GetGame()->GetPlayer(player)->Stat(kStatLumber) / 10; }

    HeardActions heard_;
};

TEST_F(TextCommandsCrossTest, TheDemoDataNamesEveryCommandsWordAndBothReports) {
    namespace names = command_names;
    for (const char* const key : names::kTextCommandWordKeys) {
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
        ASSERT_FALSE(IsGameSettingSet(c.mask)) << c.word;
        RunConsoleLine(c.word);
        EXPECT_FALSE(IsGameSettingSet(c.mask)) << c.word << ": nothing changes before the turn comes back";
        Run(12);
        EXPECT_TRUE(IsGameSettingSet(c.mask)) << c.word;
        Type(c.word);
        EXPECT_FALSE(IsGameSettingSet(c.mask)) << c.word;
        EXPECT_EQ(Reports(), (std::vector<std::string>{"Rule enabled", "Rule disabled"})) << c.word;
    }
    // A time given sets the clock and leaves the hold as it was.
    Type("timeofday 6");
    EXPECT_FALSE(IsGameSettingSet(kSettingHoldTimeOfDay));
}

TEST_F(TextCommandsCrossTest, AResourceCommandChecksItsAmountAndPlayerAndGivesEveryPlayerByDefault) {
    const std::int32_t before0 = Gold(0);
    const std::int32_t before1 = Gold(1);
    Type("givegold 0");
    Type("givegold 100 16");
    EXPECT_TRUE(heard_.actions.empty()) << "amount 0 and player 16 send nothing";
    EXPECT_FALSE(SendResourceCommand(39, 100, -2));

    Type("givegold 100");
    EXPECT_EQ(heard_.actions, std::vector<std::uint8_t>{39});
    EXPECT_EQ(Gold(0) - before0, 100);
    EXPECT_EQ(Gold(1) - before1, 100) << "the default player is every player";

    Type("giveresources 30 1");
    EXPECT_EQ(Gold(0) - before0, 100);
    EXPECT_EQ(Gold(1) - before1, 130);
    EXPECT_EQ(Lumber(1) - Lumber(0), 30);
}

}  // namespace
}  // namespace tessera
