/*
 * Puts both service interfaces on one object, so unit calls and ability calls share one set of
 * public fields. A test presets the answer fields, runs the code under test, then reads the
 * recorded calls from the vectors and counters. AddAbilityAndNotify also feeds the table that both
 * ability lookups read, and DamageUnit really changes the unit's life. Buff, sleep and block calls
 * are noted without touching the object passed in. Ability operations not overridden here keep the
 * base defaults, so AbilityCheckOrder still refuses and BuffAttachWithLevel does nothing.
 */
#pragma once
// A stand-in for the unit code and the ability framework in the ability class tests: it answers
// from what the test set up and records what the classes asked of it. Registered for the
// lifetime of the object.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "object/type_registry.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/base/buff_base.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"

namespace tessera::testing {

// Units, abilities and buffs are held as plain pointers and never deleted here; whoever made them
// must keep them alive for as long as a test looks through those pointers.
struct FakeAbilityServices : AbilityServices, UnitServices {
    FakeAbilityServices() {
        AbilityServicesPort::Install(*this);
        UnitServicesPort::Install(*this);
    }
    ~FakeAbilityServices() override {
        // Taken back in the reverse order of the constructor's installs.
        UnitServicesPort::TakeBack();
        AbilityServicesPort::TakeBack();
    }
    // A copy would skip the installing constructor but still run the destructor, taking both ports
    // back while the first object is in use.
    FakeAbilityServices(const FakeAbilityServices&) = delete;
    FakeAbilityServices& operator=(const FakeAbilityServices&) = delete;

    Agent* CreateUnit(std::int32_t player, TypeCode unitType, Real x, Real y, Real facing,
                      std::uint32_t options, std::int32_t argument, std::int32_t extra) override {
        unitsCreated.push_back({player, unitType, x, y, facing, options, argument, extra});
        // Repeated calls hand out the same preset unit, or null when none was set; the arguments
        // affect only the record.
        return unitToCreate;
    }
    Agent* FindAbility(Agent& unit, TypeCode code) override {
        // Matches the exact code of the key. A missing entry and an entry holding null both answer
        // null.
        const auto found = abilities.find({&unit, code});
        return found == abilities.end() ? nullptr : found->second;
    }
    // The first ability set up for the unit whose class is the base or below it.
    Agent* FindDerivedAbility(Agent& unit, TypeCode baseCode) override {
        // The map's key order decides which is first: for one unit the lowest type code wins, not
        // the ability added earliest. The class test reads the ability's own code, not the code in
        // the key.
        for (const auto& [key, ability] : abilities) {
            if (key.first == &unit && ability != nullptr && IsA(ability->GetTypeCode(), baseCode))
                return ability;
        }
        return nullptr;
    }
    void AddAbilityAndNotify(Agent& unit, Agent& ability) override {
        added.emplace_back(&unit, &ability);
        // A second ability with the same code replaces the first for this unit in the lookups,
        // while the added list keeps both.
        abilities[{&unit, ability.GetTypeCode()}] = &ability;
    }
    bool UnitHasBlockingAbility(Agent& /*unit*/) override { return blocking; }
    // The unit's damage operation lowers its life by the amount.
    Real DamageUnit(Unit& unit, DamageInfo& damage) override {
        // Copied before the life changes, so the record shows the damage as it was asked for.
        hits.push_back(damage);
        unit.AddLife(-damage.amount);
        // The full amount is answered, whatever life the unit had left.
        return damage.amount;
    }
    void FindUnits(const UnitSearch& search, UnitSearchCallback callback, void* context) override {
        searches.push_back(search);
        // The search's own conditions are recorded but not applied, so unitsFound must already
        // hold just the units that should match, with no null among them. The callback must not
        // change the list during the walk.
        for (Unit* unit : unitsFound) {
            // An answer other than 1 ends the search: with three units and the answers 1, then 0,
            // the third is not visited.
            if (callback(*unit, context) != 1) break;
        }
    }
    std::int32_t DispatchToAbilities(Unit& /*unit*/, std::uint32_t orderId, void* /*data*/) override {
        dispatchedOrders.push_back(orderId);
        return dispatchAnswer;
    }
    // A unit's count starts at 0 at its first use and is signed: a show without an earlier hide
    // leaves -1, and one hide followed by one show brings it back to 0.
    void IncUnitHideCounter(Agent& unit, std::int32_t /*notify*/) override { ++hideCounts[&unit]; }
    void DecUnitHideCounter(Agent& unit, std::int32_t /*notify*/) override { --hideCounts[&unit]; }
    void PostUsudEvent(Agent& unit, Agent& other) override { posted.emplace_back(&unit, &other); }
    std::int32_t AbilityHandlesOrder(Ability& /*ability*/, std::uint32_t /*orderId*/) override {
        return handlesOrder;
    }
    void AttachAbilityEffectToUnit(Ability& /*ability*/, Unit& unit) override { effectsOn.push_back(&unit); }
    void LoadSpellData(AbilityAAsp& /*ability*/, Unit* /*unit*/, const AbilityDataRow* /*row*/) override {
        ++spellDataLoads;
    }
    Real GetRowReal(const AbilityDataRow* /*row*/, const char* column) override {
        // The row is ignored and may be null, but the column becomes a std::string key and must
        // not be null.
        const auto found = rowReals.find(column);
        return found == rowReals.end() ? 0.0f : found->second;
    }
    std::int32_t RefreshOwnerCommandCard(Ability& /*ability*/) override {
        abilityCalls.push_back("refresh");
        return refreshAnswer;
    }
    // The ability's blockCount stays as it was, unlike with the default, which lowers it; a test
    // checks the call, not the counter.
    void AbilityRemoveBlock(Ability& /*ability*/) override { abilityCalls.push_back("removeBlock"); }
    void AbilityRelease(Ability& /*ability*/) override { abilityCalls.push_back("release"); }
    const char* GetAbilityUIString(Ability& /*ability*/) override { return uiString; }
    std::int32_t AutoCastReady(Ability& /*ability*/) override { return autoCastReady; }
    bool AutoCastTakesShot(Ability& /*ability*/, bool automatic) override {
        // Noted even when the answer is false, so the list counts the questions, not the shots
        // taken.
        shotKinds.push_back(automatic);
        return takesShot;
    }
    void AddShotValue(AttackLaunchRecord& /*record*/, Real value, std::uint32_t kind) override {
        shotValues.emplace_back(value, kind);
    }
    void BuffAttach(Buff& /*buff*/, Agent& target, Real time, std::int32_t flag) override {
        // The buff itself is neither recorded nor attached; only the target, time and flag can be
        // checked afterwards.
        attaches.push_back({&target, time, flag});
    }
    void ApplyBuffToUnit(Agent& buff, Agent& unit, Real duration) override {
        // The type code is read during the call, while the buff is certain to exist.
        buffsApplied.push_back({&buff, buff.GetTypeCode(), &unit, duration});
    }
    void BuffAttachSpeed(Buff& buff, Agent& target, Real speed, Agent& source, Real duration,
                         Real extra) override {
        speedAttaches.push_back({&buff, buff.GetTypeCode(), &target, &source, speed, duration, extra});
    }
    void BuffApplySpeedChange(Agent& buff, Real speed, Real duration, Real extra) override {
        speedChanges.push_back({&buff, buff.GetTypeCode(), nullptr, nullptr, speed, duration, extra});
    }
    void BuffApplyValue(Buff& /*buff*/, Real value) override { appliedValues.push_back(value); }
    void BuffRefresh(Buff& buff, Real time) override { refreshes.emplace_back(&buff, time); }
    void BuffSetDuration(Buff& /*buff*/, Real time, std::int32_t /*flag*/) override {
        durations.push_back(time);
    }
    // Counts the request only; the buff stays where it was.
    void BuffRemove(Buff& /*buff*/) override { ++removals; }
    void RefreshUnitAfterBuff(Buff& /*buff*/) override { abilityCalls.push_back("refreshAfterBuff"); }
    void BuffDamageDealt(Buff& /*buff*/, Real dealt) override { dealtReports.push_back(dealt); }
    void SleepWakeUp(Ability& /*sleep*/, std::int32_t /*notify*/) override { ++wakeUps; }
    void SleepFallAsleep(Ability& /*sleep*/, std::int32_t /*notify*/) override { ++fallAsleeps; }

