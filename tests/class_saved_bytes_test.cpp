// The saved form of every registered class, pinned by a recorded table: an object as made, and a
// second object loaded from a varied copy of the first one's bytes and saved again. A change to
// a class's members, field block, saved state, dump or loader shows up here as a changed line.
//
// To record the table again after an intended change of a saved form:
//   TESSERA_WRITE_CLASS_BYTES=tests/fixtures/class_saved_bytes.txt
//       build/ci/tests/cross_tests --gtest_filter='ClassSavedBytesTest.*'

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/crc32.h"
#include "entry/game_classes.h"
#include "object/agent.h"
#include "object/classes/agent_class_table.h"
#include "object/classes/game_agent.h"
#include "object/field_dump.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "objectdata/type_ui_records.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/memory_stream.h"
#include "platform/objects/object_pool.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

constexpr const char* kTablePath = "tests/fixtures/class_saved_bytes.txt";

std::uint32_t Crc(const void* bytes, std::size_t count) {
    std::uint32_t state = 0;
    TableCrc32(bytes, count, state);
    return state;
}

std::string CodeText(TypeCode code) {
    char text[kTypeCodeTextSize];
    CodeToString(code, text);
    return text;
}

std::vector<std::uint8_t> SavedState(Agent& agent) {
    MemoryStream stream;
    agent.SaveState(stream);
    return {stream.Data(), stream.Data() + stream.Length()};
}

std::uint32_t FieldBlockLength(Agent& agent) {
    MemoryStream stream;
    agent.SaveFields(stream);
    return stream.Length();
}

std::string Dump(const Agent& agent) {
    DumpSink sink;
    agent.DumpFields(sink);
    return sink.Text();
}

// Every zero word of [from, to) becomes a small value that changes from word to word; the rest
// stays. Counts become small counts, flags set, handles name low slots: a loader that reads its
// items in another order, or skips one, reads other values and saves other bytes.
void Vary(std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t to) {
    for (std::size_t at = from; at + 4 <= to; at += 4) {
        if (bytes[at] != 0 || bytes[at + 1] != 0 || bytes[at + 2] != 0 || bytes[at + 3] != 0) continue;
        bytes[at] = static_cast<std::uint8_t>((at / 4) % 3 + 1);
    }
}

struct ClassSavedBytesTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(BindGameClasses()) << ClassBindingFault();
        CreateTypeRegistry();
        ASSERT_NE(GetTypeRegistry(), nullptr);
        RegisterAgentClasses();
    }
    void TearDown() override {
        DestroyTypeRegistry();
        platform::objects::DestroySubscriptionTable();
        // The classes read the profile store without the data files: that empty store goes too.
        DestroyTypeUIRecords();
    }

    // The bytes between the field block and the class's own state: the listener table and the
    // subscription blocks, which the variation leaves alone (they name live listeners). They are
    // what the root of the class's state writes (GameAgent's, or Agent's for the classes beside
    // it) beyond the field block.
    std::uint32_t SharedRegionLength(TypeCode code) {
        Agent* const agent = CreateAgent(code);
        EXPECT_NE(agent, nullptr);
        if (agent == nullptr) return 0;
        MemoryStream root;
        if (auto* const game = dynamic_cast<GameAgent*>(agent)) {
            game->GameAgent::SaveState(root);
        } else {
            agent->Agent::SaveState(root);
        }
        const std::uint32_t length = root.Length() - FieldBlockLength(*agent);
        RemoveAgent(agent);
        return length;
    }

    // One line of the table for the class.
    std::string Line(const AgentClassStep& step) {
        const TypeCode code = step.code;
        const std::uint32_t shared = SharedRegionLength(code);
        Agent* const made = CreateAgent(code);
        Agent* const loaded = CreateAgent(code);
        EXPECT_NE(made, nullptr);
        EXPECT_NE(loaded, nullptr);
        if (made == nullptr || loaded == nullptr) return {};

        const std::uint32_t fields = FieldBlockLength(*made);
        const std::vector<std::uint8_t> saved = SavedState(*made);
        const std::string dump = Dump(*made);
        std::vector<std::uint8_t> varied = saved;
        Vary(varied, 0, fields);
        Vary(varied, fields + shared, varied.size());

        MemoryStream reader(varied.data(), static_cast<std::uint32_t>(varied.size()));
        loaded->LoadState(reader);
        const bool failed = reader.Failed();
        const std::uint32_t consumed = failed ? 0 : reader.Position();
        const std::vector<std::uint8_t> again = SavedState(*loaded);
        const std::string dumpAgain = Dump(*loaded);

        char line[256];
        std::snprintf(line, sizeof line, "%s %d %d %u %zu %08x %08x %d %u %zu %08x %08x",
                      CodeText(code).c_str(), step.ownType ? 1 : 0, static_cast<int>(made->CountFields(0)),
                      fields, saved.size(), Crc(saved.data(), saved.size()), Crc(dump.data(), dump.size()),
                      failed ? 1 : 0, consumed, again.size(), Crc(again.data(), again.size()),
                      Crc(dumpAgain.data(), dumpAgain.size()));
        RemoveAgent(loaded);
        RemoveAgent(made);
        return line;
    }
};

