/*
 * Builds a tabbed dialog whose three pages load preferences into controls and write them back on
 * OK. The constructor creates the tabs, the page button and the pages, then selects the remembered
 * tab and calls LoadAll. From then on OnControlEvent switches pages, reloads defaults and hands
 * events to the current page. Load and Apply mirror each other, so a change in how one encodes a
 * value, such as the grid colours' offset of one, has to be made in the other too.
 */
#include "editor/dialogs/preferences_dialog.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/editor_support/editor_preferences.h"
#include "base/game_text.h"
#include "editor/app/layout_profile.h"
#include "editor/dialogs/dialog_placement.h"
#include "editor/dialogs/trigger_color_page.h"

namespace tessera {

namespace tk = platform::toolkit;

namespace {

// These numbers select the stored preferences, so changing one makes the dialog read and write a
// different setting.
constexpr int kPrefUndoLevels = 0;
constexpr int kPrefInvertDrag = 1;
constexpr int kPrefAutosave = 5;
constexpr int kPrefShowDoodads = 6;
constexpr int kPrefShowUnits = 7;
constexpr int kPrefKeepLayer = 11;
constexpr int kPrefNewMap = 12;
constexpr int kPrefTooltips = 18;
// In the order of the first three lists in ColorOptionsPage::colours_, because Load and Apply use
// one index for both.
constexpr int kPrefGridColours[] = {2, 3, 4};
constexpr int kPrefDisplayMode = 8;
constexpr int kPrefTimeOfDay = 9;
constexpr int kPrefFieldOfView = 23;
constexpr int kPrefBackdrop = 24;
// The undo levels' field shows 256 for the stored 0 (which means 256).
constexpr float kMostUndoLevels = 256.0f;
constexpr int kStoredMostUndoLevels = 0;
// Three digits limit the interval to 999 minutes.
constexpr std::size_t kAutosaveDigits = 3;
constexpr int kDigitsOnly = 2;
constexpr int kTimeOfDayEntries = 4;
constexpr int kFieldOfViewEntries = 3;
constexpr const char* kBackdropSection = "EditorBackdrops";
constexpr const char* kBackdropNameSection = "EditorBackdropNames";
// Indexed by page number, like kPageButtonKeys, so both have to keep the order in which the
// constructor fills pages_.
constexpr const char* kTabKeys[kPreferencePageCount] = {"PREFERENCES_TAB_OPTIONS", "PREFERENCES_TAB_COLORS",
                                                        "PREFERENCES_TAB_TRIGGER_COLORS"};
constexpr const char* kPageButtonKeys[kPreferencePageCount] = {
    "PREFERENCES_DEFAULTS_OPTIONS", "PREFERENCES_DEFAULTS_COLORS", "PREFERENCES_DEFAULTS_TRIGGER_COLORS"};
constexpr int kLabelFlags = kLabelAppendSuffix | kLabelSingleLine;

void SetBox(tk::WidgetCheckBox& box, const bool checked) {
    box.SetValue(checked ? tk::kChecked : tk::kUnchecked);
}

bool Checked(const tk::WidgetCheckBox& box) {
    return box.GetValue() == tk::kChecked;
}

// A list's entry of a stored number, clamped into the list.
void SelectClamped(tk::WidgetComboBox& list, const int entry) {
    // The inner max keeps the bounds in order for an empty list, whose last entry would be -1;
    // std::clamp is undefined when the upper bound lies below the lower.
    list.SetValue(std::clamp(entry, 0, std::max(0, list.Count() - 1)));
}

}  // namespace

// The text key carries the plain number, so index 6 looks up EDITOR_COLOUR_6.
std::string ColourNameText(const int index) {
    return ScenarioText(("EDITOR_COLOUR_" + std::to_string(index)).c_str());
}

// --- page base -------------------------------------------------------------------------------------

PreferencePage::PreferencePage(PreferencesDialog& dialog, const int originX, const int originY,
                               const int baseId)
    : DialogPage(dialog.Window(), originX, originY, baseId) {}

// local is the page's own number for the control, key names the layout entry that places it, and
// textKey the string it shows.
tk::WidgetCheckBox* PreferencePage::MakeBox(const int local, const char* const key,
                                            const char* const textKey) {
    tk::WidgetCheckBox* const box = MakeControl<tk::WidgetCheckBox>(local);
    Place(*box, kPreferencesLayout, key);
    box->SetText(ScenarioText(textKey));
    return box;
}

tk::WidgetComboBox* PreferencePage::MakeList(const int local, const char* const key) {
    tk::WidgetComboBox* const list = MakeControl<tk::WidgetComboBox>(local);
    Place(*list, kPreferencesLayout, key);
    return list;
}

// --- options ---------------------------------------------------------------------------------------

OptionsPage::OptionsPage(PreferencesDialog& dialog, const int originX, const int originY, const int baseId)
    : PreferencePage(dialog, originX, originY, baseId) {
    AddLabel(kPreferencesLayout, "UndoLevelsTitle", ScenarioText("PREFERENCES_UNDO_LEVELS").c_str(),
             kLabelFlags);
    // The field is built directly and not through MakeControl and Place, so the page's origin is
    // added to the layout position by hand.
    undoLevels_ =
        std::make_unique<ValueField>(Window(), originX + GetLayoutX(kPreferencesLayout, "UndoLevels"),
                                     originY + GetLayoutY(kPreferencesLayout, "UndoLevels"),
                                     GetLayoutWidth(kPreferencesLayout, "UndoLevels"),
                                     ToControlId(kUndoLevelsEdit), ToControlId(kUndoLevelsSpin), 0);
    // A minimum of 1 keeps 0 out of the field, since a stored 0 would mean 256.
    undoLevels_->SetMinimum(1.0f);
    undoLevels_->SetMaximum(kMostUndoLevels);
    // The field creates its own edit and spin, so both are added to the page's controls here.
    AddControl(undoLevels_->Edit());
    AddControl(&undoLevels_->Spin());
    invertDrag_ = MakeBox(kInvertDragBox, "InvertDrag", "PREFERENCES_INVERT_DRAG");
    showDoodads_ = MakeBox(kShowDoodadsBox, "ShowDoodads", "PREFERENCES_SHOW_DOODADS");
    showUnits_ = MakeBox(kShowUnitsBox, "ShowUnits", "PREFERENCES_SHOW_UNITS");
    keepLayer_ = MakeBox(kKeepLayerBox, "KeepLayer", "PREFERENCES_KEEP_LAYER");
    tooltips_ = MakeBox(kTooltipsBox, "Tooltips", "PREFERENCES_TOOLTIPS");
    autosave_ = MakeBox(kAutosaveBox, "Autosave", "PREFERENCES_AUTOSAVE");
    autosaveMinutes_ = MakeControl<tk::WidgetEdit>(kAutosaveEdit);
    Place(*autosaveMinutes_, kPreferencesLayout, "AutosaveMinutes");
    autosaveMinutes_->EnableCharFilter(true);
    autosaveMinutes_->SetCharFilter(kDigitsOnly);
    autosaveMinutes_->SetTextLimit(kAutosaveDigits);
    newMap_ = MakeBox(kNewMapBox, "NewMap", "PREFERENCES_NEW_MAP");
    autosaveBefore_ =
        AddLabel(kPreferencesLayout, "AutosaveBefore", ScenarioText("PREFERENCES_AUTOSAVE_EVERY").c_str(), 2);
    autosaveAfter_ = AddLabel(kPreferencesLayout, "AutosaveAfter",
                              ScenarioText("PREFERENCES_AUTOSAVE_MINUTES").c_str(), 2);
}

// A number that is not listed, such as that of an edit field, ends at the new map box, so callers
// should pass check box numbers only.
tk::WidgetCheckBox& OptionsPage::Box(const int local) const {
    switch (local) {
        case kInvertDragBox:
            return *invertDrag_;
        case kShowDoodadsBox:
            return *showDoodads_;
        case kShowUnitsBox:
            return *showUnits_;
        case kKeepLayerBox:
            return *keepLayer_;
        case kTooltipsBox:
            return *tooltips_;
        case kAutosaveBox:
            return *autosave_;
        default:
            return *newMap_;
    }
}

// Reads the autosave and doodads boxes as they stand, so it has to run after they change: on a
// click through OnControlEvent, and at the end of Load once the boxes are set.
void OptionsPage::UpdateEnables() {
    const bool autosave = Checked(*autosave_);
    autosaveMinutes_->SetEnabled(autosave);
    autosaveBefore_->SetEnabled(autosave);
    autosaveAfter_->SetEnabled(autosave);
    // Only the enabled state follows the doodads box. The units box keeps its tick, and Apply
    // stores it even while it is disabled.
    showUnits_->SetEnabled(Checked(*showDoodads_));
}

void OptionsPage::OnControlEvent(const tk::WidgetEvent& event) {
    const int c = FromControlId(event.controlId);
    if (c == kShowDoodadsBox || c == kAutosaveBox) UpdateEnables();
}

void OptionsPage::Load(const bool useDefaults) {
    const int undo = GetEditorPrefInt(kPrefUndoLevels, useDefaults);
    undoLevels_->SetValue(undo == kStoredMostUndoLevels ? kMostUndoLevels : static_cast<float>(undo));
    SetBox(*invertDrag_, GetEditorPrefBool(kPrefInvertDrag, useDefaults) != 0);
    // One number holds both settings: 10 ticks the box and shows 10, while 0 leaves the box clear
    // and shows 0.
    const int minutes = GetEditorPrefInt(kPrefAutosave, useDefaults);
    SetBox(*autosave_, minutes > 0);
    autosaveMinutes_->SetText(std::to_string(minutes));
    SetBox(*showDoodads_, GetEditorPrefBool(kPrefShowDoodads, useDefaults) != 0);
    SetBox(*showUnits_, GetEditorPrefBool(kPrefShowUnits, useDefaults) != 0);
    SetBox(*keepLayer_, GetEditorPrefBool(kPrefKeepLayer, useDefaults) != 0);
    SetBox(*newMap_, GetEditorPrefBool(kPrefNewMap, useDefaults) != 0);
    SetBox(*tooltips_, GetEditorPrefBool(kPrefTooltips, useDefaults) != 0);
    UpdateEnables();
}

void OptionsPage::Apply() {
    // The reverse of Load: 256 in the field is written as 0, and 40 as 40.
    const int undo = undoLevels_->GetIntValue();
    SetEditorPrefInt(kPrefUndoLevels,
                     undo >= static_cast<int>(kMostUndoLevels) ? kStoredMostUndoLevels : undo);
    SetEditorPrefBool(kPrefInvertDrag, Checked(*invertDrag_) ? 1 : 0);
    // A clear box stores 0 whatever the field holds, so the typed minutes are not kept. A ticked
    // box with an empty field also gives 0, because std::atoi finds no digits, and loads as a
    // clear box next time.
    SetEditorPrefInt(kPrefAutosave, Checked(*autosave_) ? std::atoi(autosaveMinutes_->Text().c_str()) : 0);
    SetEditorPrefBool(kPrefShowDoodads, Checked(*showDoodads_) ? 1 : 0);
    SetEditorPrefBool(kPrefShowUnits, Checked(*showUnits_) ? 1 : 0);
    SetEditorPrefBool(kPrefKeepLayer, Checked(*keepLayer_) ? 1 : 0);
    SetEditorPrefBool(kPrefNewMap, Checked(*newMap_) ? 1 : 0);
    SetEditorPrefBool(kPrefTooltips, Checked(*tooltips_) ? 1 : 0);
}

// --- colours and display ---------------------------------------------------------------------------

ColorOptionsPage::ColorOptionsPage(PreferencesDialog& dialog, const int originX, const int originY,
                                   const int baseId)
    : PreferencePage(dialog, originX, originY, baseId) {
    timeOfDayBox_ = MakeBox(kTimeOfDayBox, "TimeOfDayBox", "PREFERENCES_TIME_OF_DAY");
    timeOfDay_ = MakeList(kTimeOfDay, "TimeOfDay");
    // These texts are numbered from 1, so entry 0 shows PREFERENCES_TIME_OF_DAY_1; the field of
    // view texts below are numbered from 0.
    for (int i = 0; i < kTimeOfDayEntries; ++i)
        timeOfDay_->AddItem(ScenarioText(("PREFERENCES_TIME_OF_DAY_" + std::to_string(i + 1)).c_str()));
    AddLabel(kPreferencesLayout, "BackdropTitle", ScenarioText("PREFERENCES_BACKDROP").c_str(), kLabelFlags);
    backdrop_ = MakeList(kBackdrop, "Backdrop");
    // Each key of the section adds one entry, in the order ForEachKey visits them, and the
    // preference stores only the entry's position. Reordering the section therefore changes which
    // backdrop a stored number selects. The lambda captures nothing and gets the list through the
    // user pointer.
    StringTable::ForEachKey(
        kBackdropSection,
        [](const char* key, const char*, void* user) {
            char name[kGameTextSize] = {};
            // A backdrop without a name text is listed under its key, cut by snprintf if it does
            // not fit the buffer.
            if (StringTable::GetText(kBackdropNameSection, key, name, sizeof name) == 0)
                std::snprintf(name, sizeof name, "%s", key);
            static_cast<tk::WidgetComboBox*>(user)->AddItem(name);
        },
        backdrop_);
    AddLabel(kPreferencesLayout, "FieldOfViewTitle", ScenarioText("PREFERENCES_FIELD_OF_VIEW").c_str(),
             kLabelFlags);
    fieldOfView_ = MakeList(kFieldOfView, "FieldOfView");
    for (int i = 0; i < kFieldOfViewEntries; ++i)
        fieldOfView_->AddItem(ScenarioText(("PREFERENCES_FIELD_OF_VIEW_" + std::to_string(i)).c_str()));
    // The order follows the locals 0 to 3, because the loop uses i both as the control's number
    // and as the index into colours_. The label's layout key is the list's key with Title added,
    // so OutlineColour gives OutlineColourTitle.
    constexpr const char* kColourKeys[] = {"OutlineColour", "CellColour", "QuarterColour", "DisplayMode"};
    constexpr const char* kColourTitleKeys[] = {"PREFERENCES_GRID_OUTLINE", "PREFERENCES_GRID_CELLS",
                                                "PREFERENCES_GRID_QUARTERS", "PREFERENCES_DISPLAY_MODE"};
    for (int i = 0; i < 4; ++i) {
        const std::string title = std::string(kColourKeys[i]) + "Title";
        AddLabel(kPreferencesLayout, title.c_str(), ScenarioText(kColourTitleKeys[i]).c_str(), kLabelFlags);
        colours_[static_cast<std::size_t>(i)] = MakeList(i, kColourKeys[i]);
    }
    // The custom colour (name 0) is a choice of the display mode only.
    colours_[kDisplayMode]->AddItem(ColourNameText(0));
    // Names 1 to 22 go into all four lists. Name n is therefore entry n of the display mode list
    // but entry n - 1 of the grid lists, which have no name 0.
    for (int n = 1; n < kColourNameCount; ++n) {
        for (tk::WidgetComboBox* const list : colours_) list->AddItem(ColourNameText(n));
    }
}

tk::WidgetComboBox& ColorOptionsPage::List(const int local) const {
    switch (local) {
        case kTimeOfDay:
            return *timeOfDay_;
        case kFieldOfView:
            return *fieldOfView_;
        case kBackdrop:
            return *backdrop_;
        default:
            // The clamp keeps the index inside colours_. A number that belongs to no list, such as
            // kTimeOfDayBox (4), ends at the display mode list.
            return *colours_[static_cast<std::size_t>(std::clamp(local, 0, 3))];
    }
}

void ColorOptionsPage::UpdateEnables() {
    timeOfDay_->SetEnabled(Checked(*timeOfDayBox_));
}

void ColorOptionsPage::OnControlEvent(const tk::WidgetEvent& event) {
    if (FromControlId(event.controlId) == kTimeOfDayBox) UpdateEnables();
}

void ColorOptionsPage::Load(const bool useDefaults) {
    // The grid preferences hold the name's number, one above its entry, so a stored 5 selects
    // entry 4. A stored 0 gives -1, is clamped to entry 0 and is written back as 1 by the next
    // Apply.
    for (int i = 0; i < 3; ++i)
        SelectClamped(*colours_[static_cast<std::size_t>(i)],
                      GetEditorPrefInt(kPrefGridColours[i], useDefaults) - 1);
    // No offset here, since this list starts with name 0 and entry and stored number agree.
    SelectClamped(*colours_[kDisplayMode], GetEditorPrefInt(kPrefDisplayMode, useDefaults));
    const int time = GetEditorPrefInt(kPrefTimeOfDay, useDefaults);
    SetBox(*timeOfDayBox_, time > 0);
    // 0 is taken by the clear box, so the four entries are stored as 1 to 4: a stored 3 ticks the
    // box and selects entry 2.
    SelectClamped(*timeOfDay_, time > 0 ? time - 1 : 0);
    SelectClamped(*fieldOfView_, GetEditorPrefInt(kPrefFieldOfView, useDefaults));
    SelectClamped(*backdrop_, GetEditorPrefInt(kPrefBackdrop, useDefaults));
    UpdateEnables();
}

void ColorOptionsPage::Apply() {
    for (int i = 0; i < 3; ++i)
        SetEditorPrefInt(kPrefGridColours[i], colours_[static_cast<std::size_t>(i)]->GetValue() + 1);
    SetEditorPrefInt(kPrefDisplayMode, colours_[kDisplayMode]->GetValue());
    // A clear box discards the list's choice; reopening the dialog then shows entry 0.
    SetEditorPrefInt(kPrefTimeOfDay, Checked(*timeOfDayBox_) ? timeOfDay_->GetValue() + 1 : 0);
    SetEditorPrefInt(kPrefFieldOfView, fieldOfView_->GetValue());
    SetEditorPrefInt(kPrefBackdrop, backdrop_->GetValue());
}

// --- the dialog ------------------------------------------------------------------------------------

PreferencesDialog::PreferencesDialog() : DialogBase(Owner::kMainWindow) {
    // The size is set before centring, which depends on it.
    SizeWindowFromLayout(Window(), kPreferencesLayout, nullptr);
    CenterDialogOnOwner(Window());
    Window().SetTitle(ScenarioText("PREFERENCES_TITLE"));
    CreateButtons(true);
    tabs_ = Window().Create<tk::WidgetTabControl>(kFirstDialogControlId, 0u);
    PlaceControlFromLayout(*tabs_, kPreferencesLayout, "Tabs");
    for (const char* const key : kTabKeys) tabs_->AddItem(ScenarioText(key));
    pageButton_ = Window().Create<tk::WidgetButton>(kFirstDialogControlId + 1, kDialogButtonStyle);
    PlaceControlFromLayout(*pageButton_, kPreferencesLayout, "PageButton");
    const int x = GetLayoutX(kPreferencesLayout, "PageArea");
    const int y = GetLayoutY(kPreferencesLayout, "PageArea");
    // The pages share one origin, as only the selected one is shown. Their base ids lie 250 apart,
    // which leaves room for each page's local numbers.
    pages_[0] = std::make_unique<OptionsPage>(*this, x, y, 14);
    pages_[1] = std::make_unique<ColorOptionsPage>(*this, x, y, 264);
    pages_[2] = std::make_unique<TriggerColorPage>(*this, x, y, 514);
    // Until here OnControlEvent returns at once, because an event raised during construction could
    // reach it while tabs_ is still null or a page is not built.
    building_ = false;
    // A stored tab outside 0 to 2 is clamped, so 7 opens the last page and -3 the first.
    SelectTab(std::clamp(GetEditorPrefInt(kEditorPrefPreferencesTab, false), 0, kPreferencePageCount - 1));
    LoadAll(false);
}

PreferencesDialog::~PreferencesDialog() {
    // Destroys the pages from first to last while the dialog and its window still exist.
    for (auto& page : pages_) page.reset();
}

// Null for an index out of range or a page that is not built yet, so callers test the result.
PreferencePage* PreferencesDialog::Page(const int index) const {
    return index >= 0 && index < kPreferencePageCount ? pages_[static_cast<std::size_t>(index)].get()
                                                      : nullptr;
}

// Calls OnTabChanged itself, so the pages switch without relying on an event from the tab control.
void PreferencesDialog::SelectTab(const int index) {
    tabs_->SetValue(index);
    OnTabChanged();
}

void PreferencesDialog::OnTabChanged() {
    const int selected = tabs_->GetValue();
    // Each page is told to show or hide, so no page stays visible from an earlier tab. If the tab
    // control's value is out of range, all are hidden and the button keeps its old caption.
    for (int i = 0; i < kPreferencePageCount; ++i) {
        if (PreferencePage* const page = Page(i)) page->Show(i == selected);
    }
    if (selected >= 0 && selected < kPreferencePageCount)
        pageButton_->SetText(ScenarioText(kPageButtonKeys[selected]));
}

void PreferencesDialog::LoadAll(const bool useDefaults) {
    for (auto& page : pages_) {
        if (page != nullptr) page->Load(useDefaults);
    }
}

// Hidden pages are written as well, so edits made before a change of tab are kept.
void PreferencesDialog::ApplyAll() {
    for (auto& page : pages_) {
        if (page != nullptr) page->Apply();
    }
}

int PreferencesDialog::OnOk() {
    ApplyAll();
    SetEditorPrefInt(kEditorPrefPreferencesTab, tabs_->GetValue());
    return 1;
}

int PreferencesDialog::OnControlEvent(const tk::WidgetEvent& event) {
    if (building_) return 0;
    // The switch comes before the page is looked up, so the rest of the handler works with the
    // newly selected page.
    if (event.controlId == kFirstDialogControlId && event.kind == tk::kEventChanged) OnTabChanged();
    if (PreferencePage* const page = Page(CurrentTab())) {
        // Defaults shown on the current page only; nothing is stored before OK.
        if (event.controlId == kFirstDialogControlId + 1 && event.kind == tk::kEventClick) page->Load(true);
        // Only the current page sees the event. A click on the page button is passed on too, after
        // the defaults are loaded, and the base class gets every event last.
        page->OnControlEvent(event);
    }
    return DialogBase::OnControlEvent(event);
}

}  // namespace tessera
