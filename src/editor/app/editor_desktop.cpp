/*
 * Routes the base layer's message boxes and file dialogs to the toolkit, and supplies the two
 * modal dialogs that ToolkitDesktop answers with. The bridges only reshape a request and hand back
 * the toolkit's answer. Each dialog is built and shown in its constructor and reports through
 * references to locals of the ToolkitDesktop method that runs it, so those locals must stay alive
 * until the modal run is over. In the file chooser a single method reads a folder and refills the
 * controls, which keeps the visible rows and the stored entries in the same order.
 */
#include "editor/app/editor_desktop.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <vector>

#include "base/editor_support/file_dialog.h"
#include "base/game_text.h"
#include "editor/app/dialog_base.h"
#include "editor/app/editor_layout_names.h"
#include "editor/app/layout_profile.h"
#include "platform/app/message_box.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"

namespace tessera {

namespace fs = std::filesystem;
namespace tk = platform::toolkit;
using tk::WidgetEvent;

namespace {

// A folder lists at most this many entries.
constexpr std::size_t kMaxFolderEntries = 10000;

// Reads through a fixed buffer of kGameTextSize bytes and returns an owned string, so the result
// outlives the buffer.
std::string Text(const char* key) {
    char text[kGameTextSize];
    StringTable::GetString(key, text, sizeof text);
    return text;
}

// The base layer's filter text: description, NUL, pattern, NUL for each filter, then a NUL.
std::vector<std::pair<std::string, std::string>> FiltersOf(const std::string& filterText) {
    std::vector<std::pair<std::string, std::string>> filters;
    std::size_t at = 0;
    // Ends at the closing NUL or at the end of the string, so a text without its last NUL still
    // parses. For "Maps", NUL, "*.tmap", NUL, NUL the NULs found are at 4 and 11, one pair is
    // stored, and at becomes 12, where the closing NUL stops the loop.
    while (at < filterText.size() && filterText[at] != '\0') {
        const std::size_t descriptionEnd = filterText.find('\0', at);
        // A description without a terminated pattern is dropped; the pairs read before it are
        // kept.
        if (descriptionEnd == std::string::npos) break;
        const std::size_t patternEnd = filterText.find('\0', descriptionEnd + 1);
        if (patternEnd == std::string::npos) break;
        filters.emplace_back(filterText.substr(at, descriptionEnd - at),
                             filterText.substr(descriptionEnd + 1, patternEnd - descriptionEnd - 1));
        at = patternEnd + 1;
    }
    return filters;
}

// Holds no state, so one constant instance can serve every request. Only the filter text changes
// form on the way; the other fields are copied as they are.
class FileDialogBridge final : public FileDialogToolkit {
  public:
    bool Show(const FileDialogQuery& query, std::string* const chosen) const override {
        tk::FileDialogAsk ask;
        ask.save = query.save;
        ask.title = query.title;
        ask.startFolder = query.startFolder;
        ask.filters = FiltersOf(query.filterText);
        ask.defaultExtension = query.defaultExtension;
        return tk::GetToolkit().ShowFileDialog(ask, chosen);
    }
};
const FileDialogBridge kFileDialogBridge;

// The buttons a message box style shows, by their text keys.
std::vector<const char*> ButtonKeys(const int style) {
    using namespace editor_layout;
    // The place in the list is the answer number: style 3 gives Yes 0, No 1 and Cancel 2. Any
    // other style, 0 included, gets the single OK button.
    switch (style) {
        case 1:
            return {kOkTextKey, kCancelTextKey};
        case 2:
            return {kYesTextKey, kNoTextKey};
        case 3:
            return {kYesTextKey, kNoTextKey, kCancelTextKey};
        default:
            return {kOkTextKey};
    }
}

class MessageBoxDialog final : public DialogBase {
  public:
    MessageBoxDialog(const int style, const std::string_view text, const std::string_view caption,
                     int& answer)
        : DialogBase(Owner::kMainWindow), answer_(answer) {
        using namespace editor_layout;
        tk::WidgetWindow& window = Window();
        window.SetTitle(caption);
        SizeWindowFromLayout(window, kMessageBoxSection, nullptr);
        auto* const label = window.Create<tk::WidgetStatic>(tk::kNoControlId, 0u);
        PlaceControlFromLayout(*label, kMessageBoxSection, kMessageTextKey);
        label->SetText(text);
        const std::vector<const char*> keys = ButtonKeys(style);
        count_ = static_cast<int>(keys.size());
        const int width = GetLayoutWidth(kMessageBoxSection, kButtonKey);
        const int height = GetLayoutHeight(kMessageBoxSection, kButtonKey);
        const int gap = StringTable::GetInt(kMessageBoxSection, kMessageButtonGapKey);
        // Places the buttons from the right edge so that the last one stands one gap away from it.
        // With a client width of 300, a width of 80, a gap of 10 and three buttons, fromRight runs
        // 3, 2, 1 and the left edges are 30, 120 and 210.
        for (int i = 0; i < count_; ++i) {
            auto* const button = window.Create<tk::WidgetButton>(kMessageFirstButtonId + i, 0u);
            button->SetText(Text(keys[static_cast<std::size_t>(i)]));
            button->SetSize(width, height);
            const int fromRight = count_ - i;
            button->SetPosition(window.ClientWidth() - fromRight * (width + gap),
                                window.ClientHeight() - height - gap);
            // A box with one button makes it both the default and the cancel button, since the
            // first is then also the last.
            if (i == 0) button->SetDefault();
            if (i == count_ - 1) button->SetCancel();
        }
        // Unanswered, a box answers its first button, as one shown without a window does.
        answer_ = 0;
        window.Show(true);
    }

