// Walks through the object model: agents with moving points sent to points and bodies hear each
// outcome once through their listeners, and a saved game loaded mid-walk runs on exactly as the
// saved one does.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "object/agent_link.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/moving_point_ref.h"
#include "object/object_creation.h"
#include "object/object_save.h"
#include "object/object_test_support.h"
#include "pathing/path_body.h"
#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using testing::Probe;

constexpr std::int32_t kEnded = 0xD0196;
constexpr std::int32_t kFailed = 0xD0198;

struct WalkCrossTest : testing::RegistryTest {
    void SetUp() override {
        RegistryTest::SetUp();
        TypeRegistry* const registry = GetTypeRegistry();
        registry->mapMinX = 0;
        registry->mapMinY = 0;
        registry->mapMaxX = 2048;
        registry->mapMaxY = 2048;
        registry->derivedPathScale = 10000;
        GetPathGrid()->Resize(64, 64, 0x11223344);
        // A wall down column 30 with a gap at the bottom, and a closed pen around (50, 10).
        for (std::int32_t row = 0; row < 56; ++row) SetCellFlagsAt(30, row, 0x02, true);
        for (std::int32_t i = 46; i <= 54; ++i) {
            SetCellFlagsAt(i, 6, 0x02, true);
            SetCellFlagsAt(i, 14, 0x02, true);
            SetCellFlagsAt(46, i - 40, 0x02, true);
            SetCellFlagsAt(54, i - 40, 0x02, true);
        }
        RefreshPathRegion(nullptr);
    }

    // A walker agent with a body at a world point; its listener hears its walks.
    struct Walker {
        ObjectHandle agent;
        ObjectHandle listener;
        MovingPointRef ref;
    };
    static void Make(Walker& walker, Vector2 world) {
        Agent* const owner = CreateAgent(Probe::kTypeCode);
        Agent* const listener = CreateAgent(Probe::kTypeCode);
        PathBody* const body = CreatePathBody(*GetTypeRegistry()->Engine(), GetAgentLink(owner), true);
        walker.agent = owner->Handle();
        walker.listener = listener->Handle();
        walker.ref.SetFromBody(body);
        walker.ref.SetPosition(world);
        walker.ref.SetRadius(8);
    }
    static Probe* ListenerOf(const Walker& walker) {
        return static_cast<Probe*>(ResolveHandle(walker.listener));
    }

    // Every walker's position to the bit and what its listener heard.
    template <std::size_t N>
    static std::string Describe(const Walker (&walkers)[N]) {
        std::string out;
        for (const Walker& walker : walkers) {
            const Vector3 p = walker.ref.GetPosition();
            std::uint32_t bits[2];
            std::memcpy(&bits[0], &p.x, 4);
            std::memcpy(&bits[1], &p.y, 4);
            out += std::to_string(bits[0]) + "," + std::to_string(bits[1]) + " heard";
            for (const std::uint32_t code : ListenerOf(walker)->delivered) out += " " + std::to_string(code);
            out += "\n";
        }
        return out;
    }

    static void Steps(int n) {
        for (int i = 0; i < n; ++i) AdvanceFirstClock(0.025f);
    }
};

TEST_F(WalkCrossTest, ListenersHearEachOutcomeOnceAndALoadedGameWalksOn) {
    Walker walkers[4];
    Make(walkers[0], {100, 100});    // to the far side of the wall, round its gap
    Make(walkers[1], {100, 600});    // into the closed pen: it fails at its fence
    Make(walkers[2], {1900, 1900});  // to the last walker's body, round the wall
    Make(walkers[3], {600, 600});    // turns where it stands
    const auto listen = [&](std::size_t i) { return static_cast<Agent*>(ListenerOf(walkers[i])); };
    walkers[0].ref.StartMoveToPoint(1300, 300, kEnded, kFailed, listen(0), 160, 1, 0);
    walkers[1].ref.StartMoveToPoint(50 * 32 + 16, 10 * 32 + 16, kEnded, kFailed, listen(1), 200, 1, 0);
    walkers[2].ref.StartMoveToBody(walkers[3].ref, 20, kFailed, listen(2), 240, 0, 1, 0);
    walkers[3].ref.TurnToAngle(1.5f, 0, kEnded, listen(3));
    Steps(40);
    EXPECT_EQ(ListenerOf(walkers[3])->delivered, std::vector<std::uint32_t>{MovingPointRef::kEventArrived})
        << "the turn ends at the step after it was asked";

    MemoryStream saved;
    SaveObjectModel(saved);
    Steps(1200);
    const std::string expected = Describe(walkers);
    EXPECT_EQ(ListenerOf(walkers[0])->delivered, std::vector<std::uint32_t>{MovingPointRef::kEventArrived});
    EXPECT_EQ(ListenerOf(walkers[1])->delivered, std::vector<std::uint32_t>{MovingPointRef::kEventReached})
        << "the pen cannot be entered: the walk fails";
    EXPECT_EQ(ListenerOf(walkers[2])->delivered, std::vector<std::uint32_t>{})
        << "a walk to a body subscribes its failure only: its arrival goes to whoever listens for it";
    EXPECT_LE(walkers[2].ref.GetGapToBody(walkers[3].ref), 20.0f + 0.01f);
    const Vector3 first = walkers[0].ref.GetPosition();
    EXPECT_FLOAT_EQ(first.x, 1300);
    EXPECT_FLOAT_EQ(first.y, 300);

    ResetObjectWorld(nullptr);
    MemoryStream in(saved.Data(), saved.Length());
    LoadObjectModel(in);
    ASSERT_FALSE(in.Failed());
    // The listeners are new agents: what they hear from here on is the saved game's rest.
    for (const Walker& walker : walkers) ASSERT_NE(ListenerOf(walker), nullptr);
    ListenerOf(walkers[3])->delivered = {MovingPointRef::kEventArrived};
    Steps(1200);
    EXPECT_EQ(Describe(walkers), expected);
}

}  // namespace
}  // namespace tessera
