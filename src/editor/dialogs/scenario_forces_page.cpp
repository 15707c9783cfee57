/*
 * Lets the user sort a map's players into forces and set each force's flags. The list forces_ is
 * the one source: the tree of forces and players and the table of check boxes are both rebuilt
 * from it. Load fills it from the settings, events edit it, and Apply copies it back to the
 * settings. Which players exist is not kept here; RebuildTree asks the players page each time.
 * While building_ is set, the methods that need the finished controls return at once, and
 * resetting_ keeps RestoreDefaults from asking its question.
 */
#include "editor/dialogs/scenario_forces_page.h"

#include <algorithm>
#include <string>

#include "base/game_text.h"
#include "base/standard_colors.h"
#include "editor/app/layout_profile.h"
#include "editor/dialogs/scenario_dialog.h"
#include "editor/dialogs/scenario_player_page.h"

namespace tessera {

namespace tk = platform::toolkit;

namespace {

// In column order: the same index k selects the title, the flag bit and the dependency of a
// column.
constexpr const char* kColumnTitleKeys[kForceColumns] = {
    "SCENARIO_FORCE_ALLIED", "SCENARIO_FORCE_ALLIED_VICTORY", "SCENARIO_FORCE_SHARED_VISION",
    "SCENARIO_FORCE_SHARED_CONTROL", "SCENARIO_FORCE_SHARED_ADVANCED"};

// A player's bit in a force's playerMask: player 3 gives 8. The mask by 31 keeps the shift within
// the width of the type, where a larger one would be undefined.
std::uint32_t Bit(const std::int32_t player) {
    return 1u << static_cast<std::uint32_t>(player & 31);
}

}  // namespace

ForcesPage::ForcesPage(ScenarioDialog& dialog, const int originX, const int originY, const int baseId)
    : TabPage(dialog, originX, originY, baseId) {
    custom_ = MakeControl<tk::WidgetCheckBox>(kCustomBoxLocal);
    Place(*custom_, kScenarioLayout, "ForcesCustom");
    custom_->SetText(ScenarioText("SCENARIO_FORCES_CUSTOM"));
    option_ = MakeControl<tk::WidgetCheckBox>(kOptionBoxLocal);
    Place(*option_, kScenarioLayout, "ForcesOption");
    option_->SetText(ScenarioText("SCENARIO_FORCES_OPTION"));
    option_->SetTooltip(ScenarioText("SCENARIO_FORCES_OPTION_TIP"));
    // The tree and the table do not exist yet. RestoreDefaults can still run, because it sets the
    // two boxes made above and fills forces_, while its calls to rebuild the controls return
    // early.
    resetting_ = true;
    RestoreDefaults();
    resetting_ = false;
    tree_ = MakeControl<tk::WidgetTreeView>(kTreeLocal, 0x30000u);
    Place(*tree_, kScenarioLayout, "ForcesTree");
    // Only a force's label can be edited in the tree; a player's name is changed on the players
    // page.
    tree_->SetLabelEditQuery(
        [this](const tk::TreeNode node, const std::string*) { return IsForceItem(node); });
    tree_->SetDragCallback([this](const tk::TreeDrag& drag) { return OnDrag(drag); });
    // Adds the forces alone. The players come under them when RebuildTree runs, on Load or when
    // the page is shown.
    BuildForceNodes();
    new_ = MakeControl<tk::WidgetButton>(kNewLocal, kDialogButtonStyle);
    Place(*new_, kScenarioLayout, "ForcesNew");
    new_->SetText(ScenarioText("SCENARIO_FORCES_NEW"));
    delete_ = MakeControl<tk::WidgetButton>(kDeleteLocal, kDialogButtonStyle);
    Place(*delete_, kScenarioLayout, "ForcesDelete");
    delete_->SetText(ScenarioText("SCENARIO_FORCES_DELETE"));
    rename_ = MakeControl<tk::WidgetButton>(kRenameLocal, kDialogButtonStyle);
    Place(*rename_, kScenarioLayout, "ForcesRename");
    rename_->SetText(ScenarioText("SCENARIO_FORCES_RENAME"));
    // BuildRows spaces the boxes by the same step, so the titles stay above their columns.
    const int step = StringTable::GetInt(kScenarioLayout, "ForcesColumnStep", 0);
    for (int k = 0; k < kForceColumns; ++k) {
        tk::WidgetStatic* const title = Window().Create<tk::WidgetStatic>(-1, 0u);
        title->SetOption(0);
        title->SetAlignment(1);
        PlaceControlFromLayoutOffset(*title, kScenarioLayout, "ForcesColumnTitle", OriginX() + k * step,
                                     OriginY());
        title->SetText(ScenarioText(kColumnTitleKeys[k]));
        AddControl(title);
    }
    table_ = std::make_unique<EditorTable>(Window(), ToControlId(kScrollLocal));
    table_->SetSize(GetLayoutWidth(kScenarioLayout, "ForcesTable"),
                    GetLayoutHeight(kScenarioLayout, "ForcesTable"));
    table_->SetPosition(OriginX() + GetLayoutX(kScenarioLayout, "ForcesTable"),
                        OriginY() + GetLayoutY(kScenarioLayout, "ForcesTable"));
    table_->SetRowHeight(StringTable::GetInt(kScenarioLayout, "ForcesRowHeight", 0));
    // Cleared only now that the tree, buttons and table all exist. The calls below would do
    // nothing before this line.
    building_ = false;
    BuildRows();
    RefreshCells();
    EnableAll();
    UpdateButtons();
}

ForcesPage::~ForcesPage() = default;

// Gives kNoNode for a number out of range and also for a slot with no player in the tree.
tk::TreeNode ForcesPage::PlayerNode(const std::int32_t player) const {
    return player >= 0 && player < kMapPlayerSlots ? playerNodes_[static_cast<std::size_t>(player)]
                                                   : tk::kNoNode;
}

// Deleting the nodes makes every stored handle stale, so the player handles are cleared and each
// force gets a new one. The selection is lost too and goes to the first force.
void ForcesPage::BuildForceNodes() {
    if (tree_ == nullptr) return;
    tree_->DeleteAll();
    playerNodes_.fill(tk::kNoNode);
    // Force nodes all carry kForceNodeData, whereas player nodes carry the player's number, which
    // a drop reads back.
    for (Force& force : forces_)
        force.node = tree_->Insert(tk::kNoNode, tk::kInsertLast, ForceName(force.entry), 0, kForceNodeData);
    if (!forces_.empty()) tree_->Select(forces_.front().node);
}

// Needs at least one force, since the first one takes in the players that have nowhere else to go.
// It can therefore change the masks as well as the tree.
void ForcesPage::RebuildTree() {
    if (building_ || forces_.empty()) return;
    const std::vector<MapPlayer> players = Dialog().GetPlayerPage()->CollectPlayers();
    // A player that no force holds (a slot just taken into use) joins the first, so it shows and
    // can be dragged.
    std::uint32_t held = 0;
    // The union of all masks. If it holds players 0 and 1 (value 3) and the map also has player 4,
    // then 3 & 16 is 0 and the first force gains 16.
    for (const Force& force : forces_) held |= force.entry.playerMask;
    for (const MapPlayer& player : players) {
        if ((held & Bit(player.number)) == 0) forces_.front().entry.playerMask |= Bit(player.number);
    }
    // Drawing is held back until all nodes are in place and expanded.
    tree_->SetRedraw(false);
    // This moves the selection to the first force, so callers that want another node selected must
    // select it after the rebuild.
    BuildForceNodes();
    for (Force& force : forces_) {
        for (int i = 0; i < kMapPlayerSlots; ++i) {
            if ((force.entry.playerMask & Bit(i)) == 0) continue;
            const auto found = std::find_if(players.begin(), players.end(),
                                            [i](const MapPlayer& p) { return p.number == i; });
            if (found == players.end()) {
                // A player no longer in the map waits in the first force.
                force.entry.playerMask &= ~Bit(i);
                // The bit is set after it was cleared above, so it survives when this force is
                // itself the first. No node is made for it, as there is no player to name.
                forces_.front().entry.playerMask |= Bit(i);
                continue;
            }
            const tk::TreeNode node = tree_->Insert(force.node, tk::kInsertLast, PlayerName(*found), 0, i);
            tree_->SetLabelColor(node, GetPlayerColor(i, kOpaqueAlphaLevel));
            playerNodes_[static_cast<std::size_t>(i)] = node;
        }
    }
    for (const Force& force : forces_) tree_->Expand(force.node, true);
    tree_->SetRedraw(true);
    tree_->Redraw();
}

// Row f and its box ids stand for forces_[f], so this must run after each change in the number or
// order of forces. Otherwise a click would reach the wrong force.
void ForcesPage::BuildRows() {
    if (building_) return;
    table_->RemoveAllCells();
    table_->ClearRows();
    const int labelX = StringTable::GetInt(kScenarioLayout, "ForcesLabelOffset", 0);
    const int boxX = StringTable::GetInt(kScenarioLayout, "ForcesBoxOffset", 0);
    const int boxY = StringTable::GetInt(kScenarioLayout, "ForcesBoxY", 0);
    const int step = StringTable::GetInt(kScenarioLayout, "ForcesColumnStep", 0);
    const bool custom = custom_->GetValue() == tk::kChecked;
    for (std::size_t f = 0; f < forces_.size(); ++f) {
        Force& force = forces_[f];
        const int row = table_->AppendRow();
        force.label = Window().Create<tk::WidgetStatic>(-1, 0u);
        force.label->SetVisible(false);
        force.label->SetOption(0);
        SetControlSizeFromLayout(*force.label, kScenarioLayout, "ForcesName");
        table_->AddCell(*force.label, row, labelX, 0);
        for (int k = 0; k < kForceColumns; ++k) {
            tk::WidgetCheckBox* const box = Window().Create<tk::WidgetCheckBox>(
                ToControlId(kFirstColumnLocal + kForceColumns * static_cast<int>(f) + k), 0u);
            SetControlSizeFromLayout(*box, kScenarioLayout, "ForcesBox");
            // A first setting for all columns. UpdateColumnEnables below then greys those whose
            // dependency is off, if the map uses custom forces.
            box->SetEnabled(custom);
            box->SetVisible(false);
            table_->AddCell(*box, row, boxX + k * step, boxY);
            force.boxes[static_cast<std::size_t>(k)] = box;
        }
        UpdateColumnEnables(static_cast<int>(f));
    }
    table_->ScrollTo(0);
    RefreshCells();
}

// Copies names and flags from forces_ to the controls, never back. A force whose controls are not
// made yet is passed over.
void ForcesPage::RefreshCells() {
    if (building_) return;
    for (Force& force : forces_) {
        if (force.label != nullptr) force.label->SetText(ForceName(force.entry));
        for (int k = 0; k < kForceColumns; ++k) {
            tk::WidgetCheckBox* const box = force.boxes[static_cast<std::size_t>(k)];
            if (box != nullptr)
                box->SetValue((force.entry.flags & kForceColumnBits[k]) != 0 ? tk::kChecked : tk::kUnchecked);
        }
    }
}

// May clear flags as well as grey boxes, so RefreshCells has to follow for the check marks to
// agree. Without custom forces it returns and leaves the flags as they are.
void ForcesPage::UpdateColumnEnables(const int f) {
    if (custom_->GetValue() != tk::kChecked || f < 0 || f >= static_cast<int>(forces_.size())) return;
    Force& force = forces_[static_cast<std::size_t>(f)];
    // Going upwards lets a clear carry on within one pass: once column 0 is off, column 1 loses
    // its bit, and a later column that depends on column 1 sees that.
    for (int k = 0; k < kForceColumns; ++k) {
        const int dependency = kForceColumnDependency[k];
        // A negative dependency means that the column stands alone and can always be set.
        const bool enabled = dependency < 0 || (force.entry.flags & kForceColumnBits[dependency]) != 0;
        if (!enabled) force.entry.flags &= ~kForceColumnBits[k];
        if (force.boxes[static_cast<std::size_t>(k)] != nullptr)
            force.boxes[static_cast<std::size_t>(k)]->SetEnabled(enabled);
    }
}

// Turning the page on enables the three buttons without looking at the selection or the force
// limit; UpdateButtons afterwards narrows that down. Turning it off greys the boxes but keeps the
// flags.
void ForcesPage::EnableAll() {
    if (building_) return;
    const bool on = custom_->GetValue() == tk::kChecked;
    option_->SetEnabled(on);
    tree_->SetEnabled(on);
    new_->SetEnabled(on);
    delete_->SetEnabled(on);
    rename_->SetEnabled(on);
    for (std::size_t f = 0; f < forces_.size(); ++f) {
        if (on) {
            UpdateColumnEnables(static_cast<int>(f));
        } else {
            for (tk::WidgetCheckBox* const box : forces_[f].boxes) {
                if (box != nullptr) box->SetEnabled(false);
            }
        }
    }
    if (on) RefreshCells();
}

void ForcesPage::UpdateButtons() {
    // Without custom forces EnableAll has greyed the buttons, and going on here would enable them
    // again.
    if (building_ || custom_->GetValue() != tk::kChecked) return;
    new_->SetEnabled(forces_.size() < static_cast<std::size_t>(kMaxMapForces));
    const bool current = CurrentForce() >= 0;
    delete_->SetEnabled(current);
    rename_->SetEnabled(current);
}

// Gives the index in forces_, or -1 for a player's node and for anything else that is not a force.
int ForcesPage::ForceOfItem(const tk::TreeNode node) const {
    for (std::size_t f = 0; f < forces_.size(); ++f) {
        if (forces_[f].node == node) return static_cast<int>(f);
    }
    return -1;
}

bool ForcesPage::IsForceItem(const tk::TreeNode node) const {
    return node != tk::kNoNode && ForceOfItem(node) >= 0;
}

// A selected player counts as its force, through the parent node, so the buttons also work with a
// player selected. With no selection the result is -1.
int ForcesPage::CurrentForce() const {
    if (tree_ == nullptr) return -1;
    const tk::TreeNode node = tree_->CurrentNode();
    if (node == tk::kNoNode) return -1;
    const int force = ForceOfItem(node);
    return force >= 0 ? force : ForceOfItem(tree_->Parent(node));
}

int ForcesPage::OnDrag(const tk::TreeDrag& drag) {
    // Forces stay where they are; only players move.
    if (IsForceItem(drag.dragged)) return 0;
    // Returning 1 accepts the drag. The later phases do their work here and return 0.
    if (drag.phase == tk::kDragBegin) return 1;
    // The marks of the previous hover are removed first, so none stays behind when the pointer
    // leaves a force or the drop is done.
    tree_->SetDropHighlight(tk::kNoNode);
    tree_->SetInsertMark(tk::kNoNode, false);
    int target = ForceOfItem(drag.target);
    // Dropping on a player means dropping into that player's force.
    if (target < 0) target = ForceOfItem(tree_->Parent(drag.target));
    if (target < 0) return 0;
    if (drag.phase == tk::kDragHover) {
        tree_->SetDropHighlight(forces_[static_cast<std::size_t>(target)].node);
    } else if (drag.phase == tk::kDragDrop) {
        MovePlayer(static_cast<std::int32_t>(tree_->NodeData(drag.dragged)), target);
    }
    return 0;
}

void ForcesPage::MovePlayer(const std::int32_t player, const int force) {
    if (player < 0 || player >= kMapPlayerSlots || force < 0 || force >= static_cast<int>(forces_.size()))
        return;
    // The bit is taken out of every force before it is set in one, so a player is never in two
    // forces.
    for (Force& f : forces_) f.entry.playerMask &= ~Bit(player);
    forces_[static_cast<std::size_t>(force)].entry.playerMask |= Bit(player);
    RebuildTree();
    // The rebuild replaced all nodes, so the player's new one is looked up; the node that was
    // dragged no longer exists. There is none if the slot is not in use.
    if (PlayerNode(player) != tk::kNoNode) tree_->Select(PlayerNode(player));
    tree_->Redraw();
}

// The limit is checked here as well as by greying the button, so a direct call cannot pass it
// either.
void ForcesPage::NewForce() {
    if (forces_.size() >= static_cast<std::size_t>(kMaxMapForces)) return;
    std::string name;
    for (int n = 1;; ++n) {
        // Cut to the length a stored name can have, leaving room for the final zero, so the
        // comparison is between names as they are kept. With numbers 1 and 2 taken, the third try
        // is used.
        name = DefaultNumberedName("MAP_FORCE_NAME", n).substr(0, sizeof(MapForce::name) - 1);
        const bool taken = std::any_of(forces_.begin(), forces_.end(),
                                       [&](const Force& f) { return ForceName(f.entry) == name; });
        if (!taken) break;
    }
    Force force;
    force.entry.flags = kNewForceFlags;
    SetForceName(force.entry, name);
    forces_.push_back(force);
    BuildRows();
    RebuildTree();
    RefreshCells();
    // RebuildTree has just given the new force its node and selected the first force, so this
    // comes after it.
    tree_->Select(forces_.back().node);
    UpdateButtons();
}

void ForcesPage::DeleteForce() {
    const int f = CurrentForce();
    if (f < 0) return;
    // Refusing a force with members means that no player is left without a force by a deletion.
    if (forces_[static_cast<std::size_t>(f)].entry.playerMask != 0) {
        ShowScenarioMessage("SCENARIO_FORCE_HAS_PLAYERS");
        return;
    }
    forces_.erase(forces_.begin() + f);
    BuildRows();
    RebuildTree();
    RefreshCells();
    // Selects the force that moved into the gap, or the new last one. Deleting index 5 of six
    // gives min(5, 4) = 4; deleting index 2 selects index 2 again.
    if (!forces_.empty())
        tree_->Select(
            forces_[static_cast<std::size_t>(std::min<int>(f, static_cast<int>(forces_.size()) - 1))].node);
    UpdateButtons();
}

// Only starts the edit. The new name arrives later as a label-edited event, which
// ReadNamesFromTree handles.
void ForcesPage::RenameForce() {
    const int f = CurrentForce();
    if (f >= 0) tree_->StartLabelEdit(forces_[static_cast<std::size_t>(f)].node);
}

// Takes all the names from the tree, so the event need not say which label was edited.
void ForcesPage::ReadNamesFromTree() {
    for (Force& force : forces_) SetForceName(force.entry, tree_->NodeText(force.node));
}

void ForcesPage::ReadPlayersFromTree() {
    for (Force& force : forces_) {
        force.entry.playerMask = 0;
        for (const tk::TreeNode child : tree_->Children(force.node))
            force.entry.playerMask |= Bit(static_cast<std::int32_t>(tree_->NodeData(child)));
    }
}

void ForcesPage::OnControlEvent(const tk::WidgetEvent& event) {
    if (event.controlId == tk::kWindowEventId) return;
    const int c = FromControlId(event.controlId);
    const int k = event.kind;
    // The box ids in use depend on the number of forces, so an id beyond the last force's boxes is
    // not taken for a column.
    const int boxes = kForceColumns * static_cast<int>(forces_.size());
    if (c == kTreeLocal) {
        if (k == tk::kEventChanged) {
            UpdateButtons();
        } else if (k == tk::kEventLabelEdited) {
            ReadNamesFromTree();
        } else if (k == tk::kEventNodeActivated) {
            RenameForce();
        }
    } else if (k == tk::kEventClick && c == kNewLocal) {
        NewForce();
    } else if (k == tk::kEventClick && c == kDeleteLocal) {
        DeleteForce();
    } else if (k == tk::kEventClick && c == kRenameLocal) {
        RenameForce();
    } else if (c >= kFirstColumnLocal && c < kFirstColumnLocal + boxes && k == tk::kEventChanged) {
        // Undoes the numbering of BuildRows: with five columns, offset 13 is force 13 / 5 = 2 and
        // column 13 % 5 = 3.
        const int f = (c - kFirstColumnLocal) / kForceColumns;
        const int column = (c - kFirstColumnLocal) % kForceColumns;
        Force& force = forces_[static_cast<std::size_t>(f)];
        if (force.boxes[static_cast<std::size_t>(column)]->GetValue() == tk::kChecked) {
            force.entry.flags |= kForceColumnBits[column];
        } else {
            force.entry.flags &= ~kForceColumnBits[column];
        }
        // Runs after the flag has changed, as it decides from the flags. The RefreshCells at the
        // end then shows any column it cleared.
        UpdateColumnEnables(f);
    } else if (c == kCustomBoxLocal && k == tk::kEventChanged) {
        OnCustomChanged();
    } else {
        return;
    }
    RefreshCells();
}

void ForcesPage::OnCustomChanged() {
    if (custom_->GetValue() != tk::kChecked) {
        // Unchecking throws away the custom forces, so it asks first. On a no the check mark goes
        // back and forces_ has not been touched.
        if (!AskScenarioQuestion("SCENARIO_FORCES_RESET")) {
            custom_->SetValue(tk::kChecked);
            return;
        }
        // The user has already agreed, so RestoreDefaults must not ask again.
        resetting_ = true;
        RestoreDefaults();
        resetting_ = false;
    }
    EnableAll();
    UpdateButtons();
}

void ForcesPage::RestoreDefaults() {
    // Asks only when there are custom forces to lose and the caller has not settled the matter
    // already.
    if (!resetting_ && custom_->GetValue() == tk::kChecked && !AskScenarioQuestion("SCENARIO_FORCES_RESET"))
        return;
    // Cleared before the rebuild, because BuildRows and EnableAll read this box to decide what is
    // enabled.
    custom_->SetValue(tk::kUnchecked);
    option_->SetValue(tk::kUnchecked);
    forces_.clear();
    for (const MapForce& entry : DefaultMapForces()) forces_.push_back(Force{entry});
    BuildRows();
    RebuildTree();
    EnableAll();
    RefreshCells();
}

void ForcesPage::Load(EditorWorkspace& /*workspace*/, const ScenarioSettings& settings) {
    // The box is set before the rows are built, since they take their enabled state from it.
    custom_->SetValue((settings.flags & kMapFlagCustomForces) != 0 ? tk::kChecked : tk::kUnchecked);
    option_->SetValue((settings.flags & kMapFlagForcesOption) != 0 ? tk::kChecked : tk::kUnchecked);
    forces_.clear();
    // Only the entry is filled in; the node, label and boxes are supplied by the BuildRows and
    // RebuildTree calls below.
    for (const MapForce& entry : settings.forces) forces_.push_back(Force{entry});
    BuildRows();
    RebuildTree();
    EnableAll();
    RefreshCells();
    UpdateButtons();
}

void ForcesPage::Apply(EditorWorkspace& /*workspace*/, ScenarioSettings& settings) {
    // Both bits are cleared and set again from the boxes. The flags of other pages in the same
    // word are kept.
    settings.flags &= ~(kMapFlagCustomForces | kMapFlagForcesOption);
    if (custom_->GetValue() == tk::kChecked) settings.flags |= kMapFlagCustomForces;
    if (option_->GetValue() == tk::kChecked) settings.flags |= kMapFlagForcesOption;
    settings.forces.clear();
    for (const Force& force : forces_) settings.forces.push_back(force.entry);
}

void ForcesPage::OnShow() {
    // Players may have been added, removed or renamed on the players page since the tree was last
    // built.
    RebuildTree();
    table_->Show(true);
    UpdateButtons();
    tree_->SetFocus();
}

void ForcesPage::OnHide() {
    table_->Show(false);
}

}  // namespace tessera
