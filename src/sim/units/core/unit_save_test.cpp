#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/simulation_events_test_support.h"
#include "object/classes/class_test_fixture.h"
#include "object/classes/ref_member_recorder.h"
#include "object/field_dump.h"
#include "object/handle_ref.h"
#include "object/object_save.h"
#include "object/type_registry.h"
#include "object/watcher_ref.h"
#include "objectdata/type_ui_records.h"
#include "platform/objects/memory_stream.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sim/units/search/search_test_fixture.h"
#include "sim/units/sight/unit_sight.h"
#include "sim/units/visuals/unit_fade.h"
#include "world/placed/walkable_platforms.h"
#include "world/world_facade.h"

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

std::vector<std::uint8_t> SavedGame() {
    MemoryStream out;
    SaveObjectModel(out);
    return {out.Data(), out.Data() + out.Length()};
}

// Saves the whole game into `saved`, loads it into a fresh object world and gives the unit of the
// handle as it came back (null when it did not), kept in `made` for the fixture to remove.
Unit* ReloadGame(std::vector<Agent*>& made, const ObjectHandle handle, std::vector<std::uint8_t>& saved) {
    saved = SavedGame();
    made.clear();
    ResetObjectWorld(nullptr);
    MemoryStream in(saved.data(), static_cast<std::uint32_t>(saved.size()));
    LoadObjectModel(in);
    EXPECT_FALSE(in.Failed());
    auto* const back = dynamic_cast<Unit*>(ResolveHandle(handle));
    if (back != nullptr) made.push_back(back);
    return back;
}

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
    // (409 bytes), the status word's rest and what placement and type gave (30), the reveal
    // marker's handle (12), the pool's allowance and bonus and the notice counter (12), and the
    // second flag word (4).
    const std::size_t blocks = 4 * (Unit::kUnitEventEnd - Unit::kFirstUnitEvent);
    EXPECT_EQ(lengths, std::vector<std::size_t>(4, blocks + 2 * 16 + 409 + 30 + 12 + 12 + 4));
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
    // The summoned mark of the second flag word.
    walker->extraFlags = 0x4;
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
    EXPECT_EQ(back->extraFlags, 0x4u) << "a summoned unit stays marked";
}

// A saved game written before the second flag word was kept has unit records that end after the
// notice counter: they load, the word clear and every member before it as saved. A record cut
// within the word is damaged and fails.
TEST_F(UnitSaveTest, AnOlderRecordWithoutTheSecondFlagWordLoadsWithTheWordClear) {
    Unit* const source = Spawn("source", "hpea", 2, 0, 0, 8);
    source->extraFlags = 0x4;
    source->noticeCount = 5;
    source->poolBonus = Real(12);
    source->revealMarker = AgentHandleField{3, 9, 0};
    const std::vector<std::uint8_t> bytes = Saved(*source);
    const std::vector<std::uint8_t> older(bytes.begin(), bytes.end() - 4);

    Unit* const back = Spawn("back", "hpea", 0, 80, 0, 8);
    back->extraFlags = 0x10;
    MemoryStream in(older.data(), static_cast<std::uint32_t>(older.size()));
    back->LoadState(in);
    ASSERT_FALSE(in.Failed());
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(back->extraFlags, 0u) << "the word the older record lacks reads as 0";
    EXPECT_EQ(back->ownerIndex, 2);
    EXPECT_EQ(back->noticeCount, 5u);
    EXPECT_EQ(back->poolBonus, Real(12));
    EXPECT_EQ(back->revealMarker, (AgentHandleField{3, 9, 0}));
    EXPECT_EQ(UnitPart(*back).size(), UnitPart(*source).size()) << "saved again in the current form";

    for (std::size_t tail = 1; tail < 4; ++tail) {
        back->extraFlags = 0x10;
        MemoryStream cut(bytes.data(), static_cast<std::uint32_t>(older.size() + tail));
        back->LoadState(cut);
        EXPECT_TRUE(cut.Failed()) << tail << " bytes of the word";
        EXPECT_EQ(back->extraFlags, 0x10u) << "a failed load leaves the word as it was";
    }
}

