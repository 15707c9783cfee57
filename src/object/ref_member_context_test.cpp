// The saved list of an agent's numbered members: what a load accepts, attaches and refuses.

#include "object/ref_member_context.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "object/agent_link.h"
#include "object/class_pool.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/moving_point_ref.h"
#include "object/object_creation.h"
#include "object/object_save.h"
#include "object/object_test_support.h"
#include "pathing/path_body.h"
#include "pathing/world_engine.h"
#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

// Two points numbered 0 and 1 that its own state does not save.
class TwoPoints : public Agent {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Ttwo");
    static constexpr const char* kClassName = "TwoPoints";
    TypeCode GetTypeCode() const override { return kTypeCode; }
    const char* GetClassName() const override { return kClassName; }
    // Pairs each member's number with its ref when the list is made. The 2 returned agrees with
    // the count that SetUp looks for at the head of the saved list, and with the two numbers
    // recorded, 0 and 1.
    std::int32_t ListRefMembers(RefMemberContext* context) override {
        context->Record(0, first);
        context->Record(1, second);
        return 2;
    }
    // Has to use the same numbers as ListRefMembers: with the two swapped, first would be attached
    // under the number that second was recorded with.
    std::int32_t VisitRefMembers(RefMemberContext* context) override {
        context->Attach(0, first);
        context->Attach(1, second);
        return 2;
    }
    MovingPointRef first;
    MovingPointRef second;
};

struct RefMemberContextTest : testing::RegistryTest {
    void SetUp() override {
        RegistryTest::SetUp();
        RegisterPooledClass<TwoPoints, 4>(kAgentCode);
        ASSERT_TRUE(ReadPathMap({0, 0, 1024, 1024}, nullptr, 49.0f, 1));
        agent = static_cast<TwoPoints*>(CreateAgent(TwoPoints::kTypeCode));
        ASSERT_NE(agent, nullptr);
        // Both refs get a body of their own, owned by the agent's link, so the saved list holds
        // two different handles. The place (200, 300) lies inside the 1024 x 1024 map read above.
        for (MovingPointRef* ref : {&agent->first, &agent->second}) {
            ref->SetFromBody(CreatePathBody(*GetTypeRegistry()->Engine(), GetAgentLink(agent), true));
            ref->PlaceAt({200, 300}, 1);
        }
        // The handles, not the pointers, are what the tests compare later, and id is how
        // LoadPatched finds the agent again after a load.
        id = agent->Handle();
        first = agent->first.Handle();
        second = agent->second.Handle();
        SaveObjectModel(saved);
        // The agent's list, the last of its form: count 2, then both handles (the bodies' owner
        // list in pass 1 has the same form).
        const std::uint32_t list[5] = {
            2, static_cast<std::uint32_t>(first.index), static_cast<std::uint32_t>(first.serial),
            static_cast<std::uint32_t>(second.index), static_cast<std::uint32_t>(second.serial)};
        bytes.assign(saved.Data(), saved.Data() + saved.Length());
        // There is no break, so the last match wins, which is the agent's own list. The bound
        // keeps each 20-byte comparison inside the buffer, and stepping by one byte assumes no
        // alignment.
        for (std::size_t at = 0; at + sizeof list <= bytes.size(); ++at) {
            if (std::memcmp(bytes.data() + at, list, sizeof list) == 0) listAt = at;
        }
        // Offset 0 doubles as "not found", the value listAt starts with.
        ASSERT_NE(listAt, 0u);
    }

    // Loads the bytes with the list's count and first handle's serial patched, over the world
    // as it was saved.
    bool LoadPatched(std::uint32_t count, std::uint32_t firstSerial) {
        // The unpatched bytes go in first, so each case starts from complete members. Without
        // this, the stale case would leave first empty for the cases after it.
        MemoryStream original(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        LoadObjectModel(original);
        EXPECT_FALSE(original.Failed());
        std::vector<std::uint8_t> patched = bytes;
        // The count sits at offset 0 of the list, the first index at 4 and the first serial at 8;
        // the index and the second handle stay as saved.
        std::memcpy(patched.data() + listAt, &count, 4);
        std::memcpy(patched.data() + listAt + 8, &firstSerial, 4);
        MemoryStream in(patched.data(), static_cast<std::uint32_t>(patched.size()));
        LoadObjectModel(in);
        // Looked up again by handle, since a load may replace the object that the old pointer
        // named. The result is null if the handle names no TwoPoints.
        agent = dynamic_cast<TwoPoints*>(ResolveHandle(id));
        return !in.Failed();
    }

    TwoPoints* agent = nullptr;
    ObjectHandle id, first, second;
    MemoryStream saved;
    std::vector<std::uint8_t> bytes;
    std::size_t listAt = 0;
};

TEST_F(RefMemberContextTest, TheSavedListAttachesWhatStillResolves) {
    struct Case {
        const char* what;
        std::uint32_t count;
        bool staleFirst;
        bool loads;
        bool firstBack;
        bool secondBack;
    };
    const Case cases[] = {
        {"the list as saved", 2, false, true, true, true},
        {"a stale handle names nothing", 2, true, true, false, true},
        {"a count short of the record fails", 1, false, false, false, false},
        {"more members than any agent numbers", RefMemberContext::kMaxMembers + 1, false, false, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Adding 7 keeps the index but changes the serial, so the handle no longer matches its
        // object. With 0 added, the saved serial is written back unchanged.
        const bool loaded =
            LoadPatched(c.count, static_cast<std::uint32_t>(first.serial) + (c.staleFirst ? 7 : 0));
        EXPECT_EQ(loaded, c.loads);
        ASSERT_NE(agent, nullptr) << "a failed load leaves the world as it was";
        if (!c.loads) {
            // The world before the load was the one saved: its members are there.
            EXPECT_EQ(agent->first.Handle(), first);
            continue;
        }
        // A stale entry empties only its own member: in that case first is kNoHandle while second
        // still has its handle and body.
        EXPECT_EQ(agent->first.Handle(), c.firstBack ? first : kNoHandle);
        EXPECT_EQ(agent->second.Handle(), c.secondBack ? second : kNoHandle);
        if (c.secondBack) {
            EXPECT_NE(agent->second.ResolveBody(), nullptr);
        }
    }
}

}  // namespace
}  // namespace tessera