  protected:
    int OnControlEvent(const WidgetEvent& event) override {
        // Button ids are consecutive, so the distance from the first id is the answer: id 13 gives
        // 1. The range test below keeps the events of other controls from being taken as answers.
        const int index = event.controlId - kMessageFirstButtonId;
        if (event.kind == tk::kEventClick && index >= 0 && index < count_) {
            answer_ = index;
            EndDialog();
            return 1;
        }
        // The close box refuses: the last button's answer.
        if (event.controlId == tk::kWindowEventId && event.kind == tk::kEventCloseBox) {
            // With a single button this is 0, the same answer as clicking OK.
            answer_ = count_ - 1;
            EndDialog();
            return 1;
        }
        return 0;
    }

  private:
    int& answer_;
    int count_ = 0;
};

// Patterns are separated by ';' and one match is enough. A leading '*' followed by plain text
// compares the end of the name without regard to case, so "A.TMAP" matches "*.tmap". A pattern
// with no leading star matches nothing unless it is empty.
bool MatchesPattern(const std::string& name, const std::string& patterns) {
    std::size_t at = 0;
    // The test is <= so that an empty pattern list still gets one pass, yields an empty pattern
    // and accepts the name. After the last pattern at is size + 1, which ends the loop.
    while (at <= patterns.size()) {
        const std::size_t end = std::min(patterns.find(';', at), patterns.size());
        const std::string pattern = patterns.substr(at, end - at);
        if (pattern == "*" || pattern == "*.*" || pattern.empty()) return true;
        if (pattern.size() > 1 && pattern[0] == '*') {
            const std::string suffix = pattern.substr(1);
            // The length check must come first: for a name shorter than the suffix, the iterator
            // below would point before the start of the name.
            if (name.size() >= suffix.size() &&
                std::equal(suffix.begin(), suffix.end(),
                           name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                           [](const char a, const char b) {
                               // std::tolower is defined only for unsigned char values and EOF, so
                               // a negative char from a non-ASCII name has to be cast first.
                               return std::tolower(static_cast<unsigned char>(a)) ==
                                      std::tolower(static_cast<unsigned char>(b));
                           })) {
                return true;
            }
        }
        at = end + 1;
    }
    return false;
}

// Orders "apple" before "Zoo", which a plain byte comparison would reverse. Names that differ only
// in case count as equal, so std::sort may leave them in either order.
bool LessNoCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(), [](const char x, const char y) {
            return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
        });
}

