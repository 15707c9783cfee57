/*
 * Lets upgrade code run against small tables and a recorder in place of the real unit services.
 * The recorder installs itself on two ports when it is constructed, so calls made through either
 * port end up in its lists, which a test then compares as text. The fixture writes the unit
 * tables, binds the classes and creates the type registry before a test body runs, and undoes this
 * afterwards. A test supplies its own upgrade rows, makes units, and enters in the recorder's map
 * the abilities that lookups should find.
 */
#pragma once
// For the upgrade tests: the test's own unit and upgrade tables in an archive of their own, a
// registry with the folder's classes, and a stand-in for the unit operations and ability values
// not built yet that records what the upgrade code asked of it. Its unit search walks the live
// units in handle order and keeps those that pass the options it knows.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "object/classes/agent_class_table.h"
#include "object/classes/class_test_fixture.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "objectdata/map_object_data.h"
#include "objectdata/object_data_names.h"
#include "objectdata/object_data_services.h"
#include "objectdata/object_data_test_support.h"
#include "objectdata/type_ui_records.h"
#include "platform/objects/event_dispatch.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/types/unit_type_services.h"
#include "sim/units/upgrades/upgrade_targets.h"

namespace tessera::testing {

// Unit types: "kfot" and "kknt" of race 1 ("kindred") whose upgrade lists give them the bits 1
// and 2, "kwal" of race 1 with bit 4 only, "fgru" of race 2 with bit 1. "kfot" gains 0.5 armor,
// 2 damage on weapon 1 and nothing on weapon 2 per level and has 300 mana.
inline const std::vector<std::vector<std::string>> kUpgradeTestUnits = {
    {"unitId", "race", "upgradeList", "mana"},
    {"kfot", "kindred", "Rmel,Rarm", "300"},
    {"kknt", "kindred", "Rmel,Rarm"},
    {"kwal", "kindred", "Rwal"},
    {"fgru", "forgeborn", "Rmel"},
};

// One object serves both interfaces, so the calls on a unit and on its abilities share one store,
// kept apart by the agent they were made on.
class RecordingUnitServices : public UnitServices, public UpgradeTargetValues {
  public:
    // The ports are given this very object, so it must stay alive and in place until the
    // destructor takes them back, in reverse order.
    RecordingUnitServices() {
        UnitServicesPort::Install(*this);
        UpgradeTargetPort::Install(*this);
    }
    ~RecordingUnitServices() override {
        UpgradeTargetPort::TakeBack();
        UnitServicesPort::TakeBack();
    }
    // A copy would not be the object the ports were given, and its destructor would take the ports
    // back while the first was still in use.
    RecordingUnitServices(const RecordingUnitServices&) = delete;
    RecordingUnitServices& operator=(const RecordingUnitServices&) = delete;

    // --- Searches and abilities. ---
    Unit* FindUnitsWithOptions(UnitSearchCallback callback, void* context,
                               std::span<const SearchWord> options) override {
        // The option words are kept as given, before any are interpreted, so a test can check the
        // exact request even if an option is unknown.
        searches.emplace_back(options.begin(), options.end());
        Search search{options};
        // Matches are gathered first and the callback runs afterwards, so whatever it does to
        // units happens outside the walk over the agents.
        ForEachAgentOfType(kUnitCode, &Search::Collect, &search, false);
        for (Unit* const unit : search.found) {
            // A callback that returns 0 ends the search; units after it are not offered.
            if (callback(*unit, context) == 0) break;
        }
        // Null in every case, even when the callback stopped the search, so tests cannot use the
        // result to learn which unit was found.
        return nullptr;
    }
    // Both lookups use the same map and the exact code; only the recorded word differs. An ability
    // of a derived class must therefore be entered under the code that is asked for.
    Agent* FindAbility(Agent& unit, TypeCode code) override { return Find("find", unit, code); }
    Agent* FindDerivedAbility(Agent& unit, TypeCode code) override { return Find("findDerived", unit, code); }
    void RemoveAbilitiesMatching(Unit& unit, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                                 std::int32_t e) override {
        Record(&unit, "RemoveAbilitiesMatching", a, b, c, d, e);
    }

