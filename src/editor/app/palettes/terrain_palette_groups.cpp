/*
 * Holds the selections as list indexes and button flags, and translates them to and from the type
 * codes of a choice record. The user's selections all go through SetGroupEnabled, which restores
 * or saves a group's selection and applies the exclusion between groups; the caller then
 * overwrites just the part the user picked. GetChoice and ApplyChoice look codes up in the lists
 * given to SetLists, so the lists have to be set before a record can select a row.
 */
#include "editor/app/palettes/terrain_palette_groups.h"

#include <algorithm>
#include <utility>

namespace tessera {

namespace {

// The order is that of the tile buttons: a pressed button's index picks its code here, and
// ApplyChoice compares in the same order.
constexpr TypeCode kTileButtonCodes[] = {CodeFromString("BLIG"), CodeFromString("NOTH"),
                                         CodeFromString("NOTR")};
// Level values below 5 are rows of the level list; 5, 6 and 7 are the cliff buttons 0, 1 and 2.
constexpr std::int32_t kFirstCliffAction = 5;
// What a group switched on selects when it remembers nothing: the first tile, the raise by one.
constexpr std::int32_t kDefaultCliffLevel = 3;

}  // namespace

// The groups' indexes are left as they are, so a caller that swaps the lists must read the choice
// before and apply it again after.
void TerrainPaletteGroups::SetLists(std::vector<TypeCode> tiles, std::vector<TypeCode> cliffs) {
    tiles_ = std::move(tiles);
    cliffs_ = std::move(cliffs);
}

bool TerrainPaletteGroups::AnyPressed(const std::array<bool, 3>& pressed) {
    return std::find(pressed.begin(), pressed.end(), true) != pressed.end();
}

std::int32_t TerrainPaletteGroups::PressedIndex(const std::array<bool, 3>& pressed) {
    const auto at = std::find(pressed.begin(), pressed.end(), true);
    return at == pressed.end() ? -1 : static_cast<std::int32_t>(at - pressed.begin());
}

void TerrainPaletteGroups::SetGroupEnabled(const std::int32_t group, const bool on, const bool applyRules,
                                           const bool force) {
    if (group < kTileGroup || group > kBrushGroup) return;
    Group& g = GroupAt(group);
    // A group already on keeps its current selection here. Picking a cliff level therefore does
    // not disturb the cliff type chosen before it.
    if (!force && g.checked == on && on) return;
    if (on) {
        // Remembered values are restored as a whole; the default is used only if no row and no
        // button was remembered.
        const bool remembered = g.rememberedA >= 0 || g.rememberedB >= 0 || AnyPressed(g.rememberedPressed);
        g.listA = g.rememberedA;
        g.listB = g.rememberedB;
        g.pressed = g.rememberedPressed;
        if (!remembered) {
            if (group == kTileGroup) g.listA = 0;
            if (group == kCliffGroup) g.listB = kDefaultCliffLevel;
            if (group == kBrushGroup) g.listB = 0;
        }
    } else {
        // Only a group that was on is saved. Switching it off twice would otherwise overwrite the
        // remembered selection with the cleared one.
        if (g.checked) {
            g.rememberedA = g.listA;
            g.rememberedB = g.listB;
            g.rememberedPressed = g.pressed;
        }
        g.listA = -1;
        g.listB = -1;
        g.pressed = {};
    }
    g.checked = on;
    // The nested calls below pass no rules, so switching one group off never sets off further
    // changes.
    if (!applyRules || !on) return;
    if (group == kBrushGroup) {
        SetGroupEnabled(kCliffGroup, false, false, true);
        SetGroupEnabled(kTileGroup, false, false, true);
    } else {
        SetGroupEnabled(kBrushGroup, false, false, true);
    }
}

void TerrainPaletteGroups::SelectTile(const std::int32_t index) {
    Group& g = GroupAt(kTileGroup);
    // Enabling comes first because it may bring back a remembered row or button, which the new
    // selection must then replace.
    SetGroupEnabled(kTileGroup, true, true, false);
    g.listA = index;
    g.pressed = {};
}

void TerrainPaletteGroups::PressTileButton(const std::int32_t button) {
    if (button < 0 || button > 2) return;
    SetGroupEnabled(kTileGroup, true, true, false);
    Group& g = GroupAt(kTileGroup);
    g.pressed = {};
    g.pressed[static_cast<std::size_t>(button)] = true;
    // A pressed button and a selected row exclude each other, so the list selection is dropped.
    g.listA = -1;
}

void TerrainPaletteGroups::SelectCliffLevel(const std::int32_t index) {
    SetGroupEnabled(kCliffGroup, true, true, false);
    Group& g = GroupAt(kCliffGroup);
    g.listB = index;
    g.pressed = {};
}

void TerrainPaletteGroups::PressCliffButton(const std::int32_t button) {
    if (button < 0 || button > 2) return;
    SetGroupEnabled(kCliffGroup, true, true, false);
    Group& g = GroupAt(kCliffGroup);
    g.pressed = {};
    g.pressed[static_cast<std::size_t>(button)] = true;
    g.listB = -1;
}

void TerrainPaletteGroups::SelectCliffType(const std::int32_t index) {
    SetGroupEnabled(kCliffGroup, true, true, false);
    // The level stays as it is. On a fresh group it is the default 3, so choosing a type alone
    // already gives a raise by one.
    GroupAt(kCliffGroup).listA = index;
}

void TerrainPaletteGroups::SelectBrush(const std::int32_t index) {
    SetGroupEnabled(kBrushGroup, true, true, false);
    GroupAt(kBrushGroup).listB = index;
}

bool TerrainPaletteGroups::IsNoChoice() const {
    return std::none_of(groups_.begin(), groups_.end(), [](const Group& g) { return g.checked; });
}

// Writes only the values of groups that are on, so the caller should pass a fresh record. The kind
// is set even when no group is on.
void TerrainPaletteGroups::GetChoice(ChoiceRecord& record) const {
    record.kind = kChoiceTerrain;
    const Group& tiles = GroupAt(kTileGroup);
    if (tiles.checked) {
        const std::int32_t button = PressedIndex(tiles.pressed);
        // A pressed button takes precedence over the list row.
        if (button >= 0) {
            record.values[0] = static_cast<std::int32_t>(kTileButtonCodes[button]);
        } else if (tiles.listA >= 0 && static_cast<std::size_t>(tiles.listA) < tiles_.size()) {
            record.values[0] = static_cast<std::int32_t>(tiles_[static_cast<std::size_t>(tiles.listA)]);
        }
        record.values[4] = -1;
    }
    const Group& cliffs = GroupAt(kCliffGroup);
    if (cliffs.checked) {
        const std::int32_t button = PressedIndex(cliffs.pressed);
        record.values[1] = button >= 0 ? kFirstCliffAction + button : cliffs.listB;
        const bool typed = cliffs.listA >= 0 && static_cast<std::size_t>(cliffs.listA) < cliffs_.size();
        record.values[2] =
            typed ? static_cast<std::int32_t>(cliffs_[static_cast<std::size_t>(cliffs.listA)]) : 0;
    }
    const Group& brushes = GroupAt(kBrushGroup);
    if (brushes.checked) record.values[3] = brushes.listB;
}

void TerrainPaletteGroups::ApplyChoice(const ChoiceRecord& record) {
    if (record.kind != kChoiceTerrain) return;
    std::int32_t tile = record.values[0];
    // A record naming no tile, cliff type or brush selects the first tile, if there is one.
    if (tile == kChoiceValueUnset && record.values[2] == kChoiceValueUnset &&
        record.values[3] == kChoiceValueUnset)
        tile = tiles_.empty() ? kChoiceValueUnset : static_cast<std::int32_t>(tiles_.front());

    // Each group is set from the record alone, without the exclusion rules, and forced so that a
    // group already on is loaded anew.
    SetGroupEnabled(kTileGroup, tile != kChoiceValueUnset, false, true);
    if (tile != kChoiceValueUnset) {
        Group& g = GroupAt(kTileGroup);
        g.pressed = {};
        g.listA = -1;
        for (std::size_t b = 0; b < 3; ++b) g.pressed[b] = static_cast<TypeCode>(tile) == kTileButtonCodes[b];
        if (!AnyPressed(g.pressed)) {
            const auto at = std::find(tiles_.begin(), tiles_.end(), static_cast<TypeCode>(tile));
            g.listA = at == tiles_.end() ? -1 : static_cast<std::int32_t>(at - tiles_.begin());
        }
    }
    const std::int32_t cliffCode = record.values[2];
    // The cliff type value decides whether the group is on; the level value alone does not.
    SetGroupEnabled(kCliffGroup, cliffCode != kChoiceValueUnset, false, true);
    if (cliffCode != kChoiceValueUnset) {
        Group& g = GroupAt(kCliffGroup);
        const std::int32_t level = record.values[1];
        g.pressed = {};
        // Level 6 leaves the list without a row and presses button 6 - 5 = 1; level 3 selects row
        // 3 and no button.
        g.listB = level >= 0 && level < kFirstCliffAction ? level : -1;
        if (level >= kFirstCliffAction && level < kFirstCliffAction + 3)
            g.pressed[static_cast<std::size_t>(level - kFirstCliffAction)] = true;
        const auto at = std::find(cliffs_.begin(), cliffs_.end(), static_cast<TypeCode>(cliffCode));
        g.listA = at == cliffs_.end() ? -1 : static_cast<std::int32_t>(at - cliffs_.begin());
    }
    const std::int32_t brush = record.values[3];
    SetGroupEnabled(kBrushGroup, brush != kChoiceValueUnset, false, true);
    if (brush != kChoiceValueUnset) GroupAt(kBrushGroup).listB = brush;
}

// Each group that was on remembers its selection, so switching it on later brings it back.
void TerrainPaletteGroups::ClearChoice() {
    for (std::int32_t group = kTileGroup; group <= kBrushGroup; ++group)
        SetGroupEnabled(group, false, true, true);
}

}  // namespace tessera
