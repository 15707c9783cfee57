/*
 * Builds the controls of the two map properties pages and carries values between them and the
 * map's MapInfo. Load fills a MapInfo copy from the document and shows it, while Apply writes the
 * controls into the document's own MapInfo. Texts pass through Resolved on the way in and
 * StoreText on the way out; the two must stay a pair, or a field would lose its reference to a map
 * string. RestoreDefaults changes the controls alone.
 */
#include "editor/dialogs/map_info_pages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/game_text.h"
#include "editor/app/layout_profile.h"
#include "editor/app/menu_builder.h"
#include "editor/document/map_document.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"
#include "world/map/map_strings.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

// Positions count from the page's origin. A label of 130 leaves a gap of 10 before the field at
// 140, and a row of 26 leaves 4 below a control 22 high.
constexpr int kLabelWidth = 130;
constexpr int kFieldX = 140;
constexpr int kFieldWidth = 300;
constexpr int kRow = 26;
constexpr const char* kScreenSection = "MapScreens";

// Copies the text into the field, cut to its size.
void CopyInto(char* field, const std::size_t size, const std::string& text) {
    std::snprintf(field, size, "%s", text.c_str());
}

// The field's text, a map string reference shown as its string.
std::string Resolved(const MapDocument& document, const char* field, const std::size_t size) {
    // The reference is resolved in a scratch buffer of the field's size, so the passed field keeps
    // holding the reference.
    std::string copy(field, strnlen(field, size));
    std::vector<char> buffer(size, '\0');
    std::memcpy(buffer.data(), copy.data(), copy.size());
    const_cast<MapDocument&>(document).Strings().ResolveReference(buffer.data(), size);
    return buffer.data();
}

// The edited text goes into the field. A field that was a map string reference keeps it, with the
// entry holding the new text; a plain text stays plain, as the map's other readers take it.
void StoreText(MapDocument& document, char* field, const std::size_t size, const std::string& text) {
    // The buffer starts as zeros and is copied back whole, so nothing of a longer old text stays
    // behind a shorter new one.
    std::vector<char> buffer(size, '\0');
    CopyInto(buffer.data(), size, text);
    const std::string old(field, strnlen(field, size));
    // An emptied text skips Store: the field becomes empty and drops its reference, and the entry
    // is not touched here. Otherwise Store gets the old reference with the new text, and the field
    // takes what Store leaves in the buffer, so it can hold the reference again.
    if (MapStrings::ParseReference(old.c_str()) >= 0 && buffer[0] != '\0')
        document.Strings().Store(buffer.data(), old.c_str(), true, size, false);
    std::memcpy(field, buffer.data(), size);
}

tk::WidgetEdit* MakeEdit(DialogPage& page, tk::WidgetEdit* edit, const int x, const int y, const int height,
                         const std::size_t limit) {
    edit->SetPosition(page.OriginX() + x, page.OriginY() + y);
    edit->SetSize(kFieldWidth, height);
    edit->SetTextLimit(limit);
    return edit;
}

void Label(DialogPage& page, const int y, const char* key) {
    page.AddControl(CreateLabel(page.Window(), page.OriginX(), page.OriginY() + y + 3, kLabelWidth,
                                ResolveMenuText(key).c_str(), 3));
}

MapInfo Defaults() {
    MapInfo info;
    MapInfo::Reset(info);
    return info;
}

}  // namespace

// --- description ---------------------------------------------------------------------------------