    // --- Unit values. ---
    void AdjustUnitMaxLife(Unit& unit, Real delta, std::int32_t mode) override {
        Record(&unit, "AdjustUnitMaxLife", delta, mode);
    }
    // Answers from a settable field and records nothing, as does GetMoveSpeedShareBase, so reading
    // a base value leaves no entry in the call lists.
    Real GetUnitBaseMaxLife(Unit& /*unit*/) override { return baseMaxLife; }
    void UpdateManaRegeneration(Unit& unit) override { Record(&unit, "UpdateManaRegeneration"); }
    void AdjustUnitTimedValue(Unit& unit, Real amount, std::int32_t flag) override {
        Record(&unit, "AdjustUnitTimedValue", amount, flag);
    }
    void StartUnitValueRamp(Unit& unit, Real delta) override { Record(&unit, "StartUnitValueRamp", delta); }

    // --- Ability values: the ability's own record. ---
    std::uint32_t AttackWeaponFlags(Agent& attack, std::int32_t a, std::int32_t b, std::int32_t c,
                                    std::int32_t d) override {
        // Recorded although it changes nothing, so a test can check the four switches. The answer
        // ignores them and comes from valueWeapons.
        Record(&attack, "AttackWeaponFlags", a, b, c, d);
        return valueWeapons;
    }
    void AddAttackDamageBonus(Agent& attack, std::int32_t amount, std::uint32_t weapons) override {
        Record(&attack, "AddAttackDamageBonus", amount, weapons);
    }
    void AddAttackLineFalloff(Agent& attack, Real amount, std::uint32_t weapons) override {
        Record(&attack, "AddAttackLineFalloff", amount, weapons);
    }
    void AddAttackDice(Agent& attack, std::int32_t amount, std::uint32_t weapons) override {
        Record(&attack, "AddAttackDice", amount, weapons);
    }
    void AddAttackRange(Agent& attack, Real amount, std::uint32_t weapons) override {
        Record(&attack, "AddAttackRange", amount, weapons);
    }
    void AttackAddRateDelta(Agent& attack, Real amount) override {
        Record(&attack, "AttackAddRateDelta", amount);
    }
    void AddAttackLineDistance(Agent& attack, Real amount, std::uint32_t weapons) override {
        Record(&attack, "AddAttackLineDistance", amount, weapons);
    }
    void AddAttackLineRadius(Agent& attack, Real amount, std::uint32_t weapons) override {
        Record(&attack, "AddAttackLineRadius", amount, weapons);
    }
    void AddAttackTargetCount(Agent& attack, std::int32_t amount, std::uint32_t weapons) override {
        Record(&attack, "AddAttackTargetCount", amount, weapons);
    }
    void SetAttackWeaponsEnabled(Agent& attack, std::uint32_t weapons, bool enable) override {
        // The switch is written as a number: both weapons turned on reads "SetAttackWeaponsEnabled
        // 4294967295 1".
        Record(&attack, "SetAttackWeaponsEnabled", weapons, enable ? 1 : 0);
    }
    Real GetMoveSpeedShareBase(Agent& /*move*/) override { return moveSpeedBase; }
    void AddMoveSpeedBase(Agent& move, Real delta) override { Record(&move, "AddMoveSpeedBase", delta); }
    void AddAuraBonusValue(Agent& aura, Real amount) override { Record(&aura, "AddAuraBonusValue", amount); }
    void AddMineLinkValue(Agent& mineLink, std::int32_t amount) override {
        Record(&mineLink, "AddMineLinkValue", amount);
    }
    void AddLumberCapacity(Agent& harvest, std::int32_t amount) override {
        Record(&harvest, "AddLumberCapacity", amount);
    }
    void AddGoldCapacity(Agent& harvest, std::int32_t amount) override {
        Record(&harvest, "AddGoldCapacity", amount);
    }
    void AddExtraDuration(Agent& ability, Real amount) override {
        Record(&ability, "AddExtraDuration", amount);
    }
    void SetRootedWeaponMask(Agent& root, std::int32_t weapons) override {
        // The mask is signed here, so one with all bits set is recorded as -1, not as 4294967295.
        Record(&root, "SetRootedWeaponMask", weapons);
    }
    void SetUprootedWeaponMask(Agent& root, std::int32_t weapons) override {
        Record(&root, "SetUprootedWeaponMask", weapons);
    }
    void AddThornsValue(Agent& thorns, Real amount) override { Record(&thorns, "AddThornsValue", amount); }

