/*
 * Edits the fields of the selected objects through a fixed set of page objects, whose controls are
 * made and removed as the selection changes. Load copies the records, stacks the pages that apply
 * in the header or in their tab group, and fills them. Collect goes the other way: it starts from
 * those copies and lets the pages write their fields over them. Refresh chains the two, so edits
 * outlast a rebuild. groups_ and the tabs run in step: tab i shows groups_[i], whose group number
 * can differ from i because empty groups get no tab.
 */
#include "editor/dialogs/object_properties_dialog.h"

#include <algorithm>
#include <string>

#include "base/editor_support/editor_preferences.h"
#include "editor/app/layout_profile.h"
#include "editor/dialogs/ability_page.h"
#include "editor/dialogs/inventory_page.h"
#include "editor/dialogs/item_chooser.h"
#include "editor/dialogs/item_drop_page.h"
#include "editor/dialogs/random_object_page.h"
#include "editor/dialogs/value_pages.h"
#include "editor/dialogs/value_pages_choices.h"
#include "editor/document/editor_workspace.h"

namespace tessera {

namespace tk = platform::toolkit;

namespace {

constexpr int kGroupCount = 6;
// The area above the tabs starts this far down, and its pages this far in.
constexpr int kHeaderTop = 10;
constexpr int kHeaderLeft = 10;
// Indexed by PropertyPageType, so the order must follow the enum: entry 7, kRandomObjectPage, has
// group 2, and entries 2 to 6 share group 1. Groups from 0 up must stay below kGroupCount, as Load
// uses them as array indexes.
constexpr int kPageGroups[kPropertyPageCount] = {-1, 0, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 3, 4, 5};

}  // namespace

int PropertyPageGroup(const int type) {
    return type >= 0 && type < kPropertyPageCount ? kPageGroups[type] : -1;
}

ObjectPropertiesDialog::ObjectPropertiesDialog(EditorWorkspace& workspace)
    : DialogBase(Owner::kMainWindow), workspace_(workspace) {
    SizeWindowFromLayout(Window(), kPropertiesLayout, nullptr);
    Window().SetTitle(PropertiesText("PROPERTIES_TITLE"));
    CreateButtons(true);
    tabs_ = Window().Create<tk::WidgetTabControl>(kPropertiesTabControlId, 0u);
    PlaceControlFromLayout(*tabs_, kPropertiesLayout, "Tabs");
    // The pages stay for the dialog's whole life, but they get their controls in Load, once the
    // selected codes are known.
    for (int type = 0; type < kPropertyPageCount; ++type)
        pages_[static_cast<std::size_t>(type)] = CreatePage(type);
    // Needs the pages made above, since it looks them up by type.
    LinkLevelPage();
    choosers_ = std::make_unique<OpenChooser>();
    chooser_ = [this](const bool withWeight, const ItemChoice& preset, ChoiceDone done) {
        return choosers_->OpenItems(Window(), withWeight, preset, std::move(done));
    };
    randomChooser_ = [this](const std::int32_t randomKind, const ItemChoice& preset, ChoiceDone done) {
        return choosers_->OpenRandomEntry(Window(), randomKind, preset, std::move(done));
    };
    // life_ goes along with the completion, which may come due after this dialog is gone; the
    // destructor resets it.
    groupEditor_ = [this](MapDocument& document, std::function<void()> done) {
        EditRandomGroups(document, std::move(done), life_);
    };
}

ObjectPropertiesDialog::~ObjectPropertiesDialog() {
    // The chooser goes with the dialog that opened it; no completion reaches the pages now.
    choosers_->Close();
    life_.reset();
    // Moving the focus makes a field that is being typed into commit, so it has to happen while
    // the pages still exist.
    Window().SetFocus();
    // groups_ holds plain pointers to the pages, so it is emptied before they are destroyed.
    groups_.clear();
    for (auto& page : pages_) {
        if (page != nullptr) page->RemoveControls();
        page.reset();
    }
}

std::unique_ptr<PropertyPage> ObjectPropertiesDialog::CreatePage(const int type) {
    // Each page has a block of ten control ids, starting right after the tab control's 12: the
    // header has 13 to 22, the item drop page 153 to 162. A page using more than ten would run
    // into the next block.
    const int idBase = type * 10 + 13;
    switch (type) {
        case kHeaderPage:
            return std::make_unique<HeaderPage>(*this, idBase);
        case kItemTextPage:
            return std::make_unique<ItemTextPage>(*this, idBase);
        case kOwnerPage:
            return std::make_unique<OwnerPage>(*this, idBase);
        case kFacingPage:
            return std::make_unique<FacingPage>(*this, idBase);
        case kHitPointsPage:
            return std::make_unique<HitPointsPage>(*this, idBase);
        case kManaPage:
            return std::make_unique<ManaPage>(*this, idBase);
        case kHeroLevelPage:
            return std::make_unique<HeroLevelPage>(*this, idBase);
        case kRandomObjectPage:
            return std::make_unique<RandomObjectPage>(*this, idBase);
        case kAcquisitionPage:
            return std::make_unique<AcquisitionPage>(*this, idBase);
        case kGoldPage:
            return std::make_unique<GoldPage>(*this, idBase);
        case kWaygatePage:
            return std::make_unique<WaygatePage>(*this, idBase);
        case kColorPage:
            return std::make_unique<ColorPage>(*this, idBase);
        case kAbilityPage:
            return std::make_unique<AbilityPage>(*this, idBase);
        case kInventoryPage:
            return std::make_unique<InventoryPage>(*this, idBase);
        case kItemDropPage:
            return std::make_unique<ItemDropPage>(*this, idBase);
        default:
            return nullptr;
    }
}

void ObjectPropertiesDialog::LinkLevelPage() {
    // The static casts here rely on CreatePage making exactly this class for each type; change the
    // two together.
    auto* const level = static_cast<HeroLevelPage*>(Page(kHeroLevelPage));
    if (level == nullptr) return;
    level->Link(static_cast<HeaderPage*>(Page(kHeaderPage)),
                static_cast<HitPointsPage*>(Page(kHitPointsPage)), static_cast<ManaPage*>(Page(kManaPage)),
                static_cast<AbilityPage*>(Page(kAbilityPage)));
}

PropertyPage* ObjectPropertiesDialog::Page(const int type) const {
    return type >= 0 && type < kPropertyPageCount ? pages_[static_cast<std::size_t>(type)].get() : nullptr;
}

void ObjectPropertiesDialog::Load(const std::vector<PlacedObjectProperties>& records) {
    records_ = records;
    codes_.clear();
    for (const PlacedObjectProperties& record : records_) {
        // Each code is kept once, in the order of its first appearance: codes A, B, A give A, B.
        if (std::find(codes_.begin(), codes_.end(), record.placement.code) == codes_.end())
            codes_.push_back(record.placement.code);
    }
    const int x0 = GetLayoutX(kPropertiesLayout, "PageArea");
    const int y0 = GetLayoutY(kPropertiesLayout, "PageArea");
    const int x1 = x0 + GetLayoutWidth(kPropertiesLayout, "PageArea");
    const int y1 = y0 + GetLayoutHeight(kPropertiesLayout, "PageArea");
    // One running y position for each tab group. They all start at the top of the page area,
    // because only one group is shown at a time.
    int tops[kGroupCount];
    std::fill(std::begin(tops), std::end(tops), y0);
    int headerTop = kHeaderTop;
    groups_.clear();
    // Controls from the selection before are removed from every page, as a page that no longer
    // applies is skipped below and would keep them.
    for (auto& page : pages_) {
        if (page != nullptr) {
            page->RemoveControls();
            page->SetShown(false);
        }
    }
    std::vector<PageGroup> made(kGroupCount);
    for (int type = 0; type < kPropertyPageCount; ++type) {
        PropertyPage* const page = Page(type);
        if (page == nullptr) continue;
        const bool applies =
            std::any_of(records_.begin(), records_.end(),
                        [&](const PlacedObjectProperties& r) { return page->AppliesTo(r.placement.code); });
        // One matching object is enough to bring a page in. Without records no page applies, which
        // leaves the dialog without tabs.
        if (!applies) continue;
        const int group = PropertyPageGroup(type);
        PageLayout layout{
            group < 0 ? kHeaderLeft : x0, group < 0 ? headerTop : tops[group], y0, x0, y1, x1, codes_};
        // The page reports the height it took, and the next page of the same group starts below
        // it: after a page of 30 at y0 comes one at y0 + 30.
        const int height = page->CreateAndShow(layout);
        if (group < 0) {
            headerTop += height;
            // Header pages are in no tab group, so ShowSelectedTab never reaches them and they are
            // shown here.
            page->SetShown(true);
        } else {
            tops[group] += height;
            made[static_cast<std::size_t>(group)].group = group;
            made[static_cast<std::size_t>(group)].pages.push_back(page);
        }
        // The page shows a value only when every selected object agrees on it.
        const bool same = std::all_of(
            records_.begin() + (records_.empty() ? 0 : 1), records_.end(),
            [&](const PlacedObjectProperties& r) { return page->SameValues(records_.front(), r); });
        // With a single record there is nothing to compare and all_of gives true, so its values
        // are loaded.
        if (!same) {
            page->MarkMixed();
        } else if (!records_.empty()) {
            page->LoadRecord(records_.front());
        }
    }
    tabs_->Clear();
    int bottom = headerTop;
    for (int group = 0; group < kGroupCount; ++group) {
        if (made[static_cast<std::size_t>(group)].pages.empty()) continue;
        // Must go together with AddItem, so that tab positions and groups_ indexes match. With
        // only groups 1 and 4 filled, tab 0 is group 1 and tab 1 is group 4.
        groups_.push_back(std::move(made[static_cast<std::size_t>(group)]));
        tabs_->AddItem(PropertiesText(("PROPERTIES_TAB_" + std::to_string(group)).c_str()), group);
        bottom = std::max(bottom, tops[group]);
    }
    // Pages that need more room than the page area make the tabs and the window that much taller.
    if (bottom > y1) {
        const int missing = bottom - y1;
        tabs_->SetSize(tabs_->Bounds().width, tabs_->Bounds().height + missing);
        Resize(Window().ClientWidth(), Window().ClientHeight() + missing, 1);
    }
    // The preference holds a group number, not a tab position. When this selection has no tab of
    // that group, the first tab is taken.
    if (!SelectTabGroup(GetEditorPrefInt(kPropertiesTabPreference, false)) && !groups_.empty()) {
        tabs_->SetValue(0);
        ShowSelectedTab();
    }
}

void ObjectPropertiesDialog::Refresh(const ObjectChangeList& changes) {
    std::vector<PlacedObjectProperties> edited;
    // Collect must run before Load, which removes the controls that hold the edits.
    Collect(edited);
    const std::int32_t tab = tabs_->GetValue();
    const int group = tab >= 0 && static_cast<std::size_t>(tab) < groups_.size()
                          ? groups_[static_cast<std::size_t>(tab)].group
                          : -1;
    Load(edited);
    // Load has just selected the remembered tab, so the one the user was on is put back. It is
    // found by group, as its position may have moved; -1 matches no tab and leaves Load's choice.
    SelectTabGroup(group);
    for (auto& page : pages_) {
        if (page != nullptr) page->OnDataChanged(changes);
    }
    choosers_->RefreshTypes();
}

bool ObjectPropertiesDialog::ChooserOpen() const {
    return choosers_->IsOpen();
}

// Shows the selected tab's pages before it hides the others. A negative selection matches no
// group, so all tab pages are hidden.
void ObjectPropertiesDialog::ShowSelectedTab() {
    const std::int32_t selected = tabs_->GetValue();
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        if (static_cast<std::int32_t>(i) != selected) continue;
        for (PropertyPage* const page : groups_[i].pages) page->SetShown(true);
    }
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        if (static_cast<std::int32_t>(i) == selected) continue;
        for (PropertyPage* const page : groups_[i].pages) page->SetShown(false);
    }
}