    struct Attach {
        Agent* target;
        Real time;
        std::int32_t flag;
    };
    struct UnitCreation {
        std::int32_t player;
        TypeCode unitType;
        Real x;
        Real y;
        Real facing;
        std::uint32_t options;
        std::int32_t argument;
        std::int32_t extra;
    };
    // The buff is not held: read its code here, not through the pointer.
    struct BuffApplied {
        Agent* buff;
        TypeCode buffCode;
        Agent* unit;
        Real duration;
    };
    // Target and source stay null for a change of an attached buff. The buff is not held.
    struct SpeedCall {
        Agent* buff;
        TypeCode buffCode;
        Agent* target;
        Agent* source;
        Real speed;
        Real duration;
        Real extra;
    };

    Agent* unitToCreate = nullptr;
    std::vector<UnitCreation> unitsCreated;
    std::map<Agent*, int> hideCounts;
    std::vector<std::pair<Agent*, Agent*>> posted;
    std::vector<BuffApplied> buffsApplied;
    std::vector<SpeedCall> speedAttaches;
    std::vector<SpeedCall> speedChanges;

    // Keyed by unit and type code. A test may fill it directly, in which case the key's code
    // should equal the ability's own, since one lookup reads the key and the other the ability.
    std::map<std::pair<Agent*, TypeCode>, Agent*> abilities;
    std::vector<std::pair<Agent*, Agent*>> added;
    bool blocking = false;
    std::vector<DamageInfo> hits;
    std::vector<Unit*> unitsFound;
    std::vector<UnitSearch> searches;
    std::int32_t dispatchAnswer = 0;
    std::vector<std::uint32_t> dispatchedOrders;
    std::int32_t handlesOrder = 0;
    std::vector<Unit*> effectsOn;
    int spellDataLoads = 0;
    std::map<std::string, Real> rowReals;
    std::vector<Attach> attaches;
    std::vector<Real> appliedValues;
    std::vector<std::pair<Buff*, Real>> refreshes;
    std::vector<Real> durations;
    int removals = 0;
    std::vector<Real> dealtReports;
    int wakeUps = 0;
    int fallAsleeps = 0;
    // The command-card refreshes, block lowerings, releases and refreshes after buffs asked for,
    // in order.
    std::vector<std::string> abilityCalls;
    std::int32_t refreshAnswer = 0;
    // Handed out as it is, so the text must outlive its use by the callers.
    const char* uiString = "";
    std::int32_t autoCastReady = 0;
    bool takesShot = false;
    std::vector<bool> shotKinds;
    std::vector<std::pair<Real, std::uint32_t>> shotValues;
};

}  // namespace tessera::testing