MapDescriptionPage::MapDescriptionPage(tk::WidgetWindow& window, const int originX, const int originY,
                                       const int baseId)
    : MapPropertiesPage(window, originX, originY, baseId) {
    // The keys, limits and rows are indexed by the edit's local, the same order in which Load and
    // Apply use edits_.
    constexpr const char* kEditKeys[4] = {"MAP_INFO_NAME", "MAP_INFO_PLAYERS", "MAP_INFO_DESCRIPTION",
                                          "MAP_INFO_AUTHOR"};
    constexpr std::size_t kLimits[4] = {32, 16, 256, 32};
    // Rows: name, players, author, then the description over four rows.
    constexpr int kRows[4] = {0, 1, 3, 2};
    // The description, local 2, goes to row 3 at y 78 and is 4 * 26 = 104 high, so it fills rows 3
    // to 6; local 3 stands above it in row 2 at y 52.
    for (int local = 0; local < 4; ++local) {
        const int y = kRows[local] * kRow;
        Label(*this, y, kEditKeys[local]);
        const bool multiLine = local == 2;
        auto* const edit = MakeControl<tk::WidgetEdit>(local, multiLine ? 0x30004u : 0u);
        edits_[static_cast<std::size_t>(local)] =
            MakeEdit(*this, edit, kFieldX, y, multiLine ? 4 * kRow : 22, kLimits[local]);
    }
    constexpr const char* kFlagKeys[4] = {"MAP_INFO_FLAG_HIDE_PREVIEW", "MAP_INFO_FLAG_MARKED",
                                          "MAP_INFO_FLAG_CLIFF_SHORES", "MAP_INFO_FLAG_OPEN_SHORES"};
    // Box i has local 4 + i and stands for mask i, so the keys must keep the order of
    // kMapDescriptionFlagMasks. The boxes fill rows 8 to 11, right above the numbers in rows 12
    // and 13.
    for (int i = 0; i < 4; ++i) {
        auto* const box = MakeControl<tk::WidgetCheckBox>(4 + i);
        box->SetPosition(OriginX() + kFieldX, OriginY() + (8 + i) * kRow);
        box->SetSize(kFieldWidth, 22);
        box->SetText(ResolveMenuText(kFlagKeys[i]));
        boxes_[static_cast<std::size_t>(i)] = box;
    }
    constexpr const char* kWordKeys[2] = {"MAP_INFO_SAVE_COUNT", "MAP_INFO_EDITOR_BUILD"};
    for (int i = 0; i < 2; ++i) {
        const int y = (12 + i) * kRow;
        Label(*this, y, kWordKeys[i]);
        auto* const word = MakeControl<tk::WidgetStatic>(-1);
        word->SetPosition(OriginX() + kFieldX, OriginY() + y + 3);
        word->SetSize(120, 16);
        words_[static_cast<std::size_t>(i)] = word;
    }
}

// Leaves the edits to the callers, as Load has to resolve its texts first. Flags of 0x804, for
// example, check boxes 1 (0x4) and 2 (0x800) and uncheck the other two.
void MapDescriptionPage::ShowInfo(const MapInfo& info) {
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t mask = kMapDescriptionFlagMasks[static_cast<std::size_t>(i)];
        boxes_[static_cast<std::size_t>(i)]->SetValue((info.flags & mask) != 0 ? tk::kChecked
                                                                               : tk::kUnchecked);
    }
    words_[0]->SetText(std::to_string(info.saveCount));
    words_[1]->SetText(std::to_string(info.editorBuild));
}

void MapDescriptionPage::Load(MapDocument& document) {
    MapInfo info;
    document.FillMapInfo(info);
    edits_[0]->SetText(Resolved(document, info.name, sizeof info.name));
    edits_[1]->SetText(Resolved(document, info.suggestedPlayers, sizeof info.suggestedPlayers));
    edits_[2]->SetText(Resolved(document, info.description, sizeof info.description));
    edits_[3]->SetText(Resolved(document, info.text97, sizeof info.text97));
    ShowInfo(info);
}

void MapDescriptionPage::Apply(MapDocument& document) {
    MapInfo& info = document.Info();
    StoreText(document, info.name, sizeof info.name, edits_[0]->Text());
    StoreText(document, info.suggestedPlayers, sizeof info.suggestedPlayers, edits_[1]->Text());
    StoreText(document, info.description, sizeof info.description, edits_[2]->Text());
    StoreText(document, info.text97, sizeof info.text97, edits_[3]->Text());
    // Bits outside the four masks stay as they are: flags of 0x7 with all boxes unchecked become
    // 0x2. A box value other than kChecked clears its bit.
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t mask = kMapDescriptionFlagMasks[static_cast<std::size_t>(i)];
        if (boxes_[static_cast<std::size_t>(i)]->GetValue() == tk::kChecked)
            info.flags |= mask;
        else
            info.flags &= ~mask;
    }
    document.SetModified(true);
}

void MapDescriptionPage::RestoreDefaults() {
    const MapInfo info = Defaults();
    edits_[0]->SetText(info.name);
    edits_[1]->SetText(info.suggestedPlayers);
    edits_[2]->SetText(info.description);
    edits_[3]->SetText(info.text97);
    // The two numbers are the map's own, not defaults.
    const std::string saves = words_[0]->Text();
    const std::string build = words_[1]->Text();
    // This overwrites both numbers with those of the defaults, hence the copies taken before and
    // put back after.
    ShowInfo(info);
    words_[0]->SetText(saves);
    words_[1]->SetText(build);
}

// Selecting the whole name lets typing replace it. Show(true) calls this, and LoadAll calls it
// again once the name is filled in.
void MapDescriptionPage::OnShow() {
    edits_[0]->SetFocus();
    edits_[0]->SelectAll();
}

// --- screen --------------------------------------------------------------------------------------