bool ObjectPropertiesDialog::SelectTabGroup(const int group) {
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        if (groups_[i].group != group) continue;
        // Reached only when the group has a tab, so a failed call leaves the selection as it was.
        tabs_->SetValue(static_cast<std::int32_t>(i));
        ShowSelectedTab();
        return true;
    }
    return false;
}

std::vector<int> ObjectPropertiesDialog::TabGroups() const {
    std::vector<int> groups;
    for (const PageGroup& group : groups_) groups.push_back(group.group);
    return groups;
}

// Stores the group number, which still fits when another selection puts that tab elsewhere.
// Without a selected tab the preference stays as it is. OnOk passes the result on, and it is 1 in
// either case.
int ObjectPropertiesDialog::RememberTab() {
    const std::int32_t selected = tabs_->GetValue();
    if (selected >= 0 && static_cast<std::size_t>(selected) < groups_.size())
        SetEditorPrefInt(kPropertiesTabPreference, groups_[static_cast<std::size_t>(selected)].group);
    return 1;
}

bool ObjectPropertiesDialog::ShowDropEntry(const int set, const int entry, const bool edit) {
    auto* const drops = static_cast<ItemDropPage*>(Page(kItemDropPage));
    // HasControls tells whether the last Load brought the page in. It is checked before
    // SelectTabGroup, so the tab does not change when there is no drop page to show.
    if (drops == nullptr || !drops->HasControls() || !SelectTabGroup(PropertyPageGroup(kItemDropPage)))
        return false;
    drops->SelectEntry(set, entry, edit);
    return true;
}

