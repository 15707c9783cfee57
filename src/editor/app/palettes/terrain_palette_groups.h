#pragma once
// The choice of the terrain palette page: three groups that each paint when switched on — tiles
// (a tile, or blight or one of the two boundary entries), cliffs (a level step or one of three
// cliff actions, and the cliff type) and the five terrain brushes, which exclude the other two.
// A group switched off remembers its selection and gets it back when switched on again.

#include <array>
#include <cstdint>
#include <vector>

#include "base/type_code.h"
#include "editor/app/palettes/palette_choice.h"

namespace tessera {

enum TerrainPaletteGroup : std::int32_t { kTileGroup = 0, kCliffGroup = 1, kBrushGroup = 2 };

class TerrainPaletteGroups {
  public:
    // The tiles of the map's tileset and the cliff types usable with them, in list order.
    void SetLists(std::vector<TypeCode> tiles, std::vector<TypeCode> cliffs);

    // The group's check box: on restores what it remembered (a default when nothing), off
    // remembers and clears. With rules, tiles or cliffs switch the brushes off and the brushes
    // switch tiles and cliffs off. Unless forced, nothing when the box already shows on.
    void SetGroupEnabled(std::int32_t group, bool on, bool applyRules, bool force);
    bool IsGroupOn(std::int32_t group) const { return GroupAt(group).checked; }
    // The group's two list selections (-1 none): tiles use the first, the cliff type is the
    // first and the level step the second, the brushes use the second.
    std::int32_t FirstSelection(std::int32_t group) const { return GroupAt(group).listA; }
    std::int32_t SecondSelection(std::int32_t group) const { return GroupAt(group).listB; }
    // The tile group's (blight, the two boundary entries) or the cliff group's (actions 5 to 7)
    // buttons.
    bool IsButtonPressed(std::int32_t group, std::int32_t button) const {
        return button >= 0 && button < 3 && GroupAt(group).pressed[static_cast<std::size_t>(button)];
    }
    const std::vector<TypeCode>& Tiles() const { return tiles_; }
    const std::vector<TypeCode>& CliffTypes() const { return cliffs_; }

    // The user's selections; each switches its group on with the rules.
    void SelectTile(std::int32_t index);
    // 0 blight, 1 and 2 the two boundary entries.
    void PressTileButton(std::int32_t button);
    // 0 to 4: lower by two, by one, level, raise by one, by two.
    void SelectCliffLevel(std::int32_t index);
    // 0 to 2: the cliff actions 5, 6 and 7.
    void PressCliffButton(std::int32_t button);
    void SelectCliffType(std::int32_t index);
    void SelectBrush(std::int32_t index);

    bool IsNoChoice() const;
    void GetChoice(ChoiceRecord& record) const;
    // A terrain record sets each group from its values; others are ignored.
    void ApplyChoice(const ChoiceRecord& record);
    // Every group off.
    void ClearChoice();

  private:
    struct Group {
        std::int32_t listA = -1;
        std::int32_t listB = -1;
        std::array<bool, 3> pressed{};
        bool checked = false;
        std::int32_t rememberedA = -1;
        std::int32_t rememberedB = -1;
        std::array<bool, 3> rememberedPressed{};
    };
    Group& GroupAt(std::int32_t group) { return groups_[static_cast<std::size_t>(group)]; }
    const Group& GroupAt(std::int32_t group) const { return groups_[static_cast<std::size_t>(group)]; }
    static bool AnyPressed(const std::array<bool, 3>& pressed);
    static std::int32_t PressedIndex(const std::array<bool, 3>& pressed);

    std::array<Group, 3> groups_;
    std::vector<TypeCode> tiles_;
    std::vector<TypeCode> cliffs_;
};

}  // namespace tessera