class FileChooserDialog final : public DialogBase {
  public:
    FileChooserDialog(const tk::FileDialogAsk& ask, std::string& chosen, bool& answered)
        : DialogBase(Owner::kMainWindow), ask_(ask), chosen_(chosen), answered_(answered) {
        using namespace editor_layout;
        tk::WidgetWindow& window = Window();
        window.SetTitle(!ask.title.empty() ? ask.title
                                           : Text(ask.save ? kSaveFileTitleKey : kOpenFileTitleKey));
        SizeWindowFromLayout(window, kFileDialogSection, nullptr);
        folderEdit_ = window.Create<tk::WidgetEdit>(kFileFolderId, 0u);
        PlaceControlFromLayout(*folderEdit_, kFileDialogSection, kFileFolderKey);
        entries_ = window.Create<tk::WidgetListBox>(kFileEntriesId, 0u);
        PlaceControlFromLayout(*entries_, kFileDialogSection, kFileEntriesKey);
        nameEdit_ = window.Create<tk::WidgetEdit>(kFileNameId, 0u);
        PlaceControlFromLayout(*nameEdit_, kFileDialogSection, kFileNameKey);
        filter_ = window.Create<tk::WidgetComboBox>(kFileFilterId, 0u);
        PlaceControlFromLayout(*filter_, kFileDialogSection, kFileFilterKey);
        // Items are added in the order of ask.filters, so the combo box value can later serve as
        // an index into ask_.filters. A row reads like "Maps (*.tmap)".
        for (const auto& [description, pattern] : ask.filters)
            filter_->AddItem(description + " (" + pattern + ")");
        filter_->SetValue(0);
        CreateButtons(true);
        std::error_code error;
        fs::path start = ask.startFolder.empty() ? fs::current_path(error) : fs::path(ask.startFolder);
        // A start folder that is missing or is not a folder falls back to the working directory.
        // The error_code overloads report failure without throwing.
        if (!fs::is_directory(start, error)) start = fs::current_path(error);
        // Must follow the creation of the controls and the filter choice, because Open reads
        // filter_ and writes to folderEdit_ and entries_.
        Open(start);
        answered_ = false;
        window.Show(true);
    }

  protected:
    int OnControlEvent(const WidgetEvent& event) override {
        // Open changes the controls itself; events that arrive during that time are dropped so
        // they are not taken for the user's.
        if (building_) return 0;
        if (event.controlId == kFileEntriesId && event.kind == tk::kEventChanged) {
            const Entry* const entry = EntryAt(event.value);
            if (entry != nullptr && !entry->folder) nameEdit_->SetText(entry->name);
            return 0;
        }
        if (event.controlId == kFileEntriesId && event.kind == tk::kEventItemActivated) {
            const Entry* const entry = EntryAt(event.value);
            if (entry == nullptr) return 0;
            if (entry->folder) {
                // Both branches build a new path before Open runs. This matters because Open
                // clears listed_, which the entry pointer refers to.
                Open(entry->name == ".." ? folder_.parent_path() : folder_ / entry->name);
                return 0;
            }
            nameEdit_->SetText(entry->name);
            // Activating a file is handled as a click on the OK button, so it passes the same
            // checks in OnOk.
            return DialogBase::OnControlEvent({kOkButtonId, tk::kEventClick, 0});
        }
        if (event.controlId == kFileFolderId && event.kind == tk::kEventFocusLost) {
            std::error_code error;
            const fs::path typed(folderEdit_->Text());
            // Typed text that names no folder leaves the listing and folder_ as they were.
            if (fs::is_directory(typed, error)) Open(typed);
            return 0;
        }
        if (event.controlId == kFileFilterId && event.kind == tk::kEventChanged) {
            // The pattern is applied while the folder is read, so a new filter needs a fresh
            // listing.
            Open(folder_);
            return 0;
        }
        return DialogBase::OnControlEvent(event);
    }
    // Returns 1 to accept the choice and 0 to keep the dialog open. A name that is a folder
    // navigates there, whether opening or saving.
    int OnOk() override {
        const std::string name = nameEdit_->Text();
        if (name.empty()) return 0;
        std::error_code error;
        fs::path path = fs::path(name).is_absolute() ? fs::path(name) : folder_ / name;
        if (fs::is_directory(path, error)) {
            Open(path);
            // Otherwise the folder's name would stay in the field and the next OK would look for
            // it inside the folder just opened.
            nameEdit_->SetText("");
            return 0;
        }
        // Runs after the folder test, so typing "new" enters an existing folder "new" before any
        // extension is considered. With the default "tmap", "new" becomes "new.tmap" while
        // "new.txt" stays as typed.
        if (ask_.save && !path.has_extension() && !ask_.defaultExtension.empty()) {
            path += "." + ask_.defaultExtension;
        }
        // Opening takes only a file that is there.
        if (!ask_.save && !fs::is_regular_file(path, error)) return 0;
        chosen_ = path.string();
        answered_ = true;
        return 1;
    }