// The hold count is a signed word: one below zero (a release without its hold) is saved as the
// four bytes of -1 in the count's place and loads back below zero, not as a huge count.
TEST_F(UnitSaveTest, AHoldCountBelowZeroTravelsAsItsFourBytes) {
    Unit* const unit = Spawn("held", "hpea", 0, 0, 0, 8);
    ASSERT_NE(unit, nullptr);
    const std::vector<std::uint8_t> unheld = Saved(*unit);
    unit->holdCounter = -1;
    const std::vector<std::uint8_t> under = Saved(*unit);
    ASSERT_EQ(under.size(), unheld.size());
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < under.size(); ++i) {
        if (under[i] != unheld[i]) changed.push_back(i);
    }
    ASSERT_EQ(changed.size(), 4u);
    EXPECT_EQ(changed.back() - changed.front(), 3u) << "one run of four bytes";
    for (const std::size_t i : changed) {
        EXPECT_EQ(under[i], 0xFF);
        EXPECT_EQ(unheld[i], 0x00);
    }

    Unit* const back = Spawn("back", "hpea", 0, 80, 0, 8);
    MemoryStream in(under.data(), static_cast<std::uint32_t>(under.size()));
    back->LoadState(in);
    ASSERT_FALSE(in.Failed());
    EXPECT_EQ(back->holdCounter, -1);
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
        // Without its last word the record is the older form, which loads.
        if (cut == bytes.size() - 4) continue;
        MemoryStream in(bytes.data(), cut);
        target->LoadState(in);
        ASSERT_TRUE(in.Failed()) << cut;
        ASSERT_EQ(UnitPart(*target), before) << "cut at " << cut;
    }
    EXPECT_EQ(target->helpTimer.IsScheduled(), helpScheduled);
    EXPECT_EQ(target->lifeWatchRef.Get(), watch) << "the same reference, not a new one";
}

// The unit hands the engine its moving point and its five values in a fixed order; the visit
// after a load first lowers the flying height's lower bound to 0, keeping the upper bound and
// clamping the value.
TEST_F(UnitSaveTest, TheUnitNumbersItsMovingPointAndFiveValues) {
    Unit* const unit = Spawn("flyer", "ulst", 0, 0, 0, 8);
    ASSERT_NE(unit, nullptr);
    const Real low = -50;
    const Real high = 300;
    unit->flyHeightMember.InitBounds(&low, &high);
    unit->flyHeightMember.SetValue(-20);
    using K = RefMemberKind;
    testing::ExpectNumbering(*unit,
                             {{&unit->position, K::kPathPoint, {kPathPointParameter, 0, 0}},
                              {&unit->life, K::kLinearValue, {kRealZero, kRealLowest, kRealHighest}},
                              {&unit->mana, K::kLinearValue, {kRealZero, kRealZero, kRealHighest}},
                              {&unit->flyHeightRamp, K::kLinearValue, {kRealZero, kRealLowest, kRealHighest}},
                              {&unit->fadeValue, K::kLinearValue, {kRealZero, kRealZero, Real(1)}},
                              {&unit->sightValue, K::kLinearValue, {kRealZero, kRealLowest, kRealHighest}}});
    EXPECT_EQ(unit->flyHeightMember.Minimum(), kRealZero);
    EXPECT_EQ(unit->flyHeightMember.Maximum(), high);
    EXPECT_EQ(unit->flyHeightMember.Value(), kRealZero);
}

// Through a whole saved game: the loaded unit stands on its body where it stood, with the life,
// mana, fade and sight it had, and its saved flying-height bounds.
TEST_F(UnitSaveTest, ALoadedUnitTakesBackItsBodyAndValues) {
    Unit* const unit = Spawn("walker", "Hpal", 2, 96, -64, 8);
    ASSERT_NE(unit, nullptr);
    unit->SetLife(77);
    unit->mana.SetValue(33);
    // The fade's value is made with the first fade.
    ASSERT_TRUE(unit->fadeValue.Create(unit, kRealZero, kRealZero, kRealZero, Real(1)));
    unit->fadeValue.SetValue(0.25f);
    unit->sightValue.SetValue(640);
    const Real low = 10;
    const Real high = 300;
    unit->flyHeightMember.InitBounds(&low, &high);
    unit->flyHeightMember.SetValue(120);
    const ObjectHandle handle = unit->Handle();
    const ObjectHandle body = unit->position.Handle();

    std::vector<std::uint8_t> saved;
    Unit* const back = ReloadGame(made, handle, saved);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->position.Handle(), body);
    ASSERT_NE(back->position.ResolveBody(), nullptr);
    EXPECT_EQ(back->position.GetPosition().x, 96);
    EXPECT_EQ(back->position.GetPosition().y, -64);
    EXPECT_EQ(back->GetLife(), 77);
    EXPECT_EQ(back->mana.GetValue(), 33);
    EXPECT_EQ(back->fadeValue.GetValue(), 0.25f);
    EXPECT_EQ(back->sightValue.GetValue(), 640);
    EXPECT_EQ(back->flyHeightMember.Minimum(), low) << "the unit's own record brings its bounds back";
    EXPECT_EQ(back->flyHeightMember.Value(), 120);
}

