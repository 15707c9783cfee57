// The folder's bindings, and the saved form of every computer player class: each loads back
// what it saved, and a count beyond what a record holds fails the stream.
#include "ai/ai_classes.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ai/ai_captain.h"
#include "ai/ai_guard_post.h"
#include "ai/ai_neutral_camps.h"
#include "ai/ai_player.h"
#include "ai/ai_test_fixture.h"
#include "ai/ai_thread.h"
#include "ai/ai_town_sites.h"
#include "ai/ai_unit_record.h"
#include "object/classes/agent_class_table.h"
#include "object/classes/class_test_fixture.h"
#include "object/field_dump.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_framework_classes.h"
#include "sim/abilities/classes/ability_classes.h"
#include "sim/units/types/unit_classes.h"
#include "sim/units/widgets/widget.h"

namespace tessera {

namespace testing {

// Defined outside the unnamed namespace, so it has external linkage and other test sources can
// call it through a declaration.
bool BindTestClasses() {
    const ClassBindingList lists[] = {UnitClassBindings(), AbilityFrameworkClassBindings(),
                                      AbilityClassBindings(), AIClassBindings()};
    return BindAgentClasses(lists);
}

}  // namespace testing

namespace {

using platform::objects::MemoryStream;
using testing::ComputerPlayerTest;

TEST(AIClasses, EachBoundClassMakesItsOwnObjects) {
    ASSERT_TRUE(testing::BindTestClasses()) << ClassBindingFault();
    testing::ExpectBoundClassesMakeTheirOwnObjects(AIClassBindings());
}

// RoundTrip writes an agent and reads it into a second one made from the same type code, and Dump
// turns an agent's fields into text, so a test can compare the two objects without naming their
// fields.
struct AIClassSaveTest : ComputerPlayerTest {
    // The record's fields and state through a save and a load into a fresh object of the class.
    Agent* RoundTrip(Agent& saved) {
        MemoryStream stream;
        saved.SaveFields(stream);
        saved.SaveState(stream);
        Agent* const loaded = CreateAgent(saved.GetTypeCode());
        EXPECT_NE(loaded, nullptr);
        if (loaded == nullptr) return nullptr;
        // A second stream over the same bytes starts reading at the beginning. Fields must be
        // loaded before state, in the order they were saved, because nothing in these calls marks
        // where one part ends.
        MemoryStream in(stream.Data(), stream.Length());
        loaded->LoadFields(in);
        loaded->LoadState(in);
        EXPECT_FALSE(in.Failed()) << saved.GetClassName();
        // Bytes left over would mean that the load reads less than the save writes, which matching
        // field values alone need not show.
        EXPECT_TRUE(in.AtEnd()) << saved.GetClassName();
        return loaded;
    }
    static std::string Dump(const Agent& agent) {
        DumpSink sink;
        agent.DumpFields(sink);
        return sink.Text();
    }
};

TEST_F(AIClassSaveTest, EveryClassLoadsBackWhatItSaved) {
    AIPlayer* const player = CreateAIPlayer(4);
    ASSERT_NE(player, nullptr);
    player->aiFlags = 0x2345;
    player->PushCommand(7, 8);
    player->townIndex[1] = 3;
    player->pointX.SetValue(12.5f);
    player->treeDistance[2].SetValue(99.0f);
    // The numbers all differ, so two members swapped between save and load would show: 7 and 8
    // must come back as the target, 0xD0101 as the order and 2 as the countdown, as checked
    // further down.
    player->pendingOrders.entries.push_back(
        {AgentHandleField{5, 6, 0}, AgentHandleField{7, 8, 0}, 0xD0101, 2});
    player->enemyCandidates.entries.push_back({AgentHandleField{9, 10, 0}});

    auto* const record = static_cast<UnitAIRecord*>(CreateAgent(UnitAIRecord::kTypeCode));
    record->SetFlags(0x25);
    record->isWorker = 1;
    record->captain = AgentHandleField{11, 12, 0};
    record->town = AgentHandleField{13, 14, 0};
    record->state = 6;

    AITownSite* const site = CreateTownSite(100.0f, 200.0f);
    site->gatherX.SetValue(150.0f);
    site->mine2 = AgentHandleField{21, 22, 0};

    auto* const camp = static_cast<AINeutralCamp*>(CreateAgent(AINeutralCamp::kTypeCode));
    camp->memberCount = 2;
    camp->slots[4] = AgentHandleField{31, 32, 0};

    AIGuardPost* const post = player->AddGuardPost(CodeFromString("hfoo"), 40.0f, 50.0f);
    post->fillCount = 3;

    AICaptain* const captain = CreateAICaptain(4, AICaptain::kModeAttack, 300.0f, 400.0f);
    captain->sweepBest[11] = AgentHandleField{41, 42, 0};
    captain->sweepBestDistance[3] = 77;

    auto* const thread = static_cast<AIThread*>(CreateAgent(AIThread::kTypeCode));
    thread->slot = 4;
    thread->startFunction = 9;
    thread->sleepTime.SetValue(4.5f);
    thread->runTimer.Start(4.5f, ai_names::kEventThreadRun, thread, false, false);

    // One object of each class in the list goes through the same check; the trace names the class
    // when one fails.
    for (Agent* const agent : std::vector<Agent*>{player, record, site, camp, post, captain, thread}) {
        SCOPED_TRACE(agent->GetClassName());
        Agent* const loaded = RoundTrip(*agent);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(Dump(*loaded), Dump(*agent));
    }
    // The state beyond the field block came back too.
    auto* const loadedPlayer = static_cast<AIPlayer*>(RoundTrip(*player));
    // The size is asserted, not just expected, because the lines after it index entry 0 and must
    // not run on an empty list.
    ASSERT_EQ(loadedPlayer->pendingOrders.entries.size(), 1u);
    EXPECT_EQ(loadedPlayer->pendingOrders.entries[0].target, (AgentHandleField{7, 8, 0}));
    EXPECT_EQ(loadedPlayer->pendingOrders.entries[0].orderId, 0xD0101);
    EXPECT_EQ(loadedPlayer->pendingOrders.entries[0].countdown, 2);
    EXPECT_EQ(loadedPlayer->enemyCandidates.entries.size(), 1u);
    auto* const loadedThread = static_cast<AIThread*>(RoundTrip(*thread));
    // The timer was started with 4.5 and the test lets no game time pass, so the whole 4.5 must
    // remain after the load.
    EXPECT_FLOAT_EQ(loadedThread->runTimer.GetRemaining(), 4.5f);
    // A loaded computer player is its player's again.
    EXPECT_EQ(ComputerPlayerOf(4), loadedPlayer);
}

// Each case writes a saved form with one count set too high and loads it into a new object of the
// same class. The load must mark the stream as failed instead of reading on with that count.
TEST_F(AIClassSaveTest, ACountBeyondTheRecordFailsTheStream) {
    struct Case {
        const char* what;
        TypeCode code;
        // Writes a saved form whose count is too big.
        std::function<void(MemoryStream&, Agent&)> write;
        bool inState;
    };
    // Saves a valid field block first and then overwrites only the count, so nothing else in the
    // block can cause the failure. The inner lambda captures by value because it runs from the
    // case table, after this call's parameters are gone.
    const auto fieldsWithCount = [](std::uint32_t countAt, std::uint32_t count) {
        return [countAt, count](MemoryStream& out, Agent& agent) {
            agent.SaveFields(out);
            out.PatchUInt32(countAt, count);
        };
    };
    // AIPlayer: the GameAgent word, the player index, four handles and the chooser, then the
    // tree slots' count.
    const std::uint32_t treeCountAt = 4 + 4 + 4 * 12 + 4;
    // treeCountAt comes to 4 + 4 + 48 + 4 = 60, so the first case puts 9 over the four bytes at
    // offset 60 of a saved player. The second puts 13 at offset 8 of a saved camp. A field added
    // before either count moves it, and the offset must follow.
    const Case cases[] = {
        {"the tree slots", AIPlayer::kTypeCode, fieldsWithCount(treeCountAt, 9), false},
        {"a camp's slots", AINeutralCamp::kTypeCode, fieldsWithCount(8, 13), false},
        {"the delayed orders", AIPlayer::kTypeCode,
         [](MemoryStream& out, Agent& agent) {
             // This count lies in the state, behind the fields, the base class's state and the
             // script, so these are written properly to bring the load that far. No entries follow
             // the count.
             agent.SaveFields(out);
             auto& player = static_cast<AIPlayer&>(agent);
             player.GameAgent::SaveState(out);
             player.script.Save(out);
             out.WriteUInt32(ai_names::kMaxListEntries + 1);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Agent* const saved = CreateAgent(c.code);
        ASSERT_NE(saved, nullptr);
        MemoryStream out;
        c.write(out, *saved);
        Agent* const loaded = CreateAgent(c.code);
        MemoryStream in(out.Data(), out.Length());
        loaded->LoadFields(in);
        // The first two cases should already fail in LoadFields, so only the delayed orders go on
        // to the state.
        if (c.inState) loaded->LoadState(in);
        EXPECT_TRUE(in.Failed());
    }
}

}  // namespace
}  // namespace tessera
