#pragma once
// The map's tileset and, with custom tiles, its own list of ground tiles: tiles are moved, removed,
// added and replaced within the slot budget. OK gives the terrain the list; a tile or tileset
// change is not undone step by step, so the map's undo steps are dropped then.

#include <cstdint>
#include <vector>

#include "base/type_code.h"
#include "editor/app/dialog_base.h"
#include "editor/dialogs/tileset_budget.h"

namespace tessera {

namespace platform::toolkit {
class WidgetButton;
class WidgetCheckBox;
class WidgetComboBox;
class WidgetListBox;
class WidgetStatic;
class Control;
}  // namespace platform::toolkit

class EditorWorkspace;

struct TilesetRecord {
    std::int32_t customTiles = 0;
    char tileset = 0;
    std::vector<TypeCode> tiles;
};

class TilesetDialog final : public DialogBase {
  public:
    static constexpr int kCustomId = 12;
    static constexpr int kTilesetId = 13;
    static constexpr int kUpId = 14;
    static constexpr int kDownId = 15;
    static constexpr int kRemoveId = 16;
    static constexpr int kAddId = 17;
    static constexpr int kReplaceId = 18;
    static constexpr int kMapTilesId = 19;
    static constexpr int kAvailableTilesId = 20;
    static constexpr int kAvailableTilesetId = 21;

    explicit TilesetDialog(TilesetBudget budget = TilesetBudget::FromTables());
    ~TilesetDialog() override;

    void LoadFromWorkspace(EditorWorkspace& workspace);
    void SetRecord(const TilesetRecord& record);
    TilesetRecord GetRecord() const;
    // The terrain takes the record; true when the tileset letter changed. Any change drops the
    // workspace's map undo steps.
    bool Apply(EditorWorkspace& workspace) const;

    std::vector<TypeCode> MapTiles() const;
    platform::toolkit::WidgetCheckBox& CustomBox() const { return *custom_; }
    platform::toolkit::WidgetComboBox& TilesetBox() const { return *tileset_; }
    platform::toolkit::WidgetListBox& MapList() const { return *mapTiles_; }
    platform::toolkit::WidgetListBox& AvailableList() const { return *available_; }
    platform::toolkit::WidgetComboBox& AvailableTilesetBox() const { return *availableTileset_; }
    platform::toolkit::WidgetButton& Button(int id) const;
    const platform::toolkit::WidgetStatic& UsedLabel() const { return *used_; }
    const platform::toolkit::WidgetStatic& LeftLabel() const { return *left_; }

  protected:
    int OnControlEvent(const platform::toolkit::WidgetEvent& event) override;

  private:
    void FillStandardTiles();
    void FillAvailable();
    void SetMapTiles(const std::vector<TypeCode>& codes, int select);
    void ShowCustomGroup(bool shown);
    void OnCustomChanged();
    void Update();
    TypeCode SelectedAvailable() const;
    char SelectedLetter() const;

    TilesetBudget budget_;
    platform::toolkit::WidgetCheckBox* custom_ = nullptr;
    platform::toolkit::WidgetComboBox* tileset_ = nullptr;
    platform::toolkit::WidgetComboBox* availableTileset_ = nullptr;
    platform::toolkit::WidgetListBox* mapTiles_ = nullptr;
    platform::toolkit::WidgetListBox* available_ = nullptr;
    platform::toolkit::WidgetButton* buttons_[5] = {};
    platform::toolkit::WidgetStatic* used_ = nullptr;
    platform::toolkit::WidgetStatic* left_ = nullptr;
    // What shows only while the map has custom tiles.
    std::vector<platform::toolkit::Control*> customGroup_;
    bool filling_ = false;
    // Events of the controls being made are not the user's.
    bool building_ = true;
};

}  // namespace tessera