// A loaded unit is taken into the world view again once the whole game is back; what the game
// saves stays as it was.
TEST_F(UnitSaveTest, ALoadedUnitIsShownInTheWorldViewAgain) {
    Unit* const first = Spawn("first", "hpea", 0, 0, 0, 8);
    Unit* const second = Spawn("second", "Hpal", 1, 64, 0, 8);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    const std::vector<ObjectHandle> handles = {first->Handle(), second->Handle()};
    MemoryStream saved;
    SaveObjectModel(saved);

    testing::TakeGameEvents();
    made.clear();
    ResetObjectWorld(nullptr);
    MemoryStream in(saved.Data(), saved.Length());
    LoadObjectModel(in);
    ASSERT_FALSE(in.Failed());
    std::vector<ObjectHandle> shown;
    for (const UnitInterfaceRefreshDue& due : testing::TakeUnitInterfaceRefreshes()) {
        if (due.part == UnitShownPart::kWorldView) shown.push_back(due.unit);
    }
    for (const ObjectHandle handle : handles) made.push_back(ResolveHandle(handle));
    EXPECT_EQ(shown, handles);
    MemoryStream again;
    SaveObjectModel(again);
    EXPECT_EQ(std::vector<std::uint8_t>(again.Data(), again.Data() + again.Length()),
              std::vector<std::uint8_t>(saved.Data(), saved.Data() + saved.Length()));
}

