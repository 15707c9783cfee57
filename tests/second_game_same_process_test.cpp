// Two games in one process, each started as the program starts one and over the one type
// registry the program keeps from game to game: the second must play exactly as the first, down
// to the handles its objects get, or a saved game or a peer's check would tell the two apart.

#include <gtest/gtest.h>

#include "single_player_game_fixture.h"

#include <cstdint>
#include <vector>

#include "base/crc32.h"
#include "entry/game_start.h"
#include "game/game.h"
#include "object/object_save.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order_commands.h"

namespace tessera {
namespace {

constexpr OrderId kMoveOrder = 0xD0012;

struct Digest {
    std::uint32_t stateHash = 0;
    std::uint32_t objects = 0;
    std::uint32_t randomHash = 0;
    std::vector<ObjectHandle> handles;
};

class SecondGameTest : public testing::SinglePlayerGameTest {
  protected:
    static Unit* Make(const std::int32_t player, const char* type, Real x, Real y) {
        Real facing = 0;
        return CreateUnit(player, CodeFromString(type), x, y, facing, kCreateCountFinished | kCreateUseSupply,
                          0, 0);
    }

    // Two sides made near the middle, the first sent at the second through the command stream,
    // and some seconds of frames: walking, sight and a fight.
    Digest Play() {
        Digest digest;
        EXPECT_TRUE(StartSinglePlayerGame(map_.c_str()));
        if (GetGame() == nullptr) return digest;
        const TypeRegistry* const registry = GetTypeRegistry();
        const Real midX = (registry->mapMinX + registry->mapMaxX) / 2;
        const Real midY = (registry->mapMinY + registry->mapMaxY) / 2;
        std::vector<Unit*> first;
        for (int i = 0; i < 6; ++i) {
            const Real along = static_cast<Real>(i) * 40.0f;
            first.push_back(Make(0, i % 3 == 0 ? "karc" : "kfot", midX - 200, midY + along));
            Make(1, i % 3 == 0 ? "karc" : "kfot", midX + 200, midY + along);
        }
        EXPECT_TRUE(SendSelectionChange(first, selection_mode::kReplace));
        EXPECT_TRUE(SendPointOrder(kMoveOrder, midX + 400, midY, command_flags::kWholeSelection));
        Frames(300);
        platform::objects::MemoryStream objects;
        SaveObjectModel(objects);
        TableCrc32(objects.Data(), objects.Length(), digest.objects);
        digest.stateHash = GetGame()->StateHash();
        digest.randomHash = GetGame()->Random().HashRandomState();
        for (Unit* const unit : first) digest.handles.push_back(unit->Handle());
        digest.handles.push_back(Make(1, "kfot", midX, midY)->Handle());
        EndSinglePlayerGame();
        return digest;
    }
};

TEST_F(SecondGameTest, ASecondGameOverTheKeptRegistryPlaysAsTheFirst) {
    const Digest first = Play();
    ASSERT_FALSE(HasFailure());
    const Digest second = Play();
    ASSERT_FALSE(HasFailure());
    const Digest third = Play();
    ASSERT_FALSE(HasFailure());

    EXPECT_EQ(second.stateHash, first.stateHash);
    EXPECT_EQ(second.objects, first.objects) << "the saved objects, handles included";
    EXPECT_EQ(second.randomHash, first.randomHash);
    ASSERT_EQ(second.handles.size(), first.handles.size());
    for (std::size_t i = 0; i < first.handles.size(); ++i) {
        EXPECT_EQ(second.handles[i].index, first.handles[i].index) << "unit " << i;
        EXPECT_EQ(second.handles[i].serial, first.handles[i].serial) << "unit " << i;
    }
    EXPECT_EQ(third.stateHash, first.stateHash) << "and every later game too";
    EXPECT_EQ(third.objects, first.objects);
}

}  // namespace
}  // namespace tessera
