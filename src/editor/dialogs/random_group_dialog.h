#pragma once
// The map's random groups, edited on a working copy: groups added, renamed and removed, their
// positions counted and rows added and removed (their chances kept within 100 percent). A group id
// handed out once in the dialog is never handed out again, so a removed group's placed objects
// cannot end up drawing from a new one.

#include <cstdint>
#include <functional>
#include <vector>

#include "editor/app/dialog_base.h"
#include "world/map/map_info.h"

namespace tessera {

namespace platform::toolkit {
class WidgetComboBox;
class WidgetEdit;
class WidgetListBox;
class WidgetListView;
}  // namespace platform::toolkit

class MapDocument;
class PlacedObjectLayer;

inline constexpr std::int32_t kRandomGroupMaxRows = 100;

// Placed objects that draw from the group at the position (-1: any position).
std::int32_t CountRandomGroupUses(const PlacedObjectLayer& layer, std::int32_t groupId,
                                  std::int32_t position);

class RandomGroupRowDialog;
class RandomGroupDialog;

// The random group dialog open for the map, whoever opened it; null when none is.
RandomGroupDialog* FindRandomGroupDialog(const MapDocument& document);

class RandomGroupDialog final : public DialogBase {
  public:
    static constexpr int kGroupListId = 12;
    static constexpr int kAddGroupId = 13;
    static constexpr int kRemoveGroupId = 14;
    static constexpr int kRowListId = 15;
    static constexpr int kAddRowId = 16;
    static constexpr int kEditRowId = 17;
    static constexpr int kRemoveRowId = 18;
    static constexpr int kPositionCountId = 19;
    static constexpr int kNameId = 20;

    // The document is asked about placed objects that use a group; it may be null.
    explicit RandomGroupDialog(MapDocument* document);
    ~RandomGroupDialog() override;

    void SetGroups(const std::vector<RandomGroup>& groups);
    const std::vector<RandomGroup>& GetGroups() const { return groups_; }
    // The map takes the edited groups; its placed objects' references to them are checked again.
    // Then the completions run, once.
    void Apply(MapDocument& document);
    // Runs after the map has taken the groups.
    void AddCompletion(std::function<void()> completion) { completions_.push_back(std::move(completion)); }
    MapDocument* Document() const { return document_; }

    void AddGroup();
    void RemoveGroup();
    void AddRow();
    void RemoveRow();
    // The selected line (the kinds row or a row) in the row dialog; nothing while one is open.
    void EditRow();
    RandomGroupRowDialog* RowDialog() const { return rowDialog_; }
    // The smallest id not handed out in this dialog.
    std::int32_t NextFreeId() const;

    platform::toolkit::WidgetListBox& GroupList() const { return *groupList_; }
    platform::toolkit::WidgetListView& RowList() const { return *rowList_; }
    platform::toolkit::WidgetComboBox& PositionCount() const { return *positions_; }
    platform::toolkit::WidgetEdit& NameEdit() const { return *name_; }
    platform::toolkit::WidgetButton& Button(int id) const;

  protected:
    int OnControlEvent(const platform::toolkit::WidgetEvent& event) override;

  private:
    RandomGroup* Selected();
    void RefreshGroupList();
    void ShowSelectedGroup();
    void FillRows(const RandomGroup& group);
    void ShowRow(const RandomGroup& group, std::int32_t row);
    void UpdateRowButtons();
    void SetPositionCount();
    void RenameGroup();
    bool Confirm(const char* key) const;
    int OnRowDialogClosed(int accepted);

    platform::toolkit::WidgetListBox* groupList_ = nullptr;
    platform::toolkit::WidgetListView* rowList_ = nullptr;
    platform::toolkit::WidgetComboBox* positions_ = nullptr;
    platform::toolkit::WidgetEdit* name_ = nullptr;
    std::vector<RandomGroup> groups_;
    std::vector<std::int32_t> usedIds_;
    MapDocument* document_;
    std::vector<std::function<void()>> completions_;
    bool eventsEnabled_ = true;
    RandomGroupRowDialog* rowDialog_ = nullptr;
    std::int32_t rowDialogGroup_ = -1;
    // -1 the kinds row.
    std::int32_t rowDialogRow_ = -1;
};

}  // namespace tessera
