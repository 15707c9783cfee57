/*
 * Runs the window that pairs a tree of the sound table's files with a list of the current map's
 * sound definitions. The tree is filled once, on construction, since it depends on the table
 * alone; the list is rebuilt whenever the workspace changes. List row i stands for definition i,
 * so each handler changes the document's SoundDefinitions first and then brings the affected rows
 * back in line. GetCommandState decides by keyboard focus and selection which commands are open,
 * while the handlers check the selection and the document again for themselves. Edits made in the
 * properties dialog come back through its close callback.
 */
#include "editor/app/sound_editor/sound_editor_window.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/editor_support/editor_preferences.h"
#include "editor/app/editor_menu_tables.h"
#include "editor/app/menu_builder.h"
#include "editor/app/sound_editor/sound_properties_dialog.h"
#include "editor/document/document_names.h"
#include "editor/document/document_triggers.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/identifier_names.h"
#include "editor/document/map_document.h"
#include "editor/document/parts/sound_definitions.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/sound_data_table.h"
#include "platform/support/debug_log.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/range_controls.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;
namespace cmd = sound_editor_commands;

// OnEvent tells the controls apart by these ids, so each must stay unique within the window.
constexpr int kTreeId = 11;
constexpr int kListId = 12;
constexpr int kSplitterId = 13;
constexpr int kToolbarBand = 28;
constexpr int kColumnWidth = 150;
constexpr int kFolderIcon = 0;
constexpr int kSoundIcon = 1;
// Roots and folders stand for no sound.
constexpr std::intptr_t kNoSound = -1;
// A numbered name's number has at most this many digits.
constexpr int kNameNumberLimit = 9999;

constexpr const char* kSep = kMenuSeparator;
constexpr MenuEntry kFileEntries[] = {
    {"MENU_SAVE_MAP", 27},
    {"MENU_TEST_MAP", 32},
    {kSep, 0},
    {"MENU_HIDE_WINDOW", 213},
};
constexpr MenuEntry kEditEntries[] = {
    {"MENU_UNDO", 214},
    {"MENU_REDO", 215},
};
constexpr MenuEntry kSoundEntries[] = {
    {"MENU_SOUND_ADD", cmd::kAddStandardSound}, {kSep, 0},
    {"MENU_SOUND_SORT", cmd::kSortByName},      {"MENU_SOUND_REMOVE", cmd::kRemove},
    {"MENU_SOUND_MOVE_UP", cmd::kMoveUp},       {"MENU_SOUND_MOVE_DOWN", cmd::kMoveDown},
};
constexpr MenuEntry kModuleEntries[] = {
    {"MENU_MAIN_WINDOW", 207}, {"MENU_OBJECT_EDITOR", 208}, {"MENU_TRIGGER_EDITOR", 209},
    {"MENU_NOTES", 210},       {"MENU_SOUND_EDITOR", 211},  {"MENU_CONTENTS", 212},
};
constexpr std::array kMenuRows{
    MenuRow{"MENU_FILE", -1, kFileEntries},   MenuRow{"MENU_EDIT", -1, kEditEntries},
    MenuRow{"MENU_SOUND", -1, kSoundEntries}, MenuRow{"MENU_MODULE", -1, kModuleEntries},
    MenuRow{"MENU_WINDOW", -1, {}},
};

std::string Text(const char* key) {
    return ResolveMenuText(key);
}