  private:
    struct Entry {
        std::string name;
        bool folder = false;
    };
    // Turns a list row into its entry, or null for a row out of range such as -1. The pointer is
    // valid only until the next Open.
    const Entry* EntryAt(const int index) const {
        return index >= 0 && index < static_cast<int>(listed_.size())
                   ? &listed_[static_cast<std::size_t>(index)]
                   : nullptr;
    }
    void Open(const fs::path& folder) {
        std::error_code error;
        // Resolves ".." and links, and accepts a path whose last parts do not exist. On an error
        // the folder is used as given.
        const fs::path normal = fs::weakly_canonical(folder, error);
        folder_ = error ? folder : normal;
        std::vector<Entry> folders;
        std::vector<Entry> files;
        const int chosenFilter = filter_->GetValue();
        const std::string patterns = chosenFilter >= 0 && chosenFilter < static_cast<int>(ask_.filters.size())
                                         ? ask_.filters[static_cast<std::size_t>(chosenFilter)].second
                                         : "*";
        // A folder that cannot be read lists nothing but the way up.
        for (fs::directory_iterator it(folder_, fs::directory_options::skip_permission_denied, error), end;
             !error && it != end && folders.size() + files.size() < kMaxFolderEntries; it.increment(error)) {
            // Kept apart from error, which the loop tests: an entry whose type cannot be read must
            // not end the listing. It is then treated as a file.
            std::error_code kind;
            const std::string name = it->path().filename().string();
            // Folders skip the patterns, so the user can still navigate under a narrow filter.
            if (it->is_directory(kind)) {
                folders.push_back({name, true});
            } else if (MatchesPattern(name, patterns)) {
                files.push_back({name, false});
            }
        }
        const auto byName = [](const Entry& a, const Entry& b) { return LessNoCase(a.name, b.name); };
        // Sorting follows the kMaxFolderEntries cut, so in a larger folder the entries shown
        // depend on the order the directory yields them.
        std::sort(folders.begin(), folders.end(), byName);
        std::sort(files.begin(), files.end(), byName);
        listed_.clear();
        // The parent of a root such as "/" is the root itself, so the second test leaves out ".."
        // there.
        if (folder_.has_parent_path() && folder_.parent_path() != folder_) listed_.push_back({"..", true});
        listed_.insert(listed_.end(), folders.begin(), folders.end());
        listed_.insert(listed_.end(), files.begin(), files.end());
        building_ = true;
        folderEdit_->SetText(folder_.string());
        entries_->Clear();
        // The slash is only in the row text; Entry::name stays bare because paths are built from
        // it.
        for (const Entry& entry : listed_) entries_->AddItem(entry.folder ? entry.name + "/" : entry.name);
        building_ = false;
    }

    // A copy, unlike the two references below, which write into the caller's variables.
    tk::FileDialogAsk ask_;
    std::string& chosen_;
    bool& answered_;
    fs::path folder_;
    std::vector<Entry> listed_;
    tk::WidgetEdit* folderEdit_ = nullptr;
    tk::WidgetListBox* entries_ = nullptr;
    tk::WidgetEdit* nameEdit_ = nullptr;
    tk::WidgetComboBox* filter_ = nullptr;
    bool building_ = false;
};

}  // namespace

const FileDialogToolkit& ToolkitFileDialogs() {
    return kFileDialogBridge;
}

int AnswerMessageBoxWithToolkit(void* /*context*/, const int style, const char* const text,
                                const char* const caption) {
    // A null pointer must become "" here, since a string_view cannot be built from null.
    return tk::GetToolkit().ShowMessageBox(style, text != nullptr ? text : "",
                                           caption != nullptr ? caption : "");
}

int ToolkitDesktop::ShowMessageBox(const int style, const std::string_view text,
                                   const std::string_view caption) {
    int answer = 0;
    // The dialog stores the button in answer, so the modal result is not needed.
    RunModalDialog(*new MessageBoxDialog(style, text, caption, answer));
    return answer;
}

bool ToolkitDesktop::ShowFileDialog(const tk::FileDialogAsk& ask, std::string* const chosenPath) {
    std::string chosen;
    bool answered = false;
    const int result = RunModalDialog(*new FileChooserDialog(ask, chosen, answered));
    // On false, *chosenPath is left untouched. A null chosenPath gives false even when a file was
    // chosen.
    if (result != 1 || !answered || chosenPath == nullptr) return false;
    *chosenPath = chosen;
    return true;
}

}  // namespace tessera
