#pragma once
// The properties dialog of placed units, buildings and items: a header above up to six tabs of
// pages, each page editing a group of the records' fields. It shows only the pages that suit the
// selected codes, grows when they need more room than its page area, shows a field empty when the
// selected objects disagree (and leaves such a field alone on OK), and gathers the edited records
// back for the unit layer, which applies them as one undo step.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "editor/app/dialog_base.h"
#include "editor/dialogs/property_page.h"
#include "editor/document/unit_properties.h"
#include "platform/toolkit/list_controls.h"

namespace tessera {

class MapDocument;

class EditorWorkspace;

enum PropertyPageType : int {
    kHeaderPage = 0,
    kItemTextPage = 1,
    kOwnerPage = 2,
    kFacingPage = 3,
    kHitPointsPage = 4,
    kManaPage = 5,
    kHeroLevelPage = 6,
    kRandomObjectPage = 7,
    kAcquisitionPage = 8,
    kGoldPage = 9,
    kWaygatePage = 10,
    kColorPage = 11,
    kAbilityPage = 12,
    kInventoryPage = 13,
    kItemDropPage = 14,
    kPropertyPageCount = 15,
};

inline constexpr int kPropertiesTabControlId = 12;
// The editor preference that remembers the tab group confirmed last.
inline constexpr int kPropertiesTabPreference = 43;

// The tab group of a page type; -1 above the tabs (the header) or for no page.
int PropertyPageGroup(int type);

struct ItemChoice {
    TypeCode item = 0;
    std::uint32_t weight = 0;
};
// What a chooser hands back when it closes with OK.
using ChoiceDone = std::function<void(const ItemChoice& choice)>;
// Opens a chooser of an item type, preset with the current one; done runs with the choice when it
// is confirmed (at once for a chooser without a window), never when cancelled. With a weight the
// chance of a drop entry is chosen with it. False when no chooser opened.
using ItemChooser = std::function<bool(bool withWeight, const ItemChoice& preset, ChoiceDone done)>;
// The same for an entry of a random placeholder's list of the kind (0 units, 1 buildings,
// 2 items), with its chance.
using RandomEntryChooser =
    std::function<bool(std::int32_t randomKind, const ItemChoice& preset, ChoiceDone done)>;
// Edits the map's random groups; done runs when they were changed and taken back by the map.
using RandomGroupEditor = std::function<void(MapDocument& document, std::function<void()> done)>;

class OpenChooser;

class ObjectPropertiesDialog final : public DialogBase, public UnitPropertiesDialog {
  public:
    // Owned by the main window; hidden until shown.
    explicit ObjectPropertiesDialog(EditorWorkspace& workspace);
    ~ObjectPropertiesDialog() override;

    // --- UnitPropertiesDialog ---
    void SetCloseCallback(UnitPropertiesDialog::CloseCallback callback) override {
        DialogBase::SetCloseCallback(std::move(callback));
    }
    void Load(const std::vector<PlacedObjectProperties>& records) override;
    void ShowAndActivate() override;
    void Collect(std::vector<PlacedObjectProperties>& out) override;
    void EndDialog() override { DialogBase::EndDialog(); }
    // Rebuilt on what was typed so far (nothing typed is lost), then every page hears of it.
    void Refresh(const ObjectChangeList& changes) override;

    // Shows the pages of the selected tab and hides every other.
    void ShowSelectedTab();
    // The selected tab's group goes into the editor preference.
    int RememberTab();
    // False when no tab has the group.
    bool SelectTabGroup(int group);
    void ShowAllValues();
    // The item drop tab with the set's entry (-1 the set itself) selected, opened in the chooser
    // when asked; false when the selection has no drop tab.
    bool ShowDropEntry(int set, int entry, bool edit);
    // The tab groups in tab order.
    std::vector<int> TabGroups() const;

    PropertyPage* Page(int type) const;
    EditorWorkspace& Workspace() const { return workspace_; }
    const std::vector<PlacedObjectProperties>& Records() const { return records_; }
    const std::vector<TypeCode>& Codes() const { return codes_; }
    platform::toolkit::WidgetTabControl* TabControl() const { return tabs_; }
    // The item chooser of the inventory and drop pages (the object type dialog of items unless
    // another is set); none keeps their choices closed.
    void SetItemChooser(ItemChooser chooser) { chooser_ = std::move(chooser); }
    const ItemChooser& Chooser() const { return chooser_; }
    void SetRandomEntryChooser(RandomEntryChooser chooser) { randomChooser_ = std::move(chooser); }
    const RandomEntryChooser& RandomChooser() const { return randomChooser_; }
    // The random object page's group editor (the map's random group dialog unless another is set).
    void SetRandomGroupEditor(RandomGroupEditor editor) { groupEditor_ = std::move(editor); }
    const RandomGroupEditor& GroupEditor() const { return groupEditor_; }
    // Whether the dialog's own chooser window is open; the pages open no second one.
    bool ChooserOpen() const;
    OpenChooser& Choosers() const { return *choosers_; }
    // A control event, as the window reports it.
    int SendControlEvent(const platform::toolkit::WidgetEvent& event) { return OnControlEvent(event); }

  protected:
    int OnControlEvent(const platform::toolkit::WidgetEvent& event) override;
    int OnOk() override { return RememberTab(); }

  private:
    struct PageGroup {
        int group = 0;
        std::vector<PropertyPage*> pages;
    };

    std::unique_ptr<PropertyPage> CreatePage(int type);
    void LinkLevelPage();

    EditorWorkspace& workspace_;
    platform::toolkit::WidgetTabControl* tabs_ = nullptr;
    std::vector<PlacedObjectProperties> records_;
    std::vector<TypeCode> codes_;
    std::array<std::unique_ptr<PropertyPage>, kPropertyPageCount> pages_;
    std::vector<PageGroup> groups_;
    ItemChooser chooser_;
    RandomEntryChooser randomChooser_;
    RandomGroupEditor groupEditor_;
    std::unique_ptr<OpenChooser> choosers_;
    // Completions handed to the map's random group dialog hold it: they do not run once the
    // dialog is gone.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// The dialog the editor's unit layers open (unit_properties.h) while the editor installs it.
const UnitPropertiesDialogs& ObjectPropertiesDialogs();

}  // namespace tessera