// The path's file name without its folders (either slash) and its extension.
std::string BaseName(const std::string& path) {
    // "Sound\Interface\Quest Log-Open.wav" is cut to "Quest Log-Open.wav" here and to "Quest
    // Log-Open" below.
    const std::size_t slash = path.find_last_of("\\/");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The dot is looked for only after the folders are gone, so "a.b\horn" stays "horn" instead of
    // being cut inside the folder. Only the last extension goes: "a.b.wav" gives "a.b".
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

std::string FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Tries the bare stem first and then the stem with 1 to 9999 behind it, asking the triggers about
// each finished identifier and not about the raw text.
std::string MakeSoundDefinitionName(const std::string& file, const DocumentTriggers* const triggers) {
    const std::string stem = std::string(document_names::kGlobalNamePrefix) +
                             document_names::kSoundVariablePrefix + BaseName(file);
    std::string candidate;
    for (int n = 0; n <= kNameNumberLimit; ++n) {
        // The number is added before the conversion, so the size limit holds for the whole name,
        // number included.
        candidate = ToIdentifier(n == 0 ? stem : stem + std::to_string(n), kSoundNameSize);
        // Without triggers there is nothing to collide with, and the first candidate is taken.
        if (triggers == nullptr || !triggers->HasVariable(candidate)) return candidate;
    }
    // Reached only when all 10000 candidates are variables already. The last one is returned even
    // so, so a result is no proof that the name is free.
    return candidate;
}

// Entry and file must be valid indexes of the table; AddStandardSound gets them from SelectedLeaf,
// which checks both.
SoundDefinition MakeStandardSoundDefinition(const SoundDataTable& table, const int entry, const int file) {
    SoundDefinition definition;
    // The two texts are joined with nothing between them, so the folder has to end with its own
    // separator.
    definition.file = std::string(table.GetFolder(entry)) + table.GetFileName(entry, file);
    definition.preset = table.GetEffectText(entry);
    // Any nonzero kind flag sets both option bits together.
    definition.flags = table.GetKindFlag(entry) != 0 ? kSoundPositional | kSoundOptionC : 0;
    definition.paramA = 10;
    definition.paramB = 10;
    table.CopySettings(entry, definition.settings);
    return definition;
}

int ClampSoundEditorTreeWidth(const int wanted, const int clientWidth) {
    // The order of the two bounds matters. In a client area 90 wide the inner bound gives 40 and
    // the outer one lifts it to 50, so a narrow window costs the list its minimum, not the tree.
    return std::max(std::min(wanted, clientWidth - kSoundEditorPaneMinimum), kSoundEditorPaneMinimum);
}

// The controls, the stored width and the placement have to be in place before the first layout,
// and ready_ marks that point.
SoundEditorWindow::SoundEditorWindow(InputDispatcher& dispatcher) : ModuleWindow(dispatcher) {
    tk::WidgetWindow& w = Window();
    w.SetTitle(Text("SOUND_EDITOR_TITLE"));
    BuildMenus(kMenuRows, {});
    CreateToolbar(NotesWindowToolbarEntries());
    // The table may be null; FillTree then shows an empty root and SelectedLeaf finds nothing.
    table_ = GetSoundDataTable();
    tree_ = w.Create<tk::WidgetTreeView>(kTreeId, 0u);
    splitter_ = w.Create<tk::WidgetSplitter>(kSplitterId, 1u);
    list_ = w.Create<tk::WidgetListView>(kListId, 0u);
    list_->AddColumn(Text("SOUND_EDITOR_COLUMN_FILE"), kColumnWidth);
    list_->AddColumn(Text("SOUND_EDITOR_COLUMN_NAME"), kColumnWidth);
    treeWidth_ = GetEditorPrefInt(kSoundEditorTreeWidthPref, false);
    SetPlacementWindow(kSoundEditorPlacementSlot, this);
    RestoreWindowPlacement(kSoundEditorPlacementSlot);
    // Until this is set, Layout and OnEvent return at once, so an event raised while the placement
    // is restored cannot touch a half-built window. The Layout call below makes up for what was
    // skipped.
    ready_ = true;
    Layout();
    FillTree();
    RebuildList();
}

SoundEditorWindow::~SoundEditorWindow() {
    // Its close callback must not reach this window once it is gone.
    if (properties_ != nullptr) {
        properties_->SetCloseCallback(nullptr);
        properties_->EndDialog();
    }
    // The slot is cleared only while it still holds this window, so another window registered
    // there since keeps its entry.
    if (GetPlacementWindow(kSoundEditorPlacementSlot) == this)
        SetPlacementWindow(kSoundEditorPlacementSlot, nullptr);
}

// Looked up on every call and not kept, because the workspace and its document can change while
// the window is open. Null without either one, which callers must check.
SoundDefinitions* SoundEditorWindow::Sounds() const {
    EditorWorkspace* const workspace = Workspace();
    MapDocument* const document = workspace != nullptr ? workspace->GetDocument() : nullptr;
    return document != nullptr ? &document->Sounds() : nullptr;
}

bool SoundEditorWindow::TreeFocused() const {
    return Window().FocusedControl() == tree_;
}

bool SoundEditorWindow::ListFocused() const {
    return Window().FocusedControl() == list_;
}

// Finds or builds the node of a directory, parents first, by calling itself with a shorter path
// each time. For "Sound\Interface\" it first gets the node of "Sound\", which hangs under the
// standard root, and then adds "Interface" below it.
tk::TreeNode SoundEditorWindow::FolderFor(const std::string& folder) {
    // An entry without a folder gets no node, and FillTree leaves its files out.
    if (folder.empty()) return tk::kNoNode;
    if (const auto found = folders_.find(folder); found != folders_.end()) return found->second;
    // The folder's own name is its last part; the parts before it make the parent.
    const std::string trimmed = folder.back() == '\\' ? folder.substr(0, folder.size() - 1) : folder;
    const std::size_t slash = trimmed.find_last_of('\\');
    // The parent's path keeps its trailing backslash (slash + 1), so it is looked up under the
    // same key that a table entry for that directory uses.
    const tk::TreeNode parent =
        slash == std::string::npos ? standardRoot_ : FolderFor(trimmed.substr(0, slash + 1));
    const std::string name = slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
    // Folders carry kNoSound, which is how SelectedLeaf tells them from sounds.
    const tk::TreeNode node = tree_->Insert(parent, tk::kInsertLast, name, kFolderIcon, kNoSound);
    folders_[folder] = node;
    return node;
}

void SoundEditorWindow::FillTree() {
    tree_->SetRedraw(false);
    tree_->DeleteAll();
    // The remembered nodes belong to the tree just emptied and must go with it, or FolderFor would
    // hand out dead ones.
    folders_.clear();
    // The root has to exist before the first FolderFor call. Its text stays empty until the loop
    // has counted the leaves.
    standardRoot_ = tree_->Insert(tk::kNoNode, tk::kInsertLast, "", kFolderIcon, kNoSound);
    int leaves = 0;
    const int entries = table_ != nullptr ? table_->GetCount() : 0;
    for (int e = 0; e < entries; ++e) {
        const tk::TreeNode folder = FolderFor(table_->GetFolder(e));
        if (folder == tk::kNoNode) continue;
        for (int f = 0; f < table_->GetFileCount(e); ++f) {
            tree_->Insert(folder, tk::kInsertLast, table_->GetFileName(e, f), kSoundIcon,
                          StandardLeafData(e, f));
            ++leaves;
        }
    }
    tree_->SetNodeText(standardRoot_, Text("SOUND_EDITOR_STANDARD") + " (" + std::to_string(leaves) + ")");
    tree_->Expand(standardRoot_, true);
    // Only the root and the folders directly below it are expanded here.
    for (const tk::TreeNode child : tree_->Children(standardRoot_)) tree_->Expand(child, true);
    // Pairs with the SetRedraw(false) at the top; a return added in between would leave the tree
    // unpainted.
    tree_->SetRedraw(true);
    platform::support::DebugLog(platform::support::LogLevel::kInfo,
                                "editor: the sound editor lists %d standard sounds", leaves);
}

// The two outputs mean something only when the result is true: they stay untouched for a folder,
// but are already written when the range check fails.
bool SoundEditorWindow::SelectedLeaf(int& entry, int& file) const {
    const tk::TreeNode node = tree_->CurrentNode();
    if (node == tk::kNoNode) return false;
    const std::intptr_t data = tree_->NodeData(node);
    if (data == kNoSound || table_ == nullptr) return false;
    // Undoes StandardLeafData: entry 2, file 3 is stored as 131075, and 131075 >> 16 is 2 while
    // the low 16 bits give 3. A file index must therefore fit in 16 bits.
    entry = static_cast<int>(data >> 16);
    file = static_cast<int>(data & 0xFFFF);
    return entry < table_->GetCount() && file < table_->GetFileCount(entry);
}

// Rewrites the cells of a row that is already in the list; it adds none. A row without a
// definition is ignored.
void SoundEditorWindow::FillRow(const int row) {
    const SoundDefinitions* const sounds = Sounds();
    if (sounds == nullptr || row < 0 || row >= sounds->GetCount()) return;
    list_->SetCell(row, 0, FileName(sounds->Get(row).file));
    list_->SetCell(row, 1, sounds->GetDisplayName(row));
}

void SoundEditorWindow::RebuildList() {
    // Emptied before the null check, so a window left without a document shows no stale rows.
    list_->DeleteAllRows();
    const SoundDefinitions* const sounds = Sounds();
    if (sounds == nullptr) return;
    for (int i = 0; i < sounds->GetCount(); ++i) {
        // The row starts out blank so that FillRow stays the one place that decides the cell
        // texts.
        list_->AddRow({"", ""}, i);
        FillRow(i);
    }
}

// Also moves the keyboard focus to the list. That keeps the move and remove commands open after
// each step, and closes the add command until the tree has the focus again.
void SoundEditorWindow::SelectRow(const int row) {
    list_->SetSelectedRow(row);
    list_->SetFocusRow(row);
    list_->EnsureVisible(row);
    list_->SetFocus();
}

CommandState SoundEditorWindow::GetCommandState(const std::int32_t command) const {
    const SoundDefinitions* const sounds = Sounds();
    // With the focus elsewhere the row counts as -1, which turns off removing and moving in one
    // go. Sorting depends on the row count alone.
    const int row = ListFocused() ? list_->SelectedRow() : -1;
    const int rows = list_->RowCount();
    int entry = 0;
    int file = 0;
    switch (command) {
        case cmd::kOwnWindow:
            return {true, true, true};
        case cmd::kAddStandardSound:
            return {sounds != nullptr && TreeFocused() && SelectedLeaf(entry, file), false, true};
        case cmd::kSortByName:
            return {rows > 1, false, true};
        case cmd::kRemove:
            return {row >= 0, false, true};
        case cmd::kMoveUp:
            return {row > 0, false, true};
        case cmd::kMoveDown:
            // With 3 rows, row 2 fails as 2 + 1 is not below 3. The first test is needed because
            // -1 + 1 would pass for a list that has rows.
            return {row >= 0 && row + 1 < rows, false, true};
        default:
            return ModuleWindow::GetCommandState(command);
    }
}

bool SoundEditorWindow::AddStandardSound() {
    SoundDefinitions* const sounds = Sounds();
    int entry = 0;
    int file = 0;
    if (sounds == nullptr || !SelectedLeaf(entry, file)) return false;
    SoundDefinition definition = MakeStandardSoundDefinition(*table_, entry, file);
    // Neither pointer can be null here, since Sounds() above already went through both.
    MapDocument* const document = Workspace()->GetDocument();
    // Made last because it is derived from the file path filled in above.
    definition.name = MakeSoundDefinitionName(definition.file, document->Triggers());
    const std::int32_t index = sounds->Add(definition);
    // A negative index means the definition was not taken, and the list is left as it was.
    if (index < 0) return false;
    RebuildList();
    SelectRow(index);
    return true;
}

bool SoundEditorWindow::RemoveSelected() {
    SoundDefinitions* const sounds = Sounds();
    const int row = list_->SelectedRow();
    // The document goes first: when it refuses, the row stays and the two remain in step.
    if (sounds == nullptr || row < 0 || !sounds->Remove(row)) return false;
    list_->DeleteRow(row);
    // The next sound moves up into the freed row and gets selected. Removing row 4 of 5 leaves 4
    // rows, so min(4, 3) picks the new last row.
    if (list_->RowCount() > 0) SelectRow(std::min(row, list_->RowCount() - 1));
    return true;
}

bool SoundEditorWindow::MoveSelected(const bool up) {
    SoundDefinitions* const sounds = Sounds();
    const int row = list_->SelectedRow();
    const int other = up ? row - 1 : row + 1;
    // Row needs its own check: with nothing selected, moving down would give other = 0, which
    // looks valid.
    if (sounds == nullptr || row < 0 || other < 0 || other >= sounds->GetCount()) return false;
    sounds->Swap(row, other);
    FillRow(row);
    FillRow(other);
    // The selection follows the sound, so repeating the command carries it further.
    SelectRow(other);
    return true;
}

bool SoundEditorWindow::SortByName() {
    SoundDefinitions* const sounds = Sounds();
    if (sounds == nullptr || sounds->GetCount() < 2) return false;
    const int row = list_->SelectedRow();
    // Kept as a copy of the name, because after sorting the old row number may belong to a
    // different sound.
    const std::string name = row >= 0 && row < sounds->GetCount() ? sounds->Get(row).name : std::string();
    sounds->SortByName();
    RebuildList();
    // With nothing selected before, -1 is passed instead of searching for an empty name.
    SelectRow(name.empty() ? -1 : sounds->FindByName(name));
    return true;
}

// The result says whether a handler carried the command out; a refused or unknown command gives
// false. Nothing is added to the undo action here.
bool SoundEditorWindow::HandleModuleCommand(const std::int32_t command, const InputRecord*,
                                            CompoundUndoAction&) {
    switch (command) {
        case cmd::kAddStandardSound:
            return AddStandardSound();
        case cmd::kRemove:
            return RemoveSelected();
        case cmd::kMoveUp:
        case cmd::kMoveDown:
            return MoveSelected(command == cmd::kMoveUp);
        case cmd::kSortByName:
            return SortByName();
        default:
            return false;
    }
}

void SoundEditorWindow::OnWorkspaceChanged(EditorWorkspace*) {
    RebuildList();
}

void SoundEditorWindow::Layout() {
    if (!ready_ || Toolbar() == nullptr) return;
    const tk::WidgetWindow& w = Window();
    const int width = w.ClientWidth();
    const int height = w.ClientHeight();
    // Until the splitter is first moved (preference 25 unset) the tree takes a third of
    // whatever width the window has.
    const bool placed = treeWidth_ > 0;
    // An unset width in a window 900 wide gives 300. A stored 480 in a window 500 wide is cut to
    // 450.
    const int treeWidth = ClampSoundEditorTreeWidth(placed ? treeWidth_ : width / 3, width);
    // The same limits as the clamp, so the splitter cannot be dragged to a width that Layout would
    // then change.
    splitter_->SetRange(kSoundEditorPaneMinimum, width - kSoundEditorPaneMinimum);
    splitter_->SetValue(treeWidth);
    // Only a width the user chose is saved; saving the default third would freeze it at the first
    // layout. The clamped value is what gets stored, so a width cut by a narrow window does not
    // grow back when the window widens.
    if (placed) {
        treeWidth_ = treeWidth;
        SetEditorPrefInt(kSoundEditorTreeWidthPref, treeWidth_);
    }
    LayoutTreeSplitterList(*tree_, *splitter_, *list_, kToolbarBand, treeWidth, width, height - kToolbarBand);
    LayoutToolbar();
}

SoundPropertiesDialog* SoundEditorWindow::OpenProperties(const int row) {
    SoundDefinitions* const sounds = Sounds();
    if (properties_ != nullptr || sounds == nullptr || row < 0 || row >= sounds->GetCount()) return nullptr;
    properties_ = new SoundPropertiesDialog(Window());
    properties_->Fill(sounds->Get(row));
    // The callback returns 0 to keep the dialog open and 1 to let it close. It holds the row
    // number and not a definition, and asks for the sounds again, as the document may have changed
    // meanwhile.
    properties_->SetCloseCallback([this, row](const int accepted) {
        SoundDefinitions* const current = Sounds();
        if (accepted != 0 && current != nullptr && row < current->GetCount()) {
            // Edits go into a copy, so a refused update leaves the stored definition as it was.
            SoundDefinition edited = current->Get(row);
            properties_->Apply(edited);
            // A name another variable has keeps the dialog open.
            if (!current->Update(row, edited)) return 0;
            if (Workspace() != nullptr) Workspace()->MarkModified();
            FillRow(row);
        }
        // Reached on cancel as well as on success; it lets the next OpenProperties call through.
        properties_ = nullptr;
        return 1;
    });
    properties_->Window().Show(true);
    properties_->Window().Activate();
    properties_->FocusName();
    return properties_;
}

int SoundEditorWindow::OnEvent(const tk::WidgetEvent& event) {
    if (!ready_) return 0;
    if (event.controlId == kListId && event.kind == tk::kEventItemActivated) {
        OpenProperties(event.value);
        return 1;
    }
    if (event.controlId == kSplitterId && event.kind == tk::kEventChanged) {
        // Any value above 0 makes the width count as chosen by the user, and the Layout call then
        // clamps and saves it.
        treeWidth_ = event.value;
        Layout();
        return 1;
    }
    // Unlike the two cases above, a resize is still passed on to the base class.
    if (event.kind == tk::kEventResized) Layout();
    return ModuleWindow::OnEvent(event);
}

WindowPlacement SoundEditorWindow::GetPlacement() const {
    return ModuleWindowPlacement(Window(), kToolbarBand);
}

void SoundEditorWindow::ApplyPlacement(const WindowPlacement& placement) {
    ApplyModuleWindowPlacement(Window(), placement, kToolbarBand);
}

}  // namespace tessera
