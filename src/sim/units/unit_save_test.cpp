#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "object/handle_ref.h"
#include "object/watcher_ref.h"
#include "platform/objects/memory_stream.h"
#include "sim/units/search_test_fixture.h"
#include "sim/units/unit.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

std::vector<std::uint8_t> Saved(Unit& unit) {
    MemoryStream stream;
    unit.SaveState(stream);
    return {stream.Data(), stream.Data() + stream.Length()};
}

// The unit's own part: what its save writes after the decal widget's part.
std::vector<std::uint8_t> UnitPart(Unit& unit) {
    MemoryStream base;
    unit.DecalWidget::SaveState(base);
    const std::vector<std::uint8_t> all = Saved(unit);
    return {all.begin() + base.Length(), all.end()};
}

using UnitSaveTest = testing::SearchTest;

TEST_F(UnitSaveTest, TheUnitPartsLayoutDoesNotDependOnTheUnitsType) {
    // A worker, a structure, a hero and a flyer: their types give them other values, abilities
    // and flags, but no reference the part would hold.
    std::vector<std::size_t> lengths;
    for (const char* type : {"hpea", "hbar", "Hpal", "ulst"}) {
        Unit* const unit = Spawn(type, type, 1, 0, 0, 8);
        ASSERT_NE(unit, nullptr);
        lengths.push_back(UnitPart(*unit).size());
    }
    // 37 empty event blocks, two idle timers (handle, flags, pending), the fixed run of members
    // (409 bytes), the status word's rest and what placement and type gave (30).
    const std::size_t blocks = 4 * (Unit::kUnitEventEnd - Unit::kFirstUnitEvent);
    EXPECT_EQ(lengths, std::vector<std::size_t>(4, blocks + 2 * 16 + 409 + 30));
}

TEST_F(UnitSaveTest, AnAttachedUnitThatIsGoneLoadsAsNull) {
    Unit* const carrier = Spawn("carrier", "hpea", 0, 0, 0, 8);
    Unit* const rider = Spawn("rider", "hpea", 0, 40, 0, 8);
    rider->linkedUnit.Assign(carrier);
    const std::vector<std::uint8_t> bytes = Saved(*rider);

    Unit* const back = Spawn("back", "hpea", 0, 80, 0, 8);
    MemoryStream live(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    back->LoadState(live);
    ASSERT_FALSE(live.Failed());
    EXPECT_EQ(back->linkedUnit.Get(), carrier);

    rider->linkedUnit.Release();
    made.erase(std::find(made.begin(), made.end(), carrier));
    RemoveAgent(carrier);
    MemoryStream gone(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    back->LoadState(gone);
    ASSERT_FALSE(gone.Failed());
    EXPECT_FALSE(back->linkedUnit) << "the handle names no unit any more";
}

TEST_F(UnitSaveTest, ReferencesAndTheStatusBitComeBackAsSaved) {
    // A building of no attack, move, hero or build ability; the unit it loads into has some.
    Unit* const walker = Spawn("walker", "hbar", 2, 0, 0, 8);
    walker->statusWord = 0x6;
    const std::vector<std::uint8_t> bytes = Saved(*walker);

    Unit* const back = Spawn("back", "hpea", 0, 80, 0, 8);
    back->statusWord = 0x5;
    ASSERT_FALSE(back->attackAbility.IsEmpty());
    MemoryStream in(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    back->LoadState(in);
    ASSERT_FALSE(in.Failed());
    for (const AgentHandleField* slot :
         {&back->attackAbility, &back->moveAbility, &back->heroAbility, &back->buildAbility})
        EXPECT_EQ(*slot, (AgentHandleField{-1, -1, 0}));
    EXPECT_EQ(back->statusWord, 0x7u)
        << "a clear bit 0 leaves the unit's own; the other bits are the saved ones";
    EXPECT_EQ(back->sightRampRef.Get(), nullptr) << "no sight change: no reference is made";
    EXPECT_EQ(back->ownerIndex, 2);
}

// A record that runs out anywhere in the unit's part fails the load, and the unit keeps every
// member of that part as it had it: none takes a value from the bytes that were there.
TEST_F(UnitSaveTest, ACutUnitPartLeavesTheUnitAsItWas) {
    Unit* const source = Spawn("source", "Hpal", 3, 0, 0, 8);
    source->ownerIndex = 7;
    source->unitFlags |= 0x400;
    source->helpTimer.Start(2.0f, 0xD01B3, source, false, false);
    source->lifeWatchRef = platform::objects::RefPtr<ListenerRef>(new ListenerRef());
    source->animTagCount = 3;
    source->heightLockCount = 5;
    const std::vector<std::uint8_t> bytes = Saved(*source);
    MemoryStream base;
    source->DecalWidget::SaveState(base);
    const std::uint32_t partAt = base.Length() + 4 * (Unit::kUnitEventEnd - Unit::kFirstUnitEvent);

    Unit* const target = Spawn("target", "hbar", 1, 200, 0, 8);
    const std::vector<std::uint8_t> before = UnitPart(*target);
    const ListenerRef* const watch = target->lifeWatchRef.Get();
    const bool helpScheduled = target->helpTimer.IsScheduled();
    for (std::uint32_t cut = partAt; cut < bytes.size(); cut += 7) {
        MemoryStream in(bytes.data(), cut);
        target->LoadState(in);
        ASSERT_TRUE(in.Failed()) << cut;
        ASSERT_EQ(UnitPart(*target), before) << "cut at " << cut;
    }
    EXPECT_EQ(target->helpTimer.IsScheduled(), helpScheduled);
    EXPECT_EQ(target->lifeWatchRef.Get(), watch) << "the same reference, not a new one";
}

}  // namespace
}  // namespace tessera
