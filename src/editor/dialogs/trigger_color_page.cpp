/*
 * Lists the trigger element kinds and categories in a tree, each in its own text colour, and lets
 * the user pick new ones. The constructor collects and sorts the entries and gives each a tree
 * node; Load reads their colours from the editor preferences and Apply writes them back.
 * Activating a row opens a colour dialog that does not block, and its close callback stores the
 * choice in the entry. Until Apply runs, a chosen colour lives only in entries_.
 */
#include "editor/dialogs/trigger_color_page.h"

#include <algorithm>

#include "base/editor_support/editor_preferences.h"
#include "editor/app/layout_profile.h"
#include "editor/dialogs/colour_dialog.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/trigger_data_table.h"
#include "platform/support/text.h"

namespace tessera {

namespace tk = platform::toolkit;

namespace {

struct ElementName {
    const char* name;
    const char* textKey;
};
// The element kinds, under the names their colours are stored by; the last two count as categories.
constexpr ElementName kElementNames[] = {
    {"TriggerEvent", "PREFERENCES_TRIGGER_EVENT"},
    {"TriggerCondition", "PREFERENCES_TRIGGER_CONDITION"},
    {"TriggerAction", "PREFERENCES_TRIGGER_ACTION"},
    {"TriggerPreset", "PREFERENCES_TRIGGER_PRESET"},
    {"TriggerVariable", "PREFERENCES_TRIGGER_VARIABLE"},
    {"TriggerFunction", "PREFERENCES_TRIGGER_FUNCTION"},
    {"TriggerValue", "PREFERENCES_TRIGGER_VALUE"},
    {"TriggerComment", "PREFERENCES_TRIGGER_COMMENT"},
    {"TriggerDisabled", "PREFERENCES_TRIGGER_DISABLED"},
};
// Entries of kElementNames from this index on get the category prefix: 7 and 8, the comment and
// the disabled ones. A new element kind goes before them and raises this number.
constexpr std::size_t kElementKinds = 7;
// Stands until Load reads the stored colour; its colour part is zero, so RefreshItems shows it in
// the tree's own text colour.
constexpr std::uint32_t kDefaultEntryColour = 0xFF000000u;

}  // namespace

TriggerColorPage::TriggerColorPage(PreferencesDialog& dialog, const int originX, const int originY,
                                   const int baseId)
    : PreferencePage(dialog, originX, originY, baseId) {
    AddLabel(kPreferencesLayout, "TriggerColoursTitle", ScenarioText("PREFERENCES_TRIGGER_COLOURS").c_str(),
             kLabelSingleLine);
    tree_ = MakeControl<tk::WidgetTreeView>(0);
    Place(*tree_, kPreferencesLayout, "TriggerColours");
    for (std::size_t i = 0; i < std::size(kElementNames); ++i)
        AddEntry(kElementNames[i].name, i >= kElementKinds);
    if (const TriggerDataTable* const table = GetTriggerDataTable()) {
        for (int n = 0; n < table->GetCategoryCount(); ++n) AddEntry(table->GetCategory(n).name, true);
    }
    // Empty texts last, case ignored.
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.text.empty() != b.text.empty()) return b.text.empty();
        return platform::support::StrCompareNoCase(a.text.c_str(), b.text.c_str()) < 0;
    });
    // Nodes are made only after sorting, as each is added at the end of the tree. Sorting entries_
    // later would leave the tree in the old order.
    for (Entry& entry : entries_)
        entry.node = tree_->Insert(tk::kNoNode, tk::kInsertLast, entry.text, 0, 0xFFFF);
    RefreshItems();
}

// A colour dialog still open holds a callback into this page. The callback is cleared before
// EndDialog, so closing cannot call OnColorChosen on a page that is going away.
TriggerColorPage::~TriggerColorPage() {
    if (dialog_ != nullptr) {
        ColourDialog* const open = dialog_;
        dialog_ = nullptr;
        open->SetCloseCallback(nullptr);
        open->EndDialog();
    }
}