// A watcher reference let go with its engine object leaves nothing that a loaded game would save
// otherwise: the game saved at once and the same game loaded into a fresh world and saved again
// are the same bytes, whichever way the reference went. A holder that kept a reference naming
// the released object would save its stale handle the first time and (-1, -1) the second.
TEST_F(UnitSaveTest, AReleasedWatcherSavesAsTheLoadedGameSavesIt) {
    struct Case {
        const char* what;
        void (*drop)(Unit& unit);
    };
    const Case cases[] = {
        {"the fade finished at once", [](Unit& unit) { FinishUnitFade(unit); }},
        {"the sight change taken back", [](Unit& unit) { StartUnitSightRamp(unit, -300); }},
        {"the unit's references let go", [](Unit& unit) { ReleaseUnitReferences(unit); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const unit = Spawn("watched", "hpea", 0, 0, 0, 8);
        ASSERT_NE(unit, nullptr);
        unit->sightValue.SetValue(640);
        BeginUnitTimedState(*unit, 2.0f);
        StartUnitSightRamp(*unit, 300);
        const auto held = [](const Unit& u) {
            return std::vector<bool>{bool(u.fadeRampRef), bool(u.fadeEndRef), bool(u.sightRampRef)};
        };
        ASSERT_EQ(held(*unit), std::vector<bool>(3, true));
        const ObjectHandle handle = unit->Handle();
        c.drop(*unit);
        const std::vector<bool> kept = held(*unit);
        ASSERT_NE(kept, std::vector<bool>(3, true)) << "the case lets a reference go";

        std::vector<std::uint8_t> saved;
        Unit* const back = ReloadGame(made, handle, saved);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(held(*back), kept);
        EXPECT_EQ(SavedGame(), saved);
        Restart();
    }
}

// Raised ground east of 0 whose height is its x: a unit standing there is on a platform, and one
// that may lean leans forward facing east.
class RisingPlatform final : public PlatformList {
  public:
    bool GetPlatformHeight(float x, float /*y*/, float& height) const override {
        if (x <= 0.0f) return false;
        height = x;
        return true;
    }
};

// A wolf that may lean, on the rising platform; the whole game saved and loaded into a fresh
// object world.
class LoadedStandingTest : public testing::SearchTest {
  protected:
    void SetUp() override {
        SearchTest::SetUp();
        InstallPlatformList(std::make_unique<RisingPlatform>());
        GetTypeUIRecord(CodeFromString("nwlf"))->maxPitch = 60;
    }
    void TearDown() override {
        InstallPlatformList(nullptr);
        SearchTest::TearDown();
    }
    // The unit of the handle as it came back; `saved` takes the saved bytes.
    Unit* Reload(const ObjectHandle handle, std::vector<std::uint8_t>& saved) {
        return ReloadGame(made, handle, saved);
    }
};

// The point, height and axes a unit found where it stands are not in the saved game: a loaded one
// stands and leans as the saved one did before anything asks where it is.
TEST_F(LoadedStandingTest, ALoadedUnitStandsAndLeansAsTheSavedOne) {
    Unit* const wolf = Spawn("wolf", "nwlf", 0, 100, 0, 8);
    ASSERT_NE(wolf, nullptr);
    const Vector3 stood = GetUnitWorldPosition(*wolf, true);
    ASSERT_EQ(stood.z, 100.0f);
    ASSERT_NE(wolf->statusWord & kStatusOnPlatform, 0u);
    const UnitOrientation leaning = UnitModelOrientationGetter(*wolf);
    ASSERT_GT(leaning[2], 0.5f) << "leaning forward up the slope";

    std::vector<std::uint8_t> saved;
    Unit* const back = Reload(wolf->Handle(), saved);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(UnitModelOrientationGetter(*back), leaning);
    const Vector3 at = GetUnitWorldPosition(*back, false);
    EXPECT_EQ(at.x, stood.x);
    EXPECT_EQ(at.y, stood.y);
    EXPECT_EQ(at.z, stood.z);
    EXPECT_NE(back->statusWord & kStatusOnPlatform, 0u);
}

// The platform goes while the unit stands: until it moves the unit keeps what it found there, and
// so does the loaded one; asking where it is changes nothing the game saves.
TEST_F(LoadedStandingTest, AskingWhereALoadedUnitStandsChangesNothingTheGameSaves) {
    Unit* const wolf = Spawn("wolf", "nwlf", 0, 100, 0, 8);
    ASSERT_NE(wolf, nullptr);
    GetUnitWorldPosition(*wolf, true);
    InstallPlatformList(nullptr);
    GetUnitWorldPosition(*wolf, false);
    ASSERT_NE(wolf->statusWord & kStatusOnPlatform, 0u) << "not asked afresh";

    std::vector<std::uint8_t> saved;
    Unit* const back = Reload(wolf->Handle(), saved);
    ASSERT_NE(back, nullptr);
    GetUnitWorldPosition(*back, false);
    EXPECT_NE(back->statusWord & kStatusOnPlatform, 0u);
    MemoryStream again;
    SaveObjectModel(again);
    EXPECT_TRUE(std::vector<std::uint8_t>(again.Data(), again.Data() + again.Length()) == saved);
}

// The unit's dump: its base part, then its handle members, its four value members, its words and
// counters and its members of three values, in the order it saves them.
TEST_F(UnitSaveTest, TheDumpShowsTheUnitsMembersInTheirSavedOrder) {
    Unit* const unit = Spawn("dumped", "hpea", 4, 0, 0, 8);
    ASSERT_NE(unit, nullptr);
    unit->killer = {3, 4, 0};
    unit->armor.SetValue(2.5f);
    unit->tintStateB = 2;
    unit->disableCount[3] = 6;
    const Real low = 10;
    const Real high = 300;
    unit->flyHeightMember.InitBounds(&low, &high);
    unit->flyHeightMember.SetValue(50);
    unit->attachOffset = {1, 2, 3};
    const std::vector<std::string> labels = {"flags",           "detectionRecord",  "shareRecord",
                                             "taskStackHead",   "currentOrder",     "lastOrder",
                                             "firstAbility",    "attackAbility",    "moveAbility",
                                             "heroAbility",     "buildAbility",     "killer",
                                             "aiRecord",        "valueMemberA",     "valueMemberB",
                                             "armor",           "valueMemberC",     "owner",
                                             "UnitFlags",       "UnitCountFlags",   "hideCounter",
                                             "stateWordB",      "holdCounter",      "fadeCount",
                                             "tintStateA",      "tintStateB",       "OrderLockCount",
                                             "disableAll0",     "disableTested0",   "disableAll1",
                                             "disableTested1",  "pauseCount",       "buffPauseCount",
                                             "animationKind",   "movementType",     "heightLockCount",
                                             "interfaceBits",   "classBits",        "armorType",
                                             "orderItem.index", "orderItem.serial", "flyHeightMember",
                                             "baseVector",      "attachmentOffset"};
    EXPECT_EQ(testing::DumpLabels(*unit), labels);
    DumpSink sink;
    unit->DumpFields(sink);
    for (const char* line : {"killer: handle 3 4\n", "armor:      2.500\n", "owner: 4\n", "tintStateB: 2\n",
                             "disableTested1: 6\n", "flyHeightMember:     50.000     10.000    300.000\n",
                             "attachmentOffset:      1.000      2.000      3.000\n"})
        EXPECT_NE(sink.Text().find(line), std::string::npos) << line << sink.Text();
}

}  // namespace
}  // namespace tessera
