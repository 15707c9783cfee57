// A saved game of the demo written before the units kept their second flag word: every unit's
// record ends 4 bytes earlier. Such a game loads, each unit as it was saved and without the word
// (a summoned unit loses its mark, as it did in the build that wrote the file), and saves again in
// the current form.

#include <gtest/gtest.h>

#include "demo_game_fixture.h"
#include "saved_game_support.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "object/handle_table.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

constexpr std::uint32_t kSummonedMark = 0x4;
constexpr std::size_t kWordBytes = 4;

class DemoOlderUnitRecordsSavedGame : public testing::DemoMapGameTest {
  protected:
    DemoOlderUnitRecordsSavedGame() : DemoMapGameTest(true) {}
};

std::vector<Unit*> AllUnits() {
    std::vector<Unit*> units;
    ForEachAgentOfType(
        kUnitCode,
        [](Agent* agent, void* out) {
            if (Unit* const unit = AsUnit(agent)) static_cast<std::vector<Unit*>*>(out)->push_back(unit);
            return 1;
        },
        &units, true);
    return units;
}

// The object model's bytes with each unit's record as the older build wrote it: its length and
// its bytes without the last word.
std::vector<std::uint8_t> WithOlderUnitRecords(std::vector<std::uint8_t> objects) {
    for (Unit* const unit : AllUnits()) {
        MemoryStream record;
        unit->SaveState(record);
        const auto at =
            std::search(objects.begin(), objects.end(), record.Data(), record.Data() + record.Length());
        EXPECT_NE(at, objects.end()) << "the unit's record is in the save";
        if (at == objects.end() || at - objects.begin() < 4) continue;
        const std::uint32_t older = record.Length() - kWordBytes;
        std::uint32_t length = 0;
        std::memcpy(&length, &*(at - 4), 4);
        EXPECT_EQ(length, record.Length());
        std::memcpy(&*(at - 4), &older, 4);
        objects.erase(at + older, at + record.Length());
    }
    return objects;
}

TEST_F(DemoOlderUnitRecordsSavedGame, UnitsLoadFromRecordsWithoutTheSecondFlagWord) {
    Real x = midX_;
    Real y = midY_;
    Real facing = 0;
    Unit* const summoned = CreateUnit(0, CodeFromString("nske"), x, y, facing, 0, 0, 0);
    ASSERT_NE(summoned, nullptr);
    summoned->extraFlags |= kSummonedMark;
    Real x2 = midX_ + 200;
    Unit* const footman = CreateUnit(1, CodeFromString("kfot"), x2, y, facing, 0, 0, 0);
    ASSERT_NE(footman, nullptr);
    const ObjectHandle summonedHandle = summoned->Handle();
    const ObjectHandle footmanHandle = footman->Handle();
    const Real footmanLife = footman->life.GetValue();

    const testing::SavedGame current = testing::SaveRunningGame();
    testing::SavedGame older = current;
    older.objects = WithOlderUnitRecords(current.objects);
    if (HasFailure()) return;
    ASSERT_LT(older.objects.size(), current.objects.size());

    testing::LoadIntoFreshGame(older, map_);
    if (HasFatalFailure()) return;
    Unit* const loadedSummoned = AsUnit(ResolveHandle(summonedHandle));
    Unit* const loadedFootman = AsUnit(ResolveHandle(footmanHandle));
    ASSERT_NE(loadedSummoned, nullptr);
    ASSERT_NE(loadedFootman, nullptr);
    EXPECT_EQ(loadedSummoned->extraFlags, 0u) << "the word the older record lacks reads as 0";
    EXPECT_EQ(loadedFootman->ownerIndex, 1);
    EXPECT_EQ(loadedFootman->life.GetValue(), footmanLife);
    loadedSummoned->extraFlags |= kSummonedMark;
    EXPECT_EQ(testing::SaveRunningGame().objects, current.objects)
        << "with the mark given back the game saves as the current build saved it";

    testing::LoadIntoFreshGame(current, map_);
    if (HasFatalFailure()) return;
    EXPECT_EQ(AsUnit(ResolveHandle(summonedHandle))->extraFlags & kSummonedMark, kSummonedMark)
        << "a save of the current form keeps the mark";
}

}  // namespace
}  // namespace tessera