// Element names are tried before the table's categories, so a category of the same name would get
// the element's text. Returns false for an unknown name and leaves text untouched; AddEntry then
// skips the entry.
bool TriggerColorPage::ResolveName(const std::string& name, std::string& text) {
    for (const ElementName& element : kElementNames) {
        if (name == element.name) {
            text = ScenarioText(element.textKey);
            return true;
        }
    }
    const TriggerDataTable* const table = GetTriggerDataTable();
    const int category = table != nullptr ? table->FindCategory(name.c_str()) : -1;
    if (category < 0) return false;
    text = table->GetCategoryDisplayName(category);
    return true;
}

void TriggerColorPage::AddEntry(const std::string& name, const bool category) {
    std::string resolved;
    if (!ResolveName(name, resolved)) return;
    const std::string prefix =
        ScenarioText(category ? "PREFERENCES_CATEGORY_PREFIX" : "PREFERENCES_ELEMENT_PREFIX");
    // The raw name is kept beside the shown text because the preferences store colours under it.
    entries_.push_back({name, prefix + " " + resolved, tk::kNoNode, kDefaultEntryColour});
}

void TriggerColorPage::RefreshItems() {
    // Black text would not read on the tree's dark ground: the tree's own text colour stands for it.
    for (const Entry& entry : entries_)
        tree_->SetLabelColor(entry.node, (entry.colour & 0xFFFFFFu) == 0 ? 0u : entry.colour);
}

// Opens the colour dialog for the current row. One dialog at a time: while it is open, further
// activations do nothing, so edited_ keeps pointing at the entry being edited.
void TriggerColorPage::EditColor() {
    if (dialog_ != nullptr) return;
    const tk::TreeNode node = tree_->CurrentNode();
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [node](const Entry& entry) { return entry.node == node; });
    if (node == tk::kNoNode || found == entries_.end()) return;
    // An index and not a pointer, checked again when the dialog closes. It stays right because
    // entries_ is neither sorted nor resized after the constructor.
    edited_ = static_cast<int>(found - entries_.begin());
    dialog_ = new ColourDialog(Window());
    dialog_->SetCloseCallback([this](const int accepted) { return OnColorChosen(accepted); });
    dialog_->SetAuxCallback([tree = tree_] { tree->SetFocus(); });
    dialog_->SetColour(found->colour);
    dialog_->Window().Show(true);
}

// Runs as the dialog closes. The colour is taken only when accepted is not zero, but the dialog
// pointer and edited_ are reset either way; otherwise EditColor would refuse to open another.
int TriggerColorPage::OnColorChosen(const int accepted) {
    if (accepted != 0 && dialog_ != nullptr && edited_ >= 0 && edited_ < static_cast<int>(entries_.size())) {
        // Has to be read before dialog_ is reset below.
        entries_[static_cast<std::size_t>(edited_)].colour = dialog_->GetColour();
        RefreshItems();
    }
    edited_ = -1;
    dialog_ = nullptr;
    return 1;
}

void TriggerColorPage::OnControlEvent(const tk::WidgetEvent& event) {
    // The tree was made with id 0 on this page; events of other controls are ignored.
    if (FromControlId(event.controlId) != 0) return;
    if (event.kind == tk::kEventItemActivated || event.kind == tk::kEventNodeActivated) EditColor();
}

// Overwrites the colours held in the entries, so choices not yet applied are lost.
void TriggerColorPage::Load(const bool useDefaults) {
    for (Entry& entry : entries_) entry.colour = GetEditorColor(entry.name.c_str(), useDefaults);
    RefreshItems();
}

// Writes every entry, changed or not, under its raw name.
void TriggerColorPage::Apply() {
    for (const Entry& entry : entries_) SetEditorColor(entry.name.c_str(), entry.colour);
}

}  // namespace tessera
