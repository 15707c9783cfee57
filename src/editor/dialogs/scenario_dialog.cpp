/*
 * Builds the scenario dialog, carries settings between the map and its pages, and opens and
 * applies the main window's settings dialogs by command number. Loading reads the map's settings
 * once and hands that copy to each page; collecting reads them afresh and lets the pages write
 * into the result in turn. Control events go to the dialog first, then to the page of the current
 * tab, then to the base class. A settings dialog must be applied with the command it was opened
 * with, because the command alone decides which type it is cast to.
 */
#include "editor/dialogs/scenario_dialog.h"

#include <string>

#include "editor/app/layout_profile.h"
#include "editor/app/settings_dialogs.h"
#include "editor/dialogs/dialog_placement.h"
#include "editor/dialogs/map_properties_dialog.h"
#include "editor/dialogs/map_size_dialog.h"
#include "editor/dialogs/new_map_dialog.h"
#include "editor/dialogs/preferences_dialog.h"
#include "editor/dialogs/random_group_dialog.h"
#include "editor/dialogs/scenario_ally_page.h"
#include "editor/dialogs/scenario_availability_page.h"
#include "editor/dialogs/scenario_forces_page.h"
#include "editor/dialogs/scenario_player_page.h"
#include "editor/dialogs/scenario_upgrade_page.h"
#include "editor/dialogs/tileset_dialog.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "world/undo_action.h"