// Every class the registration registers itself has its whole family: made from its own pool
// under its own code and text, saved and loaded back to the same bytes and dump, taken
// apart back into the pool and made again fully rebuilt, and purged.
TEST_F(ClassSavedBytesTest, EveryDirectClassHasItsWholeFamily) {
    std::set<std::string> texts;
    for (const AgentClassStep& step : AgentClassSteps()) {
        ASSERT_TRUE(texts.insert(step.className).second) << step.className << " is the text of two classes";
        if (step.family != ClassFamily::kDirect) continue;
        SCOPED_TRACE(CodeText(step.code));
        platform::objects::ObjectPool& pool = step.pool();
        const std::uint32_t live = pool.LiveCount();
        Agent* const made = step.create();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(pool.LiveCount(), live + 1);
        EXPECT_EQ(made->GetTypeCode(), step.code);
        EXPECT_STREQ(made->GetClassName(), step.className);
        const std::string freshDump = Dump(*made);

        // A state away from the defaults where the class's loader takes one, else the defaults.
        const std::uint32_t fields = FieldBlockLength(*made);
        std::vector<std::uint8_t> varied = SavedState(*made);
        Vary(varied, 0, fields);
        Vary(varied, fields + SharedRegionLength(step.code), varied.size());
        MemoryStream variedReader(varied.data(), static_cast<std::uint32_t>(varied.size()));
        made->LoadState(variedReader);
        if (variedReader.Failed()) {
            step.destroy(made);
            ASSERT_EQ(step.create(), made) << "the pool hands the same memory out again";
        }
        const std::vector<std::uint8_t> saved = SavedState(*made);
        Agent* const copy = step.create();
        ASSERT_NE(copy, nullptr);
        MemoryStream reader(saved.data(), static_cast<std::uint32_t>(saved.size()));
        copy->LoadState(reader);
        EXPECT_FALSE(reader.Failed());
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_EQ(SavedState(*copy), saved);
        EXPECT_EQ(Dump(*copy), Dump(*made));
        step.destroy(copy);

        // Taken apart into the pool: the memory comes back rebuilt as new.
        step.destroy(made);
        EXPECT_EQ(pool.LiveCount(), live);
        Agent* const again = step.create();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(Dump(*again), freshDump);
        step.destroy(again);
        step.purge();
        EXPECT_EQ(pool.LiveCount(), live);
    }
}

std::string SourcePath(const char* relative) {
    const char* const root = std::getenv("TESSERA_SOURCE_DIR");
    return root != nullptr ? std::string(root) + "/" + relative : relative;
}

TEST_F(ClassSavedBytesTest, EveryClassSavesAsRecorded) {
    std::vector<std::string> lines;
    for (const AgentClassStep& step : AgentClassSteps()) {
        lines.push_back(Line(step));
        ASSERT_FALSE(lines.back().empty()) << CodeText(step.code);
    }

    if (const char* const out = std::getenv("TESSERA_WRITE_CLASS_BYTES")) {
        std::ofstream file(out);
        file << "# code own-type count fields-bytes saved-bytes saved-crc dump-crc load-failed consumed "
                "resaved-bytes "
                "resaved-crc redump-crc\n";
        for (const std::string& line : lines) file << line << '\n';
        ASSERT_TRUE(file.good()) << out;
        GTEST_SKIP() << "recorded " << lines.size() << " classes in " << out;
    }

    std::ifstream file(SourcePath(kTablePath));
    ASSERT_TRUE(file.good()) << kTablePath;
    std::vector<std::string> recorded;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line[0] != '#') recorded.push_back(line);
    }
    ASSERT_EQ(recorded.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], recorded[i]);
}

}  // namespace
}  // namespace tessera