MapScreenPage::MapScreenPage(tk::WidgetWindow& window, const int originX, const int originY, const int baseId)
    : MapPropertiesPage(window, originX, originY, baseId) {
    defaultRadio_ = MakeControl<tk::WidgetRadioButton>(0, 1u);
    defaultRadio_->SetPosition(OriginX(), OriginY());
    defaultRadio_->SetSize(kFieldWidth, 22);
    defaultRadio_->SetText(ResolveMenuText("MAP_SCREEN_DEFAULT"));
    chosenRadio_ = MakeControl<tk::WidgetRadioButton>(1, 1u);
    chosenRadio_->SetPosition(OriginX(), OriginY() + kRow);
    chosenRadio_->SetSize(kLabelWidth, 22);
    chosenRadio_->SetText(ResolveMenuText("MAP_SCREEN_CHOSEN"));
    screens_ = MakeControl<tk::WidgetComboBox>(2);
    screens_->SetPosition(OriginX() + kFieldX, OriginY() + kRow);
    screens_->SetSize(kFieldWidth, 22);
    // The string table gives the number of screens and their names under Screen0, Screen1 and so
    // on. Item i is added with the value i, which ties the list's value to the screen's index; a
    // count of 0 leaves the list empty.
    const std::int32_t count = StringTable::GetInt(kScreenSection, "Count");
    for (std::int32_t i = 0; i < count; ++i) {
        char name[51] = {};
        const std::string key = "Screen" + std::to_string(i);
        StringTable::GetText(kScreenSection, key.c_str(), name, sizeof name, 0);
        screens_->AddItem(name, i);
    }
    constexpr const char* kKeys[3] = {"MAP_SCREEN_TITLE", "MAP_SCREEN_SUBTITLE", "MAP_SCREEN_TEXT"};
    constexpr std::size_t kLimits[3] = {32, 48, 2048};
    for (int i = 0; i < 3; ++i) {
        const int y = (2 + i) * kRow;
        Label(*this, y, kKeys[i]);
        auto* const edit = MakeControl<tk::WidgetEdit>(3 + i, i == 2 ? 0x30004u : 0u);
        edits_[static_cast<std::size_t>(i)] =
            MakeEdit(*this, edit, kFieldX, y, i == 2 ? 6 * kRow : 22, kLimits[i]);
    }
}

// A negative index stands for the default screen, and the list then keeps its earlier value.
// UpdateEnabled reads the chosen radio, so it has to come after the radios are set.
void MapScreenPage::ShowScreen(const MapTextScreen& screen) {
    defaultRadio_->SetValue(screen.index < 0 ? 1 : 0);
    chosenRadio_->SetValue(screen.index >= 0 ? 1 : 0);
    if (screen.index >= 0) screens_->SetValue(screen.index);
    edits_[0]->SetText(screen.title);
    edits_[1]->SetText(screen.subtitle);
    edits_[2]->SetText(screen.text);
    UpdateEnabled();
}

// The resolved texts go back into the local copy so that ShowScreen can serve loaded and default
// screens alike. Resolved returns its own string, so CopyInto does not read the field it is
// writing.
void MapScreenPage::Load(MapDocument& document) {
    MapInfo info;
    document.FillMapInfo(info);
    MapTextScreen& screen = info.screenA;
    CopyInto(screen.title, sizeof screen.title, Resolved(document, screen.title, sizeof screen.title));
    CopyInto(screen.subtitle, sizeof screen.subtitle,
             Resolved(document, screen.subtitle, sizeof screen.subtitle));
    CopyInto(screen.text, sizeof screen.text, Resolved(document, screen.text, sizeof screen.text));
    ShowScreen(screen);
}

void MapScreenPage::Apply(MapDocument& document) {
    MapTextScreen& screen = document.Info().screenA;
    // With the chosen radio set, a list value of 2 stores 2 and a negative one stores 0, since a
    // negative index would mean the default screen. Without it the index is -1.
    screen.index = chosenRadio_->GetValue() != 0 ? std::max(screens_->GetValue(), 0) : -1;
    // The texts are stored for the default screen too, so they are still there when a screen is
    // chosen later.
    StoreText(document, screen.title, sizeof screen.title, edits_[0]->Text());
    StoreText(document, screen.subtitle, sizeof screen.subtitle, edits_[1]->Text());
    StoreText(document, screen.text, sizeof screen.text, edits_[2]->Text());
    document.SetModified(true);
}

void MapScreenPage::RestoreDefaults() {
    ShowScreen(Defaults().screenA);
}

// The dialog also passes on events of controls outside this page, such as its tabs, so the local
// is checked before acting.
void MapScreenPage::OnControlEvent(const tk::WidgetEvent& event) {
    const int local = FromControlId(event.controlId);
    if (event.kind == tk::kEventChanged && (local == 0 || local == 1)) UpdateEnabled();
}

// Disabling leaves the edits' text in place, and Apply still reads it.
void MapScreenPage::UpdateEnabled() {
    const bool chosen = chosenRadio_->GetValue() != 0;
    screens_->SetEnabled(chosen);
    for (tk::WidgetEdit* const edit : edits_) edit->SetEnabled(chosen);
}

}  // namespace tessera
