// The game's state hash, which the synchronisation check compares between machines, sees the map
// script's own state: two machines whose scripts differ in a global, a sleeping thread or a
// trigger turned off would play on apart, though the game's own saved form is alike.
#include "mapscript/map_script_test_fixture.h"

#include <functional>
#include <string>
#include <vector>

#include "base/crc32.h"
#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

using testing::MapScriptTest;

std::vector<std::uint8_t> SavedForm(const Game& game) {
    platform::objects::MemoryStream stream;
    game.Save(stream);
    return {stream.Data(), stream.Data() + stream.Length()};
}

TEST_F(MapScriptTest, AGameWithoutAScriptHashesItsSavedFormAlone) {
    const std::vector<std::uint8_t> saved = SavedForm(*game_);
    std::uint32_t crc = 0;
    TableCrc32(saved.data(), saved.size(), crc);
    EXPECT_EQ(game_->StateHash(), crc)
        << "the hashes of games and replays without a script stay as they were";
}

TEST_F(MapScriptTest, TheStateHashSeesTheScriptsGlobalsThreadsAndTriggers) {
    ASSERT_TRUE(
        Run("integer count = 0\n"
            "routine Sleep()\n"
            "    do WaitSeconds(5.0)\n"
            "end routine\n"
            "routine Main()\n"
            "    trigger soon = MakeTrigger()\n"
            "    do TriggerOnTimeElapsed(soon, 0.01)\n"
            "    do TriggerAddAction(soon, @Sleep)\n"
            "    set count = 3\n"
            "end routine\n"));
    Step(2);
    GameScripts& scripts = game_->Scripts();
    ASSERT_EQ(scripts.ThreadCount(), 1u) << "the action sleeps";
    ASSERT_FALSE(scripts.Triggers().empty());
    ScriptThreadRecord* const sleeper = scripts.FindThread(scripts.ThreadIds().front());
    const Real wake = sleeper->wakeTime;
    std::uint32_t countIndex = 0;
    while (countIndex < program_->globals.size() && program_->globals[countIndex].name != "count")
        ++countIndex;
    ASSERT_LT(countIndex, program_->globals.size());

    const std::uint32_t agreed = game_->StateHash();
    EXPECT_EQ(game_->StateHash(), agreed) << "the same state hashes alike";
    const std::vector<std::uint8_t> saved = SavedForm(*game_);

    struct Case {
        const char* what;
        // Sets the machine apart (true) or back as it was (false).
        std::function<void(bool)> differ;
    };
    const Case cases[] = {
        {"a global", [&](bool apart) { scripts.Context()->SetGlobal(countIndex, apart ? 4 : 3); }},
        {"a sleeping thread's wake", [&](bool apart) { sleeper->wakeTime = apart ? wake + 1 : wake; }},
        {"a trigger turned off",
         [&](bool apart) { scripts.FindTrigger(scripts.Triggers().front().id)->enabled = !apart; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.differ(true);
        EXPECT_NE(game_->StateHash(), agreed);
        EXPECT_EQ(SavedForm(*game_), saved) << "the game's own saved form does not hold the script";
        c.differ(false);
        EXPECT_EQ(game_->StateHash(), agreed);
    }
}

}  // namespace
}  // namespace tessera
