/*
 * Checks the save and load that AgentClass builds from an OwnState list, by comparing raw stream
 * bytes. A probe class with a word, a Real, a timer and a 16-bit item is saved behind the bytes of
 * a plain GameAgent, then loaded back whole and from a truncated copy. A child class without a
 * list of its own shows that inheriting adds nothing to the stream.
 */
#include "object/classes/class_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/object_test_support.h"
#include "object/timer.h"
#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

// A visible agent whose state skips VisibleAgent's own part and lists four items.
class StateProbe : public AgentClass<StateProbe, VisibleAgent> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Tsta");
    static constexpr const char* kClassName = "StateProbe";

    using StateBase = GameAgent;
    // Self is const while saving and mutable while loading, so one list serves both directions;
    // its order is the byte order in the stream.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.word);
        v(self.real);
        v(self.timer);
        v(self.small);
    }

    std::uint32_t word = 0;
    Real real = kRealZero;
    TimerMember timer;
    std::uint16_t small = 0;
};

// The same over the probe, by inheritance: its state is the probe's with nothing of its own.
class StateProbeChild : public AgentClass<StateProbeChild, StateProbe> {
  public:
    // The child's own AgentClass layer sets StateBase back to StateProbe and hides the list with
    // an empty OwnState, so the four items are written once, by the probe's layer.
    static constexpr TypeCode kTypeCode = CodeFromString("Tstc");
    static constexpr const char* kClassName = "StateProbeChild";
};

std::vector<std::uint8_t> Saved(Agent& agent) {
    MemoryStream stream;
    agent.SaveState(stream);
    // Copies the bytes out, since the stream dies on return.
    return {stream.Data(), stream.Data() + stream.Length()};
}

using ClassStateTest = testing::RegistryTest;

TEST_F(ClassStateTest, ItemsFollowTheStateBaseInTheirListedOrder) {
    GameAgent plain;
    const std::vector<std::uint8_t> base = Saved(plain);
    TimerMember idle;
    MemoryStream idleTimer;
    // The idle record is measured, so the size check below holds whatever length a timer writes.
    idle.Save(idleTimer);

    StateProbe probe;
    probe.word = 0x01020304;
    probe.real = 2.5f;
    probe.small = 0xBEEF;
    const std::vector<std::uint8_t> saved = Saved(probe);
    // VisibleAgent's word is not there: the state base is GameAgent.
    ASSERT_EQ(saved.size(), base.size() + 4 + 4 + idleTimer.Length() + 2);
    EXPECT_TRUE(std::equal(base.begin(), base.end(), saved.begin()));
    MemoryStream reader(saved.data() + base.size(), static_cast<std::uint32_t>(saved.size() - base.size()));
    EXPECT_EQ(reader.ReadUInt32(), 0x01020304u);
    EXPECT_EQ(reader.ReadFloat(), 2.5f);

    StateProbe loaded;
    MemoryStream input(saved.data(), static_cast<std::uint32_t>(saved.size()));
    loaded.LoadState(input);
    EXPECT_FALSE(input.Failed());
    // Together with the unfailed stream, this shows the load took exactly the bytes the save
    // wrote.
    EXPECT_TRUE(input.AtEnd());
    EXPECT_EQ(loaded.word, probe.word);
    EXPECT_EQ(loaded.real, probe.real);
    EXPECT_EQ(loaded.small, probe.small);

    StateProbeChild child;
    child.word = probe.word;
    child.real = probe.real;
    child.small = probe.small;
    EXPECT_EQ(Saved(child), saved);
}

TEST_F(ClassStateTest, ACutStateLeavesTheItemsItDidNotReadWhole) {
    StateProbe probe;
    probe.word = 7;
    probe.real = 1.0f;
    probe.small = 3;
    const std::vector<std::uint8_t> saved = Saved(probe);
    // Cut inside the Real: the word is taken, the Real and everything after it keep their values.
    GameAgent plain;
    const std::size_t base = Saved(plain).size();
    StateProbe loaded;
    // These differ from the saved 1.0 and 3, so an overwrite would show.
    loaded.real = -4.0f;
    loaded.small = 9;
    // The 4 bytes are the word and the 2 are half of the Real: ReadFloat fails, and StateLoader
    // then skips the timer and the last item.
    MemoryStream input(saved.data(), static_cast<std::uint32_t>(base + 4 + 2));
    loaded.LoadState(input);
    EXPECT_TRUE(input.Failed());
    EXPECT_EQ(loaded.word, 7u);
    EXPECT_EQ(loaded.real, -4.0f);
    EXPECT_EQ(loaded.small, 9);
}

}  // namespace
}  // namespace tessera