namespace tessera {

namespace tk = platform::toolkit;

namespace {

// These two bound the index into kTabOfCommand, so the range and that table have to change
// together.
constexpr std::int32_t kFirstScenarioCommand = 105;
constexpr std::int32_t kLastScenarioCommand = 110;
constexpr std::int32_t kPreferencesCommand = 31;
constexpr std::int32_t kNewMapCommand = 26;
constexpr std::int32_t kMapDescriptionCommand = 101;
constexpr std::int32_t kMapScreenCommand = 102;
constexpr std::int32_t kMapSizeCommand = 103;
constexpr std::int32_t kTilesetCommand = 111;
constexpr std::int32_t kRandomGroupCommand = 112;
// Commands 105 to 110 in order.
constexpr int kTabOfCommand[] = {kPlayersTab, kForcesTab,    kAllyPrioritiesTab,
                                 kUnitsTab,   kAbilitiesTab, kUpgradesTab};
// In tab order, unlike kTabOfCommand: entry i is the title of page i.
constexpr const char* kTabKeys[kScenarioPageCount] = {
    "SCENARIO_TAB_PLAYERS", "SCENARIO_TAB_ALLY_PRIORITIES", "SCENARIO_TAB_FORCES",
    "SCENARIO_TAB_UNITS",   "SCENARIO_TAB_ABILITIES",       "SCENARIO_TAB_UPGRADES"};

}  // namespace

// The tab order differs from the command order: 106 gives index 1, which is kForcesTab (2), while
// 107 gives kAllyPrioritiesTab (1). The -1 for other commands is also how the settings dialogs
// below tell that a command is not a scenario one.
int ScenarioTabOfCommand(const std::int32_t command) {
    if (command < kFirstScenarioCommand || command > kLastScenarioCommand) return -1;
    return kTabOfCommand[command - kFirstScenarioCommand];
}

// While building_ is true, OnControlEvent returns at once, so events raised during set-up can't
// reach tabs_ or a page that does not exist yet.
ScenarioDialog::ScenarioDialog() : DialogBase(Owner::kMainWindow) {
    SizeWindowFromLayout(Window(), kScenarioLayout, nullptr);
    CenterDialogOnOwner(Window());
    Window().SetTitle(ScenarioText("SCENARIO_TITLE"));
    CreateButtons(true);
    tabs_ = Window().Create<tk::WidgetTabControl>(kScenarioTabControlId, 0u);
    PlaceControlFromLayout(*tabs_, kScenarioLayout, "Tabs");
    for (const char* const key : kTabKeys) tabs_->AddItem(ScenarioText(key));
    pageButton_ = Window().Create<tk::WidgetButton>(kScenarioPageButtonId, kDialogButtonStyle);
    PlaceControlFromLayout(*pageButton_, kScenarioLayout, "PageButton");
    const int x = GetLayoutX(kScenarioLayout, "PageArea");
    const int y = GetLayoutY(kScenarioLayout, "PageArea");
    // Made in this order, so their base ids grow with it; tab i always shows page i.
    pages_[kPlayersTab] = std::make_unique<PlayerSettingsPage>(*this, x, y, 14);
    // Base ids follow the order of creation, not the tab index: the forces page has 114 but sits
    // at tab 2, the ally priorities page has 214 at tab 1. They start at 14 because 12 and 13 are
    // the dialog's own tab control and page button.
    pages_[kForcesTab] = std::make_unique<ForcesPage>(*this, x, y, 114);
    pages_[kAllyPrioritiesTab] = std::make_unique<AllyPriorityPage>(*this, x, y, 214);
    pages_[kUnitsTab] = std::make_unique<UnitAvailabilityPage>(*this, x, y, 314);
    pages_[kAbilitiesTab] = std::make_unique<AbilityAvailabilityPage>(*this, x, y, 414);
    pages_[kUpgradesTab] = std::make_unique<UpgradeAvailabilityPage>(*this, x, y, 514);
    // Set-up that needs virtual hooks has to wait for this pass: during a base class constructor,
    // a virtual call would not reach the overrides of a derived page such as
    // AbilityAvailabilityPage.
    for (auto& page : pages_) {
        if (page != nullptr) page->Init();
    }
    building_ = false;
    SelectTab(kPlayersTab);
}

// Each page was given a reference to this dialog, so the pages are released first, in tab order,
// while the other members and the base part still exist.
ScenarioDialog::~ScenarioDialog() {
    for (auto& page : pages_) page.reset();
}

// Calls OnTabChanged directly, so the pages switch whether or not setting the value reports an
// event.
void ScenarioDialog::SelectTab(const int index) {
    tabs_->SetValue(index);
    OnTabChanged();
}

void ScenarioDialog::OnTabChanged() {
    const int selected = tabs_->GetValue();
    if (TabPage* const page = Page(selected)) page->Show(true);
    // An index outside 0 to 5 matches no page, so the loop then hides them all.
    for (int i = 0; i < kScenarioPageCount; ++i) {
        if (i != selected && pages_[static_cast<std::size_t>(i)] != nullptr)
            pages_[static_cast<std::size_t>(i)]->Show(false);
    }
    // The button names the tab whose defaults it restores; the tab's title is text, never a format.
    const std::string format = ScenarioText("SCENARIO_PAGE_BUTTON");
    const std::string title = tabs_->ItemText(selected);
    const std::size_t at = format.find("%s");
    // Only the first "%s" is replaced: "Reset %s" with the title "Forces" becomes "Reset Forces".
    // A text without the placeholder gets the title appended after a space.
    pageButton_->SetText(at == std::string::npos ? format + " " + title
                                                 : std::string(format).replace(at, 2, title));
}

void ScenarioDialog::LoadAll(EditorWorkspace& workspace) {
    MapDocument* const document = workspace.GetDocument();
    if (document == nullptr) return;
    const ScenarioSettings settings = ReadScenarioSettings(*document);
    for (auto& page : pages_) {
        if (page != nullptr) page->Load(workspace, settings);
    }
    // The constructor showed a tab before there was any data, so the current page's OnShow runs
    // again now that the pages are loaded.
    if (TabPage* const page = Page(CurrentTab())) page->OnShow();
}

// Starts from the map's present settings, so a field that no page writes keeps the map's value.
// Where two pages write the same field, the higher tab index wins. Without a document the pages
// write into default settings.
ScenarioSettings ScenarioDialog::CollectAll(EditorWorkspace& workspace) {
    MapDocument* const document = workspace.GetDocument();
    ScenarioSettings settings = document != nullptr ? ReadScenarioSettings(*document) : ScenarioSettings{};
    for (auto& page : pages_) {
        if (page != nullptr) page->Apply(workspace, settings);
    }
    return settings;
}

void ScenarioDialog::ApplyAll(EditorWorkspace& workspace) {
    MapDocument* const document = workspace.GetDocument();
    if (document == nullptr) return;
    // Collected before the edit begins, so the edit itself only puts the finished settings into
    // the map.
    const ScenarioSettings settings = CollectAll(workspace);
    workspace.RunEdit(kWorldViewSlot, kNoUndoKind, [&](MapDocument& map, CompoundUndoAction& undo) {
        undo.Add(ApplyScenarioSettings(map, settings));
    });
}

// Hidden pages are told too; the availability pages, for example, rebuild their rows.
void ScenarioDialog::NotifyObjectDataChanged(const ObjectChangeList& changes) {
    for (auto& page : pages_) {
        if (page != nullptr) page->OnObjectDataChanged(changes);
    }
}

// Gives null for an index out of range, such as -1 when no tab is selected, so callers test the
// result.
TabPage* ScenarioDialog::Page(const int index) const {
    return index >= 0 && index < kScenarioPageCount ? pages_[static_cast<std::size_t>(index)].get() : nullptr;
}

// The unchecked casts here and in the getters below rely on the constructor putting exactly that
// page type at that tab index.
PlayerSettingsPage* ScenarioDialog::GetPlayerPage() const {
    return static_cast<PlayerSettingsPage*>(Page(kPlayersTab));
}

AllyPriorityPage* ScenarioDialog::GetAllyPriorityPage() const {
    return static_cast<AllyPriorityPage*>(Page(kAllyPrioritiesTab));
}

ForcesPage* ScenarioDialog::GetForcesPage() const {
    return static_cast<ForcesPage*>(Page(kForcesTab));
}

// The abilities page also derives from UnitAvailabilityPage but is not returned here; it is
// reached through Page(kAbilitiesTab).
UnitAvailabilityPage* ScenarioDialog::GetUnitAvailabilityPage() const {
    return static_cast<UnitAvailabilityPage*>(Page(kUnitsTab));
}

UpgradeAvailabilityPage* ScenarioDialog::GetUpgradePage() const {
    return static_cast<UpgradeAvailabilityPage*>(Page(kUpgradesTab));
}

int ScenarioDialog::OnControlEvent(const tk::WidgetEvent& event) {
    if (building_) return 0;
    // Handled before the page lookup, so the newly selected page is the one that receives this
    // event.
    if (event.controlId == kScenarioTabControlId && event.kind == tk::kEventChanged) OnTabChanged();
    if (TabPage* const page = Page(CurrentTab())) {
        if (event.controlId == kScenarioPageButtonId && event.kind == tk::kEventClick)
            page->RestoreDefaults();
        page->OnControlEvent(event);
    }
    return DialogBase::OnControlEvent(event);
}

// --- the main window's settings dialogs ------------------------------------------------------------

namespace {

// Holds no state: the command passed to each call is all that identifies the dialog.
class Dialogs final : public SettingsDialogs {
  public:
    // Returns a new dialog that nothing here keeps a pointer to. Null means there is no new dialog
    // to show, either because the command needs a map and none is open, or because an open dialog
    // was brought forward.
    DialogBase* Open(const std::int32_t command, EditorWorkspace* const workspace) const override {
        if (command == kPreferencesCommand) return new PreferencesDialog();
        if (command == kNewMapCommand) return new NewMapDialog();
        if (command == kRandomGroupCommand && workspace != nullptr && workspace->GetDocument() != nullptr) {
            // One per map: the dialog a properties page opened comes to the front instead.
            if (RandomGroupDialog* const open = FindRandomGroupDialog(*workspace->GetDocument())) {
                open->Window().Show(true);
                open->Window().Activate();
                return nullptr;
            }
            auto* const dialog = new RandomGroupDialog(workspace->GetDocument());
            dialog->SetGroups(workspace->GetDocument()->Info().randomGroups);
            return dialog;
        }
        if ((command == kMapDescriptionCommand || command == kMapScreenCommand) && workspace != nullptr &&
            workspace->GetDocument() != nullptr) {
            auto* const dialog = new MapPropertiesDialog();
            dialog->LoadAll(*workspace->GetDocument());
            // Both commands open the same dialog and differ only in the page it starts on.
            dialog->SelectPage(command == kMapDescriptionCommand ? kMapDescriptionTab : kMapScreenTab);
            return dialog;
        }
        if (command == kTilesetCommand && workspace != nullptr && workspace->GetDocument() != nullptr) {
            auto* const dialog = new TilesetDialog();
            dialog->LoadFromWorkspace(*workspace);
            return dialog;
        }
        if (command == kMapSizeCommand)
            return workspace != nullptr && workspace->GetDocument() != nullptr
                       ? new MapSizeDialog(*workspace->GetDocument())
                       : nullptr;
        // Map commands that failed their document test above also arrive here: 112 without a map
        // gives -1 and so null.
        const int tab = ScenarioTabOfCommand(command);
        if (tab < 0 || workspace == nullptr || workspace->GetDocument() == nullptr) return nullptr;
        auto* const dialog = new ScenarioDialog();
        dialog->LoadAll(*workspace);
        dialog->SelectTab(tab);
        return dialog;
    }
    // Only the map properties and scenario branches add to undo; the others leave it as it came.
    void Apply(DialogBase& dialog, const std::int32_t command, EditorWorkspace* const workspace,
               CompoundUndoAction& undo) const override {
        if (command == kRandomGroupCommand && workspace != nullptr && workspace->GetDocument() != nullptr) {
            static_cast<RandomGroupDialog&>(dialog).Apply(*workspace->GetDocument());
            return;
        }
        if ((command == kMapDescriptionCommand || command == kMapScreenCommand) && workspace != nullptr &&
            workspace->GetDocument() != nullptr) {
            undo.Add(static_cast<MapPropertiesDialog&>(dialog).ApplyAll(*workspace->GetDocument()));
            return;
        }
        if (command == kTilesetCommand && workspace != nullptr) {
            // The dialog drops the map's undo steps itself when the tiles change.
            static_cast<TilesetDialog&>(dialog).Apply(*workspace);
            return;
        }
        if (command == kMapSizeCommand && workspace != nullptr && workspace->GetDocument() != nullptr) {
            // A resize is not undone step by step: the map's undo steps no longer fit it.
            if (static_cast<MapSizeDialog&>(dialog).Apply(*workspace->GetDocument()))
                workspace->GetUndoList(0)->Clear();
            return;
        }
        // Preferences and new map commands end here too, with nothing applied.
        if (ScenarioTabOfCommand(command) < 0 || workspace == nullptr) return;
        MapDocument* const document = workspace->GetDocument();
        if (document == nullptr) return;
        // The map counts as changed after OK; an unchanged apply leaves an empty undo step, dropped.
        const ScenarioSettings settings = static_cast<ScenarioDialog&>(dialog).CollectAll(*workspace);
        // The step goes into the caller's undo action; ScenarioDialog::ApplyAll would open an edit
        // of its own instead.
        undo.Add(ApplyScenarioSettings(*document, settings));
    }
    bool GetNewMapRecord(DialogBase& dialog, MapCreationRecord& out) const override {
        return NewMapDialogRecord(dialog, out);
    }
    void ObjectDataChanged(DialogBase& dialog, const std::int32_t command,
                           const ObjectChangeList& changes) const override {
        // The cast is valid only for commands 105 to 110, so other dialogs are passed over.
        if (ScenarioTabOfCommand(command) >= 0)
            static_cast<ScenarioDialog&>(dialog).NotifyObjectDataChanged(changes);
    }
};

}  // namespace

// The one shared instance is made on the first call and lasts until the program ends, so callers
// may keep the reference.
const SettingsDialogs& SettingsDialogMakers() {
    static const Dialogs dialogs;
    return dialogs;
}

}  // namespace tessera
