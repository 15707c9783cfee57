/*
 * Stores a cast's target point, waits on a timer, then creates a random number of units of
 * randomly drawn types there. The type list is parsed from the data row on load and again on level
 * up, so the drop itself only reads the array and its count. SpellEffect starts the timer,
 * DeliverEvent catches its event and calls Drop, and OnDisabled cancels a drop still waiting. The
 * caster and the bounds of the count are looked up when the timer fires, not when the spell is
 * cast.
 */
#include "sim/abilities/classes/summons/ability_andp_delayed_unit_drop.h"

#include <string>
#include <vector>

#include "base/text_utilities.h"
#include "game/game_random.h"
#include "object/classes/class_binding.h"
#include "objectdata/ability_data_row.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/base/ability_data_columns.h"
#include "sim/abilities/classes/summons/summon_point_check.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/placement/terrain_levels.h"

namespace tessera {

namespace {

// Each item of the list counts up to this many characters.
constexpr std::size_t kLongestTypeItem = 16;
// The creation flags of a dropped unit.
constexpr std::uint32_t kDropCreationFlags = 2;

}  // namespace

void AbilityANdp::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAAsm::AbilityLoadData(unit, row);
    ReadDropTypes(row);
}

void AbilityANdp::AbilityLevelUp() {
    AbilityAAsm::AbilityLevelUp();
    const AbilityDataRow row(code);
    ReadDropTypes(row);
}

void AbilityANdp::ReadDropTypes(const AbilityDataRow& row) {
    std::vector<std::string> items;
    SplitCommaList(row.GetString(PickLevelValue(level + 1, ability_columns::kDataA[0],
                                                ability_columns::kDataA[1], ability_columns::kDataA[2])),
                   items);
    // Reset before parsing, so a list with no usable code leaves a count of 0 and Drop makes
    // nothing.
    dropTypeCount = 0;
    // Caps the loop at the array's capacity: of twelve items, the first ten are read.
    const std::size_t most =
        items.size() < std::size_t{kMostDropTypes} ? items.size() : std::size_t{kMostDropTypes};
    for (std::size_t i = 0; i < most; ++i) {
        const TypeCode type = CodeFromString(items[i].substr(0, kLongestTypeItem).c_str());
        if (type == 0) continue;
        dropTypes[static_cast<std::int32_t>(i)] = type;
        ++dropTypeCount;
    }
}

std::int32_t AbilityANdp::CheckPointOrderForm(const std::uint32_t orderId, const Real x, const Real y) {
    return CheckSummonPoint(*this, orderId, x, y, kStatusUnpathable);
}

void AbilityANdp::SpellEffect() {
    // The point is copied because the drop happens later and must not depend on what the ability's
    // target holds by then.
    dropX.SetValue(targetX.Value());
    dropY.SetValue(targetY.Value());
    dropTimer.Start(LevelValue(5) + durationBonus.Value(), kDropEvent, this, false, false);
}

void AbilityANdp::DeliverEvent(platform::objects::Event& event) {
    if (event.code != kDropEvent) {
        AbilityAAsm::DeliverEvent(event);
        return;
    }
    Drop();
}

std::int32_t AbilityANdp::DropCount() const {
    const auto least = static_cast<std::int32_t>(LevelValue(2));
    const auto most = static_cast<std::int32_t>(LevelValue(3));
    // Equal bounds return without a roll, so a fixed count takes nothing from the stream. With
    // bounds 2 and 5, a three-sided die plus 2 gives 3, 4 or 5.
    if (least == most) return least;
    // The die counts 1 to its sides, so the bonus itself never comes up.
    return static_cast<std::int32_t>(RollDice(kDropStream, 1, most - least, least, 1.0f));
}

void AbilityANdp::Drop() {
    Unit* const caster = OwnerUnitOfAbility();
    if (caster == nullptr) return;
    const std::int32_t count = DropCount();
    // Tested before the loop because the type roll below needs a die with at least one side.
    if (count <= 0 || dropTypeCount <= 0) return;
    // Looked up once, since the units of a drop share one point.
    const std::int32_t level = GetTerrainLevelAtPoint(dropX.Value(), dropY.Value());
    const Real facing = caster->facing;
    UnitServices& units = GetUnitServices();
    // The type is rolled again for each unit, so one drop can mix types.
    for (std::int32_t made = 0; made < count; ++made) {
        // A list read from fewer items than its capacity draws among the items read.
        const auto index = static_cast<std::int32_t>(RollDice(kDropStream, 1, dropTypeCount, -1, 1.0f));
        // With four types, a roll of 1 to 4 and the bonus of -1 give an index of 0 to 3; the test
        // keeps the access inside the array.
        if (index < 0 || index >= kMostDropTypes) return;
        Agent* const unit = units.CreateUnit(caster->OwnerPlayerIndex(), dropTypes[index], dropX.Value(),
                                             dropY.Value(), facing, kDropCreationFlags, level, -1);
        if (unit == nullptr) return;
        units.PostUsudEvent(*caster, *unit);
    }
}

void AbilityANdp::OnDisabled() {
    AbilityAAsm::OnDisabled();
    // Left running, the timer would still bring its event and drop units after the ability was
    // disabled.
    dropTimer.Cancel();
    if (indicatorRef != nullptr) indicatorRef->Unregister();
    indicatorRef = nullptr;
}

TESSERA_BIND_CLASS(AbilityANdp, "ANdp")

}  // namespace tessera