    // What each agent was asked, in order, one text per call ("AddAttackRange 3 4294967295").
    std::vector<std::string> CallsOn(const Agent* agent) const {
        // Searched with find, so asking about an agent that was never called gives an empty list
        // and adds no entry.
        const auto found = calls.find(agent);
        return found != calls.end() ? found->second : std::vector<std::string>{};
    }
    std::vector<std::string> Lookups() const { return lookups; }

    // The abilities FindAbility and FindDerivedAbility answer, by unit and code.
    std::map<std::pair<const Agent*, TypeCode>, Agent*> abilities;
    // Bit 0 only, so by default the value effects are told that weapon 1 is selected.
    std::uint32_t valueWeapons = 1;
    // This and the move speed are plain round numbers for working out shares: a tenth of them is
    // 20 life or 25 speed. A test may change them before the call.
    Real baseMaxLife = 200.0f;
    Real moveSpeedBase = 250.0f;
    // These three lists only grow; nothing here empties them. A test that wants just the later
    // calls has to clear them itself.
    std::vector<std::vector<std::uint32_t>> searches;
    // Keyed by address and never followed, so an entry remains readable after its agent is gone.
    std::map<const Agent*, std::vector<std::string>> calls;
    std::vector<std::string> lookups;

  private:
    // The options the upgrade code gives; any other fails the test.
    struct Search {
        // Three options take a value from the next word, which the extra step of the index
        // consumes; the others stand alone. An option that needs a value must have it in the span.
        explicit Search(std::span<const SearchWord> options) {
            for (std::size_t i = 0; i < options.size(); ++i) {
                switch (options[i]) {
                    case kSearchOwnedBy:
                        owner = static_cast<std::int32_t>(options[++i]);
                        break;
                    case kSearchRaceIs:
                        race = static_cast<std::int32_t>(options[++i]);
                        break;
                    case kSearchCategoryIn:
                        category = options[++i];
                        break;
                    case kSearchIncludeRefusing:
                    case kSearchIncludeFlags8And10:
                    case kSearchEndOfOptions:
                        break;
                    default:
                        // Reports the failure without stopping, so the search still runs with the
                        // options it did understand.
                        ADD_FAILURE() << "option " << options[i];
                        break;
                }
            }
        }
        static int Collect(Agent* agent, void* userData) {
            auto& search = *static_cast<Search*>(userData);
            auto* const unit = dynamic_cast<Unit*>(agent);
            // Every path returns 1, for units left out as well as for units kept, so the walk gets
            // the same answer either way.
            if (unit == nullptr) return 1;
            if (search.owner != -1 && unit->OwnerPlayerIndex() != search.owner) return 1;
            if (search.race != -1 && GetUnitTypeRace(unit->typeRecord) != search.race) return 1;
            // One shared bit is enough. A unit with bits 1 and 2 passes category 2 (3 & 2 = 2),
            // while one with bit 1 alone does not (1 & 2 = 0).
            if (search.category != 0 &&
                (static_cast<std::uint32_t>(GetUnitTypeUpgradeEffectBits(unit->typeRecord)) &
                 search.category) == 0) {
                return 1;
            }
            search.found.push_back(unit);
            return 1;
        }
        // The starting values mean no filter: -1 for owner and race, 0 for the category. Player 0
        // and race 0 can therefore still be asked for.
        std::int32_t owner = -1;
        std::int32_t race = -1;
        std::uint32_t category = 0;
        std::vector<Unit*> found;
    };

