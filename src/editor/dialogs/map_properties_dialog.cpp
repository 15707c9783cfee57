/*
 * Joins the two pages under one tab control and passes events to the page in front. The
 * constructor builds everything and selects the description tab, then LoadAll fills the pages from
 * a document. OnOk does no more than validate; the values reach the map through ApplyAll, a
 * separate call that wraps the Apply of both pages in one undo action.
 */
#include "editor/dialogs/map_properties_dialog.h"

#include "editor/app/menu_builder.h"
#include "editor/dialogs/dialog_placement.h"
#include "editor/document/map_info_undo.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

constexpr int kWidth = 480;
constexpr int kHeight = 470;
constexpr int kMargin = 10;
constexpr const char* kTabKeys[kMapPropertiesPageCount] = {"MAP_PROPERTIES_TAB_DESCRIPTION",
                                                           "MAP_PROPERTIES_TAB_SCREEN"};
constexpr const char* kPageButtonKeys[kMapPropertiesPageCount] = {"MAP_PROPERTIES_RESTORE_DESCRIPTION",
                                                                  "MAP_PROPERTIES_RESTORE_SCREEN"};

}  // namespace

MapPropertiesDialog::MapPropertiesDialog() : DialogBase(Owner::kMainWindow) {
    tk::WidgetWindow& w = Window();
    w.SetTitle(ResolveMenuText("MAP_PROPERTIES_TITLE"));
    Resize(kWidth, kHeight, 0);
    CenterDialogOnOwner(w);
    CreateButtons(true);
    tabs_ = w.Create<tk::WidgetTabControl>(kMapPropertiesTabControlId, 0u);
    tabs_->SetPosition(kMargin, kMargin);
    tabs_->SetSize(kWidth - 2 * kMargin, 24);
    for (const char* const key : kTabKeys) tabs_->AddItem(ResolveMenuText(key));
    pageButton_ = w.Create<tk::WidgetButton>(kMapPropertiesPageButtonId, 0x10000u);
    pageButton_->SetPosition(kMargin, kHeight - 40);
    pageButton_->SetSize(200, 24);
    const int x = 2 * kMargin;
    const int y = kMargin + 34;
    // The base ids lie above the 12 and 13 of the tabs and the page button, and 200 apart to leave
    // room for each page's locals.
    description_ = std::make_unique<MapDescriptionPage>(w, x, y, 14);
    screen_ = std::make_unique<MapScreenPage>(w, x, y, 214);
    // Cleared once both pages exist: an earlier change event of the tabs would run
    // ShowCurrentPage, which uses both page pointers unchecked.
    constructing_ = false;
    SelectPage(kMapDescriptionTab);
}

MapPropertiesDialog::~MapPropertiesDialog() = default;

// Null for an index without a page, so callers that pass CurrentPage() test the result, while
// loops over the page count need not.
MapPropertiesPage* MapPropertiesDialog::Page(const int index) const {
    if (index == kMapDescriptionTab) return description_.get();
    if (index == kMapScreenTab) return screen_.get();
    return nullptr;
}

int MapPropertiesDialog::CurrentPage() const {
    return tabs_->GetValue();
}

void MapPropertiesDialog::SelectPage(const int index) {
    tabs_->SetValue(index);
    ShowCurrentPage();
}

void MapPropertiesDialog::ShowCurrentPage() {
    const int current = CurrentPage();
    for (int i = 0; i < kMapPropertiesPageCount; ++i) Page(i)->Show(i == current);
    pageButton_->SetText(current >= 0 && current < kMapPropertiesPageCount
                             ? ResolveMenuText(kPageButtonKeys[current])
                             : std::string());
}

void MapPropertiesDialog::LoadAll(MapDocument& document) {
    for (int i = 0; i < kMapPropertiesPageCount; ++i) Page(i)->Load(document);
    // The constructor showed the page while its edits were still empty; a second OnShow makes the
    // selection cover the loaded text.
    if (MapPropertiesPage* const page = Page(CurrentPage())) page->OnShow();
}

// Stops at the first page that refuses and brings it to the front, so the user sees which one it
// was.
bool MapPropertiesDialog::ValidateAll() {
    for (int i = 0; i < kMapPropertiesPageCount; ++i) {
        if (!Page(i)->Validate()) {
            SelectPage(i);
            return false;
        }
    }
    return true;
}

std::unique_ptr<UndoAction> MapPropertiesDialog::ApplyAll(MapDocument& document) {
    // The masks add up to 0x1805, the flag bits this dialog owns; undo and redo leave the other
    // bits as they find them.
    std::uint32_t flags = 0;
    for (const std::uint32_t mask : kMapDescriptionFlagMasks) flags |= mask;
    return EditMapInfoTexts(document, flags, [this](MapDocument& map) {
        for (int i = 0; i < kMapPropertiesPageCount; ++i) Page(i)->Apply(map);
    });
}

int MapPropertiesDialog::OnControlEvent(const tk::WidgetEvent& event) {
    if (constructing_) return 0;
    // The tab change is handled first, so the page looked up below is the one now in front.
    if (event.controlId == kMapPropertiesTabControlId && event.kind == tk::kEventChanged) ShowCurrentPage();
    if (MapPropertiesPage* const page = Page(CurrentPage())) {
        if (event.controlId == kMapPropertiesPageButtonId && event.kind == tk::kEventClick)
            page->RestoreDefaults();
        page->OnControlEvent(event);
    }
    return DialogBase::OnControlEvent(event);
}

int MapPropertiesDialog::OnOk() {
    return ValidateAll() ? 1 : 0;
}

}  // namespace tessera
