#pragma once
// The sound editor: a module window with the standard sounds of the sound table (in folders by
// their directories) on the left and the map's sound definitions on the right. A standard sound
// is added under the identifier form of its file name, numbered from 1 when that is a variable
// already; definitions are ordered, sorted and removed here. The tree's width is editor
// preference 25; the window keeps its place in placement slot 3.

#include <cstdint>
#include <map>
#include <string>

#include "editor/app/module_window.h"
#include "editor/app/window_placement.h"
#include "platform/toolkit/tree_view.h"

namespace tessera {

namespace platform::toolkit {
class WidgetListView;
class WidgetSplitter;
}  // namespace platform::toolkit

class DocumentTriggers;
class SoundDataTable;
class SoundDefinitions;
struct SoundDefinition;
class SoundPropertiesDialog;

namespace sound_editor_commands {
inline constexpr std::int32_t kOwnWindow = 211;
inline constexpr std::int32_t kAddStandardSound = 244;
inline constexpr std::int32_t kSortByName = 253;
inline constexpr std::int32_t kRemove = 254;
inline constexpr std::int32_t kMoveUp = 256;
inline constexpr std::int32_t kMoveDown = 257;
}  // namespace sound_editor_commands

inline constexpr int kSoundEditorPlacementSlot = 3;
inline constexpr int kSoundEditorTreeWidthPref = 25;
// The tree keeps this much width, and leaves the list as much.
inline constexpr int kSoundEditorPaneMinimum = 50;

// The name a new definition of the file takes: the global and sound prefixes, then the file's name
// without its folder and extension, then nothing or 1, 2, ... until no trigger variable has it;
// in identifier form, within the definition's name size.
std::string MakeSoundDefinitionName(const std::string& file, const DocumentTriggers* triggers);
// A standard sound of the table as a map's definition (its name still to make).
SoundDefinition MakeStandardSoundDefinition(const SoundDataTable& table, int entry, int file);
// The tree's width in a client area this wide: within 50 and W - 50, the left bound winning.
int ClampSoundEditorTreeWidth(int wanted, int clientWidth);

class SoundEditorWindow final : public ModuleWindow, private PlacedWindow {
  public:
    explicit SoundEditorWindow(InputDispatcher& dispatcher);
    ~SoundEditorWindow() override;

    int GetUndoSlot() const override { return 4; }
    int GetWorkspaceMenuIndex() const override { return 3; }
    int GetWorkspaceMenuStart() const override { return 0; }
    CommandState GetCommandState(std::int32_t command) const override;

    platform::toolkit::WidgetTreeView& SoundTree() const { return *tree_; }
    platform::toolkit::WidgetListView& SoundList() const { return *list_; }
    // One row per definition of the current map.
    void RebuildList();
    // The properties dialog of the row's sound (a double click on the row); its OK stores the
    // edited sound. One at a time: null when one is open or the row has no sound.
    SoundPropertiesDialog* OpenProperties(int row);
    SoundPropertiesDialog* PropertiesDialog() const { return properties_; }
    // The standard sound under the tree's node: entry << 16 | file, or -1.
    static std::intptr_t StandardLeafData(int entry, int file) { return (entry << 16) | file; }

  protected:
    bool HandleModuleCommand(std::int32_t command, const InputRecord* record,
                             CompoundUndoAction& undo) override;
    void OnWorkspaceChanged(EditorWorkspace* previous) override;
    void Layout() override;
    int OnEvent(const platform::toolkit::WidgetEvent& event) override;

  private:
    WindowPlacement GetPlacement() const override;
    void ApplyPlacement(const WindowPlacement& placement) override;
    SoundDefinitions* Sounds() const;
    void FillTree();
    platform::toolkit::TreeNode FolderFor(const std::string& folder);
    bool TreeFocused() const;
    bool ListFocused() const;
    // The standard leaf selected in the tree: its entry and file; false when none.
    bool SelectedLeaf(int& entry, int& file) const;
    void FillRow(int row);
    void SelectRow(int row);
    bool AddStandardSound();
    bool RemoveSelected();
    bool MoveSelected(bool up);
    bool SortByName();

    platform::toolkit::WidgetTreeView* tree_ = nullptr;
    platform::toolkit::WidgetSplitter* splitter_ = nullptr;
    platform::toolkit::WidgetListView* list_ = nullptr;
    const SoundDataTable* table_ = nullptr;
    platform::toolkit::TreeNode standardRoot_ = platform::toolkit::kNoNode;
    // Each directory's folder node, by the directory with its trailing backslash.
    std::map<std::string, platform::toolkit::TreeNode> folders_;
    // The user's width (preference 25); 0 until the splitter is moved.
    int treeWidth_ = 0;
    bool ready_ = false;
    SoundPropertiesDialog* properties_ = nullptr;
};

}  // namespace tessera