    Agent* Find(const char* how, Agent& unit, TypeCode code) {
        char text[kTypeCodeTextSize];
        CodeToString(code, text);
        // Noted before the map is searched, so lookups that find nothing are listed too, as "find"
        // or "findDerived" and the code.
        lookups.push_back(std::string(how) + " " + text);
        const auto found = abilities.find({&unit, code});
        // Null stands for a unit without the ability, which is the default until a test enters
        // one.
        return found != abilities.end() ? found->second : nullptr;
    }

    static std::string Text(std::int32_t v) { return std::to_string(v); }
    static std::string Text(std::uint32_t v) { return std::to_string(v); }
    // %g drops trailing zeros and keeps six significant digits: 3.0 reads "3", 0.5 reads "0.5" and
    // 1234567 reads "1.23457e+06". Expected texts must be written that way.
    static std::string Text(Real v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
        return text;
    }
    template <typename... Args>
    void Record(const Agent* agent, const char* name, Args... args) {
        // The arguments are added from left to right, each after a space; with none the text is
        // the bare name. The argument's type picks the Text overload, so a change of signedness or
        // to Real can change the recorded text.
        std::string text = name;
        ((text += " " + Text(args)), ...);
        calls[agent].push_back(text);
    }
};

class UpgradeTest : public ObjectDataTest {
  protected:
    void SetUp() override {
        ObjectDataTest::SetUp();
        // Drops unit type data left from earlier use, so that types are read from the tables
        // written below.
        ReleaseUnitTypeData();
        objectData_ = ObjectDataServiceParts{};
        objectData_.mapBaseName = "map";
        // The port is given the member itself, so TearDown has to take it back before the fixture
        // is destroyed.
        ObjectDataPort::Install(objectData_);
        WriteTable(object_data_names::kFieldIndexFiles[0], kUpgradeTestUnits);
        WriteTable(object_data_names::kFieldIndexFiles[3],
                   {{"unitId", "damageUpgrade1", "damageUpgrade2"}, {"kfot", "2", "0"}});
        // A type reads its upgrade list with its balance values, when it has a balance row.
        WriteTable(object_data_names::kFieldIndexFiles[4],
                   {{"unitId", "defenseUpgrade"}, {"kfot", "0.5"}, {"kknt"}, {"kwal"}, {"fgru"}});
        // A failed binding leaves SetUp at once, without a registry; the test body is then
        // skipped, but TearDown still runs.
        ASSERT_TRUE(BindTestClasses()) << ClassBindingFault();
        CreateTypeRegistry();
        RegisterAgentClasses();
    }
    // The registry goes first, while the tables and the object data port are still there, and the
    // base class is torn down last.
    void TearDown() override {
        DestroyTypeRegistry();
        platform::objects::DestroySubscriptionTable();
        ReleaseUnitTypeData();
        DestroyMapObjectData();
        DestroyTypeUIRecords();
        ObjectDataPort::TakeBack();
        ObjectDataTest::TearDown();
    }

    // The test's upgrade table: the header row first.
    void WriteUpgrades(const std::vector<std::vector<std::string>>& rows) {
        WriteTable(object_data_names::kUpgradeFile, rows);
    }

    // The owner and type are written straight into the unit's fields. A failed creation is
    // reported and returns null, so the caller should be ready for that.
    Unit* MakeUnit(std::int32_t owner, const char* type) {
        auto* const unit = dynamic_cast<Unit*>(CreateAgent(kUnitCode));
        EXPECT_NE(unit, nullptr);
        if (unit == nullptr) return nullptr;
        unit->ownerIndex = owner;
        unit->typeRecord = CodeFromString(type);
        return unit;
    }
    // A stand-in ability: any live agent will do for the slots and the lookups.
    Agent* MakeAbility() { return CreateAgent(CodeFromString("uref")); }
    // The field holds a link, not a pointer. Only the slot is filled: an ability that is looked up
    // by code must also be entered in services_.abilities.
    void PutInSlot(AgentHandleField& slot, Agent* ability) { slot.Set(GetAgentLink(ability), 0); }

    // As a member it is built before SetUp and destroyed after TearDown, so both ports answer
    // through the recorder during setup and cleanup as well.
    RecordingUnitServices services_;
    ObjectDataServiceParts objectData_;
};

}  // namespace tessera::testing