void ObjectPropertiesDialog::ShowAllValues() {
    for (auto& page : pages_) {
        if (page != nullptr && page->HasControls()) page->ShowValues();
    }
}

void ObjectPropertiesDialog::Collect(std::vector<PlacedObjectProperties>& out) {
    // A field being typed into commits as the focus leaves it.
    Window().SetFocus();
    // The copies keep each object's own values wherever no page writes, and records_ itself is not
    // changed.
    out = records_;
    for (auto& page : pages_) {
        // A page without a value, such as one whose objects disagree, is passed over so that it
        // does not overwrite their differing fields.
        if (page == nullptr || !page->HasControls() || !page->HasValue()) continue;
        for (PlacedObjectProperties& record : out) {
            // Checked again for each record, because a page is shown when it suits just one of
            // them.
            if (page->AppliesTo(record.placement.code)) page->Store(record);
        }
    }
}

void ObjectPropertiesDialog::ShowAndActivate() {
    Window().Show(true);
    Window().Activate();
}

int ObjectPropertiesDialog::OnControlEvent(const tk::WidgetEvent& event) {
    if (event.controlId == kPropertiesTabControlId && event.kind == tk::kEventChanged) ShowSelectedTab();
    // Pages on hidden tabs get the event too, as do pages it does not concern; the base class
    // comes last and its result is returned.
    for (auto& page : pages_) {
        if (page != nullptr && page->HasControls()) page->OnControlEvent(event);
    }
    return DialogBase::OnControlEvent(event);
}

// --- the unit layers' dialog ---------------------------------------------------------------------

namespace {

class PropertiesDialogs final : public UnitPropertiesDialogs {
  public:
    UnitPropertiesDialog* Open(EditorWorkspace& workspace) const override {
        // Each call makes a new dialog. The main window owns it, so the caller must not delete the
        // pointer.
        return new ObjectPropertiesDialog(workspace);
    }
};

}  // namespace

const UnitPropertiesDialogs& ObjectPropertiesDialogs() {
    // Made at the first call and kept until the program ends, so the reference can be held; the
    // object has no state of its own.
    static const PropertiesDialogs dialogs;
    return dialogs;
}

}  // namespace tessera
