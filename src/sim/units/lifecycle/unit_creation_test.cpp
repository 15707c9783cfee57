// Unit creation: the record filled from the type, the building facing quarter, the classification
// words, the default abilities and the type's ability list, the flags and values the type gives,
// and what the options book with the owner.
#include "sim/units/lifecycle/unit_creation.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "base/game_constants.h"
#include "base/real_math.h"
#include "game/computer_players.h"
#include "game/game.h"
#include "game/simulation_events.h"
#include "object/handle_table.h"
#include "objectdata/object_data_names.h"
#include "objectdata/type_ui_records.h"
#include "sim/units/abilities/unit_ability_setup.h"
#include "sim/units/events/unit_interface_notices.h"
#include "sim/units/lifecycle/unit_creation_fixture.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/lifecycle/unit_initialisation.h"
#include "sim/units/lifecycle/unit_type_change.h"
#include "sim/units/placement/unit_footprint.h"
#include "sim/units/widgets/widget_placement_steps.h"

namespace tessera {
namespace {

using testing::UnitCreationTest;

constexpr TypeCode Code(const char* text) {
    return CodeFromString(text);
}

// The quarter comes from the whole part of the angle with full turns dropped: 100 lies past 90 and
// gives 1, 450 gives 1 as 90 does, and 89.9 stays in quarter 0 instead of rounding up to 90.
// Quarter 3 is also what QuarterOfDegrees returns when nothing else matches, which is how -100
// comes to it.
TEST(BuildingFacing, DegreesTurnToTheQuarterBelowThem) {
    struct Case {
        Real degrees;
        std::int32_t quarter;
    };
    for (const Case c : {Case{270, 3}, Case{100, 1}, Case{-100, 3}, Case{0, 0}, Case{450, 1}, Case{89.9f, 0},
                         Case{180, 2}}) {
        EXPECT_EQ(QuarterOfDegrees(c.degrees), c.quarter) << c.degrees;
    }
}

// Words are matched without regard to case: "tower" is 0x8 and "Peon" 0x10, so together 0x18. A
// null text or one that starts with a mark such as "-" or "_" returns 0 in silence. A warning
// needs real words of which none is known, so "giant, bogus" passes quietly with 0x1.
TEST_F(UnitCreationTest, ClassificationWordsAddTheirBitsAndWarnWhenNoneIsKnown) {
    struct Case {
        const char* text;
        std::uint32_t bits;
        bool warns;
    };
    for (const Case c :
         {Case{nullptr, 0, false}, Case{"-", 0, false}, Case{"_x", 0, false}, Case{"tower,Peon", 0x18, false},
          Case{"bogus,other", 0, true}, Case{"giant, bogus", 0x1, false}}) {
        // Warnings pile up over the cases, so each case is judged by the growth of the list and
        // not by its length.
        const std::size_t before = Warnings().size();
        EXPECT_EQ(ParseClassificationWords(c.text), c.bits) << (c.text ? c.text : "null");
        EXPECT_EQ(Warnings().size() - before, c.warns ? 1u : 0u) << (c.text ? c.text : "null");
    }
}

// One record is filled three times on purpose. The unknown code must leave it untouched, nwlf must
// put defaults in place of the missing rows, and hpea must then overwrite those defaults with its
// own values.
TEST_F(UnitCreationTest, ARecordFromATypeWithoutItsRowsKeepsTheDefaults) {
    UnitInitData record;
    EXPECT_FALSE(FillUnitInitData(Code("zzzz"), 1, record)) << "no unit type";
    EXPECT_EQ(record.life, kUnsetReal) << "left as it was";

    ASSERT_TRUE(FillUnitInitData(Code("nwlf"), 2, record));
    for (const UnitInitWeapon& weapon : record.weapons) {
        EXPECT_EQ(weapon.targetFlagsA, 0u);
        EXPECT_EQ(weapon.targetFlagsB, 0u);
        EXPECT_EQ(weapon.weaponFactor, 1.0f);
        EXPECT_EQ(weapon.damageDice, 0);
    }
    EXPECT_EQ(record.weaponEnabledBits, 0u);
    EXPECT_EQ(record.armorType, 5) << "no balance row";
    EXPECT_EQ(record.abilityListText, nullptr);
    EXPECT_EQ(record.ownerIndex, 2);
    // The nwlf row does carry hitPoints 300, yet life is 0 because the type has no row in the
    // balance table. hpea has rows in both and gets its 220.
    EXPECT_EQ(record.life, 0.0f) << "life is a balance value";
    EXPECT_EQ(record.classificationBits, 0x1u);

    ASSERT_TRUE(FillUnitInitData(Code("hpea"), 0, record));
    EXPECT_EQ(record.weapons[0].targetFlagsA, 0x6u) << "ground and air";
    EXPECT_EQ(record.weapons[0].damageDice, 1);
    EXPECT_EQ(record.weaponEnabledBits, 1u);
    EXPECT_EQ(record.life, 220.0f);
    EXPECT_EQ(record.maxLife, 220.0f);
}

// Supply and a finished count are asked for, so an unknown code that was booked before the type
// was checked would show up in the owner's numbers.
TEST_F(UnitCreationTest, ACodeThatIsNoUnitTypeMakesAndBooksNothing) {
    Real x = 10, y = 20, facing = 0;
    EXPECT_EQ(CreateUnit(1, Code("zzzz"), x, y, facing, kCreateUseSupply | kCreateCountFinished, 0, 0),
              nullptr);
    EXPECT_EQ(PlayerAt(1).Stat(kStatSupplyUsed), 0);
    EXPECT_EQ(PlayerAt(1).TypeCount1().Get(Code("zzzz")), 0);
    EXPECT_TRUE(units.added.empty());
}

TEST_F(UnitCreationTest, AFootprintSnapsTheAskedPointAndTheCallerGetsItBack) {
    // Two cells wide and three high: x onto the nearest cell line, y onto a cell's centre.
    GetTypeUIRecord(Code("hbar"))->pathingFootprint =
        platform::objects::RefPtr<platform::objects::RefObject>(new UnitFootprint(2, 3, {2, 2, 2, 2, 2, 2}));
    // CreateUnit takes the point by reference and writes the snapped place back, so the peon below
    // gets its own variables instead of the ones the barracks has already moved.
    Real x = -1000, y = -1000, facing = 0;
    Unit* const barracks = CreateUnit(1, Code("hbar"), x, y, facing, 0, 0, 0);
    ASSERT_NE(barracks, nullptr);
    // TearDown removes the agents in this list and then expects each class pool to hold no live
    // object, so a unit left out of it fails the test as a leak.
    made.push_back(barracks);
    // With cells of 32, -1000 is -31.25 cells. The even width goes to the nearest line, -31 cells
    // or -992; the odd height goes to the middle of the cell between -32 and -31, which is -31.5
    // cells or -1008.
    EXPECT_EQ(x, -992.0f);
    EXPECT_EQ(y, -1008.0f);

    Real px = -1000, py = -1000;
    Unit* const peon = CreateUnit(1, Code("hpea"), px, py, facing, 0, 0, 0);
    ASSERT_NE(peon, nullptr);
    made.push_back(peon);
    EXPECT_EQ(px, -1000.0f) << "no footprint, no snapping";
    EXPECT_EQ(py, -1000.0f);
}

// The raised surfaces a structure asked for.
struct SurfaceSteps final : WidgetPlacementSteps {
    std::int32_t AddRaisedSurface(Widget& /*widget*/, const GridRect& rect, Real height) override {
        surfaces.push_back({rect, height});
        // The first surface gets 41, a number that can't be mistaken for the -1 a unit holds when
        // it has no surface.
        return static_cast<std::int32_t>(surfaces.size()) + 40;
    }
    struct Surface {
        GridRect rect;
        Real height;
    };
    std::vector<Surface> surfaces;
};

// Three things have to meet: the constant is on, the unit is a structure and its type has a
// platform height. The second case takes away the constant and the third the structure, while the
// height stays at 40 throughout.
TEST_F(UnitCreationTest, AStructureRaisesASurfaceOnlyWhenTheGameAsksAndItsTypeHasAHeight) {
    // The same interface table with platform heights for the barracks and the peon.
    ReleaseUnitTypeData();
    // Written after the unit data was released, so that the next read takes this table and not the
    // one from SetUp.
    WriteTable(object_data_names::kFieldIndexFiles[1],
               {{"unitId", "isBuilding", "walkSpeed", "runSpeed", "targetedAs", "platformHeight"},
                {"hpea", "0", "190", "190", "ground", "40"},
                {"hbar", "1", "", "", "structure", "40"},
                {"Hpal", "0", "200", "300", "ground"}});
    struct Case {
        const char* name;
        const char* type;
        const char* constants;
        bool raised;
    };
    const Case cases[] = {
        {"asked, with a height", "hbar", "[Misc]\nStructurePlatformFlag=1\n", true},
        {"not asked", "hbar", "[Misc]\nStructurePlatformFlag=0\n", false},
        {"no structure", "hpea", "[Misc]\nStructurePlatformFlag=1\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("constants/misc.txt", c.constants);
        // Each case loads its own constants file and releases it after the creation; otherwise the
        // flag of one case could carry over into the next.
        ASSERT_GE(LoadGameConstants(), 1);
        SurfaceSteps steps;
        WidgetPlacementPort::Install(steps);
        Real x = 0, y = 0, facing = 0;
        Unit* const unit = CreateUnit(1, Code(c.type), x, y, facing, 0, 0, 0);
        // The port comes back and the constants are released before the first ASSERT that follows,
        // because a failed ASSERT returns at once and would leave the port pointing at the local
        // steps object.
        WidgetPlacementPort::TakeBack();
        ReleaseGameConstants();
        ASSERT_NE(unit, nullptr);
        made.push_back(unit);
        // The height is copied from the type even when no surface is raised, so this holds in all
        // three cases and only the entry number tells them apart.
        EXPECT_EQ(unit->platformHeight, 40.0f);
        ASSERT_EQ(steps.surfaces.size(), c.raised ? 1u : 0u);
        EXPECT_EQ(unit->raisedSurfaceEntry, c.raised ? 41 : -1);
        if (c.raised) {
            EXPECT_EQ(steps.surfaces[0].height, 40.0f) << "the flat ground's 0 and the platform";
        }
    }
}

TEST_F(UnitCreationTest, TheDefaultAbilitiesFollowTheTypesListsRaceSpeedWeaponsAndHeroCode) {
    struct Case {
        const char* type;
        std::vector<const char*> has;
        std::vector<const char*> lacks;
    };
    // The building ability follows the race: AHbu for kindred, AEbu for forgeborn and ABld for
    // relics. Amov needs a speed above 0, which hbar and nwlf lack, and Aatk needs a weapon row,
    // which epea lacks. A list of trained units gives hbar its ATrn.
    const Case cases[] = {
        {"hpea", {"AHbu", "Amov", "Aatk"}, {"AHer", "AInv", "ATrn", "Afih"}},
        {"epea", {"AEbu", "Amov"}, {"Aatk", "AHbu"}},
        {"npea", {"ABld", "Amov"}, {"AHbu"}},
        {"hbar", {"ATrn", "Afih", "Aalr"}, {"Amov", "Aatk", "ABld", "AHbu"}},
        {"Hpal", {"AHer", "AInv", "Amov", "Aatk"}, {"AHbu", "ABld"}},
        {"nwlf", {}, {"Amov", "Aatk", "AHer", "ABld"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Real x = 0, y = 0, facing = 0;
        Unit* const unit = CreateUnit(0, Code(c.type), x, y, facing, 0, 0, 0);
        ASSERT_NE(unit, nullptr);
        made.push_back(unit);
        for (const char* code : c.has) EXPECT_TRUE(units.Has(*unit, code)) << code;
        for (const char* code : c.lacks) EXPECT_FALSE(units.Has(*unit, code)) << code;
    }
}

// The three codes take three paths by their baseAbility. Aone names ATrn and is made, Atwo has "_"
// and is passed over without a word, and Athr names the unknown class Xzzz and logs one line. The
// recorder stores the ability's own type code, hence the search for ATrn and not Aone.
TEST_F(UnitCreationTest, AListOfThreeCodesMakesOneSkipsOneAndLogsOne) {
    Real x = 0, y = 0, facing = 0;
    const std::size_t warningsBefore = Warnings().size();
    Unit* const unit = CreateUnit(0, Code("ulst"), x, y, facing, 0, 0, 0);
    ASSERT_NE(unit, nullptr);
    made.push_back(unit);
    const std::vector<TypeCode> codes = units.CodesOf(*unit);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), Code("ATrn")), 1) << "the first code's class";
    ASSERT_EQ(Warnings().size() - warningsBefore, 1u);
    const std::string& line = Warnings().back();
    EXPECT_NE(line.find("ulst"), std::string::npos) << line;
    EXPECT_NE(line.find("Athr"), std::string::npos) << line;
}

TEST_F(UnitCreationTest, TheUnitTakesTheFlagsAndValuesOfItsType) {
    Real x = 100, y = 200, facing = 1.5f;
    Unit* const hero = CreateUnit(3, Code("Hpal"), x, y, facing, 0, 0, 0);
    ASSERT_NE(hero, nullptr);
    made.push_back(hero);
    EXPECT_EQ(hero->typeRecord, Code("Hpal"));
    EXPECT_EQ(hero->ownerIndex, 3);
    EXPECT_EQ(hero->GetLife(), 650.0f);
    EXPECT_EQ(hero->GetLifeMaximum(), 650.0f);
    EXPECT_EQ(hero->mana.GetMaximum(), 255.0f);
    // Maximum and starting mana come from different tables: 255 is the mana cell of the base row,
    // 100 the manaInitial cell of the balance row.
    EXPECT_EQ(hero->mana.GetValue(), 100.0f);
    EXPECT_EQ(hero->armor.Value(), 4.0f);
    EXPECT_EQ(hero->manaRegenRate.Value(), 0.5f) << "mana regeneration";
    EXPECT_EQ(hero->facing, 1.5f);
    EXPECT_EQ(hero->animSpeedA, 200.0f);
    EXPECT_EQ(hero->animSpeedB, 300.0f);
    EXPECT_FALSE(hero->heroAbility.IsEmpty());
    EXPECT_FALSE(hero->moveAbility.IsEmpty());
    for (const std::uint32_t code : {0xD015Bu, 0xD015Cu, 0xD015Du, 0xD01A1u, 0xD0006u})
        EXPECT_TRUE(hero->HasListeners(code)) << std::hex << code;
    // The flag is the reverse of the type's bit: Hpal leaves spawnFlags empty and gets it, while
    // the barracks at the end has spawnFlags 1 and doesn't.
    EXPECT_NE(hero->unitFlags & kUnitFlagNoFleeB, 0u) << "base flag 0x1 clear";

    Unit* const flyer = CreateUnit(15, Code("ulst"), x, y, facing, 0, 0, 0);
    ASSERT_NE(flyer, nullptr);
    made.push_back(flyer);
    EXPECT_FALSE(flyer->HasListeners(0xD015B)) << "no hero";
    // The member is held between the type's own heights, 100 and 300. The ramp shares the lower
    // bound and the start value but may climb to 2048.
    EXPECT_EQ(flyer->flyHeightMember.Value(), 300.0f);
    EXPECT_EQ(flyer->flyHeightMember.Minimum(), 100.0f);
    EXPECT_EQ(flyer->flyHeightMember.Maximum(), 300.0f);
    EXPECT_EQ(flyer->flyHeightRamp.GetValue(), 300.0f);
    EXPECT_EQ(flyer->flyHeightRamp.GetMinimum(), 100.0f);
    EXPECT_EQ(flyer->flyHeightRamp.GetMaximum(), 2048.0f);
    EXPECT_NE(flyer->unitFlags & kUnitFlagNeutralCreature, 0u) << "race 10 of player 15";

    // Same type as the flyer above with another owner, which shows that the race alone does not
    // set the neutral flag.
    Unit* const beast = CreateUnit(3, Code("ulst"), x, y, facing, 0, 0, 0);
    ASSERT_NE(beast, nullptr);
    made.push_back(beast);
    EXPECT_EQ(beast->unitFlags & kUnitFlagNeutralCreature, 0u) << "race 10 of player 3";

    Unit* const barracks = CreateUnit(0, Code("hbar"), x, y, facing, 0, 0, 0);
    ASSERT_NE(barracks, nullptr);
    made.push_back(barracks);
    EXPECT_NE(barracks->unitFlags & Unit::kFlagStructure, 0u);
    // The classification is "tower,bogus"; the unknown word adds nothing, so just the 0x8 of
    // "tower" is left.
    EXPECT_EQ(barracks->interfaceBits, 0x8u);
    EXPECT_EQ(barracks->unitFlags & kUnitFlagNoFleeB, 0u) << "base flag 0x1 set";
}

// Each hero's ability starts with the game's name choice for its type: heroes of one type take
// the names in turn. Every new unit is selectable.
TEST_F(UnitCreationTest, HeroesOfATypeTakeTheGamesNameChoicesInTurn) {
    struct Recording final : UnitAbilitySetup {
        void SetUpHero(Agent& hero, Unit& unit, const HeroInitRecord& record) override {
            // The normal setup still runs first, so the heroes are built as usual and the recorder
            // merely notes the choice.
            UnitAbilitySetup::SetUpHero(hero, unit, record);
            choices.push_back(record.properNameChoice);
        }
        std::vector<std::int32_t> choices;
    } setup;
    UnitAbilitySetupPort::Install(setup);
    // The peon between the two heroes must not use up a name, so the recorded choices are 0 and 1
    // with no gap.
    for (const char* type : {"Hpal", "hpea", "Hpal"}) {
        Real x = 0, y = 0, facing = 0;
        Unit* const unit = CreateUnit(3, Code(type), x, y, facing, 0, 0, 0);
        ASSERT_NE(unit, nullptr) << type;
        made.push_back(unit);
        EXPECT_NE(unit->Flags() & kAgentFlagSelectable, 0u) << type;
    }
    UnitAbilitySetupPort::TakeBack();
    EXPECT_EQ(setup.choices, (std::vector<std::int32_t>{0, 1}));
}

// The count bits exclude one another, the lowest one winning: 0x3 counts the unit as finished, 0x6
// as unfinished, and once, not twice. The supply bits are independent, so 0x500 asks for both
// amounts; hbar then books 0 used and 10 provided, and keeps both count flags although one amount
// is 0.
TEST_F(UnitCreationTest, OptionsBookTypeCountsAndSupplyWithTheOwner) {
    struct Case {
        const char* name;
        const char* type;
        std::uint32_t options;
        int count1, count2;
        std::int32_t used, provided;
        std::uint32_t countFlags;
    };
    const Case cases[] = {
        {"0x2 wins over 0x4", "hpea", 0x6, 0, 1, 0, 0, kCountUnfinished},
        {"0x1 wins over 0x2", "hpea", 0x3, 1, 0, 0, 0, kCountFinished},
        {"the third form alone", "hpea", 0x4, 0, 1, 0, 0, kCountUnfinished},
        {"both supply amounts", "hbar", 0x500, 0, 0, 0, 10, kCountSupplyUsed | kCountSupplyProvided},
        {"supply used", "Hpal", 0x100, 0, 0, 5, 0, kCountSupplyUsed},
        {"nothing asked", "Hpal", 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh game sets the owner's numbers back to zero. Without it the second case would
        // still see the unfinished peon of the first. The owner is looked up after this call for
        // the same reason.
        StartGame();
        Real x = 0, y = 0, facing = 0;
        Unit* const unit = CreateUnit(2, Code(c.type), x, y, facing, c.options, 0, 0);
        ASSERT_NE(unit, nullptr);
        made.push_back(unit);
        Player& owner = PlayerAt(2);
        EXPECT_EQ(owner.TypeCount1().Get(Code(c.type)), c.count1);
        EXPECT_EQ(owner.TypeCount2().Get(Code(c.type)), c.count2);
        EXPECT_EQ(owner.Stat(kStatSupplyUsed), c.used);
        EXPECT_EQ(owner.Stat(kStatSupplyProvided), c.provided);
        EXPECT_EQ(owner.StatPeak(kStatSupplyProvided), c.provided);
        EXPECT_EQ(unit->countFlags, c.countFlags);
    }
}

// Who heard of which unit: the computer players' adoptions and the interface's calls, in order.
struct Told {
    // A static slot, because the drain callback is a plain function and has no fixture to reach.
    // The computer players write to the same list, so the order between both sources can be
    // compared. It returns a reference so that SetUp can assign the pointer.
    static Told*& Current() {
        static Told* told = nullptr;
        return told;
    }
    struct Call {
        std::string what;
        const Agent* unit;
        std::int32_t value;
        // Compares the text by content and the unit by address, which lets whole call lists be
        // checked with one EXPECT_EQ.
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
};

struct RecordingComputers final : ComputerPlayers {
    void AdoptUnit(Player& player, Agent& unit) override {
        Told::Current()->calls.push_back({"adopt", &unit, player.Index()});
    }
};

struct UnitArrivalTest : UnitCreationTest {
    void SetUp() override {
        // The base comes first because the drain is hung on the game it starts. TearDown goes the
        // other way round and unhooks everything while that game still exists.
        UnitCreationTest::SetUp();
        Told::Current() = &told;
        GetGame()->Events().AddDrain(&TellLists, nullptr);
        SetComputerPlayers(&computers);
    }
    void TearDown() override {
        SetComputerPlayers(nullptr);
        GetGame()->Events().RemoveDrain(&TellLists, nullptr);
        Told::Current() = nullptr;
        UnitCreationTest::TearDown();
    }
    Unit* Make(const char* type, std::uint32_t options = 0) {
        Real x = 0, y = 0, facing = 0;
        Unit* const unit = CreateUnit(3, Code(type), x, y, facing, options, 0, 0);
        // EXPECT and a null check, since ASSERT can't be used in a function that returns a value.
        EXPECT_NE(unit, nullptr) << type;
        if (unit != nullptr) made.push_back(unit);
        // Adoption is recorded during the creation itself, the list and camera notices only here,
        // so "adopt" stands ahead of "list" in the expected calls.
        GetGame()->Events().DrainAll();
        return unit;
    }
    // The lists and the camera hear of the unit when the records are drained.
    static void TellLists(const SimulationEvent& event, void*) {
        const auto* const due = std::get_if<UnitInterfaceRefreshDue>(&event);
        if (due == nullptr) return;
        // Other parts of the interface map to null and are dropped, so the expected lists hold
        // nothing but list and camera calls.
        const char* const what = due->part == UnitShownPart::kListPanel        ? "list"
                                 : due->part == UnitShownPart::kCameraTracking ? "camera"
                                                                               : nullptr;
        if (what != nullptr) Told::Current()->calls.push_back({what, ResolveHandle(due->unit), due->mode});
    }
    Told told;
    RecordingComputers computers;
};

// The calls are cleared after each step so that each comparison covers one event. A new unit in
// the lists is told with mode 0; the peon that turns into a building is told with mode 1 and isn't
// adopted a second time.
TEST_F(UnitArrivalTest, ANewUnitGoesToItsOwnersComputerPlayerAndTheListsThatShowIt) {
    using Call = Told::Call;
    Unit* const peon = Make("hpea");  // a worker: shown in the lists
    EXPECT_EQ(told.calls, (std::vector<Call>{{"adopt", peon, 3}, {"list", peon, 0}}));
    told.calls.clear();
    Unit* const wolf = Make("nwlf");
    EXPECT_EQ(told.calls, (std::vector<Call>{{"adopt", wolf, 3}})) << "a beast the lists do not show";
    told.calls.clear();
    Unit* const unlisted = Make("hpea", kCreateSecondRecord);
    EXPECT_EQ(told.calls, (std::vector<Call>{{"adopt", unlisted, 3}})) << "counted as none";
    told.calls.clear();
    ChangeUnitType(*peon, Code("hbar"), 0, false, false);
    // ChangeUnitType doesn't go through Make, so its notices have to be drained by hand.
    GetGame()->Events().DrainAll();
    EXPECT_EQ(told.calls, (std::vector<Call>{{"list", peon, 1}})) << "a building is not listed";
}

TEST_F(UnitArrivalTest, TheCameraHearsOfItsUnitsEvenWhenTheListsDoNot) {
    using Call = Told::Call;
    Unit* const unit = Make("nwlf");
    told.calls.clear();
    // 0x10 is the bit of the word "peon", the class of the unit that the lists did show in the
    // test before. With the unit out of play the list stays silent all the same, and one camera
    // call is left.
    unit->interfaceBits = 0x10 | 0x40;
    unit->unitFlags |= Unit::kFlagRefusesOrders;  // out of play
    NotifyUnitListsAndCamera(*unit, 0);
    GetGame()->Events().DrainAll();
    EXPECT_EQ(told.calls, (std::vector<Call>{{"camera", unit, 0}}));
}

}  // namespace
}  // namespace tessera
