/*
 * Decides which units of a gesture's list may be selected together, and whether they join the
 * selection or replace it. Callers turn units into plain candidates with DescribeForSelection, and
 * FilterSelectable then works on those values alone, counting the kinds present to pick one of
 * five cases. The list's order carries meaning, since the first unit can set the type and the last
 * ones are cut.
 */
#include "ui/game/input/selection_rules.h"

#include "game/game.h"
#include "game/player_relations.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"

namespace tessera {
namespace {

constexpr std::uint32_t kMaxSelected = 12;

}  // namespace

// A player's own units pass even when there is no game object; other owners need one to look up
// shared control.
bool GameCanSelectUnit(const std::int32_t owner, const std::int32_t player) {
    if (owner == player) return true;
    const Game* const game = GetGame();
    return game != nullptr && PlayerSharesUnitControl(*game, owner, player);
}

SelectCandidate DescribeForSelection(const Unit& unit, const std::int32_t player) {
    SelectCandidate c;
    c.handle = unit.Handle();
    c.owner = unit.OwnerPlayerIndex();
    c.controlled = IsUnitControlledByPlayer(unit, player);
    c.selectable = GameCanSelectUnit(c.owner, player);
    c.inPlay = IsUnitInPlay(unit, true);
    c.flagged = (unit.Flags() & kUnitFlaggedBit) != 0;
    c.type = unit.typeRecord;
    return c;
}

std::uint8_t FilterSelectable(const std::int32_t player, std::vector<SelectCandidate>& list, const bool add,
                              std::uint32_t space, const std::optional<SelectCandidate>& reference) {
    if (list.empty()) return add ? kSelectAdd : kSelectReplace;
    const bool refInPlay = reference.has_value() && reference->inPlay;
    const bool refControlled = reference.has_value() && reference->controlled;
    const bool refFlagged = reference.has_value() && reference->flagged;
    std::uint32_t total = 0;
    std::uint32_t inPlay = 0;
    std::uint32_t flagged = 0;
    for (const SelectCandidate& c : list) {
        // Only selectable units decide the case. With five of them, two in play and three flagged,
        // the fourth case applies and the controlled flagged ones stay.
        if (!c.selectable) continue;
        ++total;
        if (c.inPlay) ++inPlay;
        if (c.flagged) ++flagged;
    }
    std::uint8_t mode = add && refControlled ? kSelectAdd : kSelectReplace;
    std::vector<SelectCandidate> result;
    // When nothing is selectable, the first unit alone is kept and replaces the selection, even
    // under Shift.
    if (total == 0) {
        result.push_back(list.front());
        mode = kSelectReplace;
    } else if (total == inPlay) {
        // When adding to a selection led by a unit in play, that lead sets the type and heads the
        // result.
        const bool keepReference = add && refInPlay;
        const SelectCandidate head = keepReference ? *reference : list.front();
        result.push_back(head);
        for (const SelectCandidate& c : list) {
            if (c.handle == head.handle) continue;
            if (c.controlled && c.inPlay && c.type == head.type) result.push_back(c);
        }
        mode = keepReference ? kSelectAdd : kSelectReplace;
    } else if (total == flagged) {
        const SelectCandidate head = list.front();
        result.push_back(head);
        for (std::size_t i = 1; i < list.size(); ++i) {
            const SelectCandidate& c = list[i];
            if (c.controlled && c.flagged && c.type == head.type) result.push_back(c);
        }
        mode = add && refFlagged ? kSelectAdd : kSelectReplace;
    } else if (total == inPlay + flagged) {
        for (const SelectCandidate& c : list) {
            if (c.controlled && c.flagged) result.push_back(c);
        }
        mode = add && refFlagged ? kSelectAdd : kSelectReplace;
    } else {
        // Ordinary units never join a selection led by a unit in play or a flagged one; they
        // replace it.
        if (refInPlay || refFlagged) mode = kSelectReplace;
        const auto ordinary = [](const SelectCandidate& c) { return !c.inPlay && !c.flagged; };
        for (const SelectCandidate& c : list) {
            if (ordinary(c) && c.owner == player) result.push_back(c);
        }
        for (const SelectCandidate& c : list) {
            if (ordinary(c) && c.owner != player && c.controlled) result.push_back(c);
        }
    }
    // Fifteen own ordinary units replacing a selection are cut to the first 12; added to one with
    // three free places, only the first three stay.
    if (mode == kSelectReplace) space = kMaxSelected;
    if (result.size() > space) result.resize(space);
    list = std::move(result);
    return mode;
}

}  // namespace tessera
