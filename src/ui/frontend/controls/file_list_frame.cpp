/*
 * Shows the contents of one folder as a list box and turns clicks and keys into folder changes or
 * file activations. A change of kind, folder or pinned file only sets rescan_; the items are
 * rebuilt in RescanIfNeeded, which runs before a draw or straight from StartFileList. The base
 * list's events come in through relay_ to OnListEvent, where folders and the up entry are handled
 * inside and files are passed on to the owner's listener. Rows are bound to the same entries and
 * add colour, a damaged mark and a map's number.
 */
#include "ui/frontend/controls/file_list_frame.h"

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "base/ini_registry.h"
#include "platform/app/application.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/saves/saved_game_file.h"
#include "ui/frontend/screen_names.h"
#include "world/map/map_caches.h"

namespace tessera::frontend {
namespace {

using platform::objects::RefPtr;

// These two numbers go to the base list with relay_ and are told apart in OnListEvent. They are
// separate from the number an owner gives to SetItemActivateHandler.
constexpr std::int32_t kActivateHandler = 1;
constexpr std::int32_t kClickHandler = 2;
constexpr std::uint32_t kRightButton = 8;
constexpr std::uint32_t kUpColour = 0xffaaaaaau;
constexpr std::uint32_t kPlainColour = 0xffffffffu;
constexpr std::uint32_t kDamagedColour = 0xffff7060u;
constexpr std::uint32_t kNumberColour = 0xfffcd211u;
constexpr FramePoint kRightPoint = 5;
constexpr std::size_t kTextSize = 260;
// The definition string of the up entry's text, and the format of a damaged map's name (%s the
// file's name).
constexpr const char* kUpString = "FileListUp";
constexpr const char* kDamagedMapString = "FileListDamagedMap";
constexpr const char* kDamagedMapFallback = "%s (damaged)";

// A damaged entry's name is put into a format: with the fallback, "Hills" becomes "Hills
// (damaged)". The entry itself keeps the plain name, which is what FindEntryByName compares.
std::string ShownName(const FileListEntry* const file) {
    if (file == nullptr) return {};
    if (!file->data.damaged) return file->data.name;
    char format[kTextSize] = {};
    // The looked-up string is used only if it contains %s; without one, find below would give npos
    // and replace would throw.
    if (GetDefinitionString(kDamagedMapString, format, sizeof format) == 0 ||
        std::string_view(format).find("%s") == std::string_view::npos)
        std::snprintf(format, sizeof format, "%s", kDamagedMapFallback);
    std::string shown = format;
    // Plain text replacement, not printf, so a percent sign in a file name stays as it is.
    shown.replace(shown.find("%s"), 2, file->data.name);
    return shown;
}

// Answers false, with out untouched, when no header can be read. A readable header whose map info
// cannot be had still answers true, but with damaged set.
bool ReadMapHeaderFacts(const std::string& base, const std::string& path, MapHeaderFacts& out) {
    MapHeader header;
    const std::string full = (std::filesystem::path(base) / path).string();
    if (GetCachedMapHeader(full.c_str(), &header) == 0) return false;
    out.name = header.name;
    out.flags = header.flags;
    out.players = header.playerCount;
    // A header in front of an archive that does not open is a damaged copy.
    out.damaged = GetCachedMapInfo(full.c_str(), nullptr, nullptr, nullptr, nullptr) == 0;
    return true;
}

}  // namespace

// --- rows ---

FileListRow::FileListRow(Frame* const parent, const ListClock clock) : ListRowFrame(parent, clock) {}

void FileListRow::BindEntry(ListEntry* const entry) {
    const auto* const file = dynamic_cast<const FileListEntry*>(entry);
    const RefPtr<TextListEntry> shown = RefPtr<TextListEntry>(new TextListEntry(ShownName(file).c_str()));
    ListRowFrame::BindEntry(shown.Get());
    // Made at the first bind and reused by later ones, so each bind must set both its visibility
    // and its text anew.
    if (number_ == nullptr) {
        const auto number = RefPtr<TextFrame>::Adopt(TextFrame::Create(this, 0, 1));
        SetFramePoint(*number, kRightPoint, *this, kRightPoint, -0.005f, 0.0f, false);
        const char* const font =
            GetIniRegistry().Lookup(screen_names::kListFontKey, screen_names::kIniSection);
        number->SetFont(font != nullptr ? font : "", textFrame()->GetFontHeight(), 0);
        number->SetColor(kNumberColour);
        number->SetShadow(0xff000000u, 0.001f, -0.001f);
        number_ = number.Get();
    }
    const bool map = file != nullptr && !file->data.damaged &&
                     (file->data.type == kEntryMap || file->data.type == kEntryMapFlagged);
    if (map) {
        number_->SetTextFromInt(file->data.number);
        number_->Show();
    } else {
        number_->Hide();
    }
    // The damaged test comes last so that its colour wins over the others.
    std::uint32_t colour = kPlainColour;
    if (file != nullptr && file->data.type == kEntryUp) colour = kUpColour;
    if (file != nullptr && file->data.damaged) colour = kDamagedColour;
    textFrame()->SetColor(colour);
}

// --- the list ---

FileListFrame::FileListFrame(Frame* const parent, const ListClock clock)
    : ListBoxFrame(parent, clock), clock_(clock) {
    // The qualified name matters: this class's own SetItemActivateHandler hides the base's and
    // merely stores the owner's listener, so an unqualified call would leave relay_ unregistered.
    ListBoxFrame::SetItemActivateHandler(kActivateHandler, &relay_, true);
    ListBoxFrame::SetItemClickHandler(kClickHandler, &relay_, true);
    SetKind(kFileKindMaps);
}

FileListFrame::~FileListFrame() = default;

ListRowFrame* FileListFrame::CreateRow() {
    // The list's row table takes the one reference, as for the plain rows.
    return new FileListRow(this, clock_);
}

std::string FileListFrame::BaseDirectory() const {
    if (!base_.empty()) return base_;
    char base[kTextSize] = {};
    platform::app::GetBaseDirectory(base, sizeof base);
    return base;
}

void FileListFrame::EnsureFolder() {
    MakeFileListFolder(BaseDirectory(), folders_.root() + folders_.subfolder());
}

// The first file is not asked for here, so the next listing tries to keep the selection by name;
// StartFileList selects the first file itself.
void FileListFrame::SetKind(const int kind) {
    folders_.SetKind(kind);
    EnsureFolder();
    rescan_ = true;
}

// The name may belong to an entry of this list, as when Activate calls. Putting off the rescan
// keeps that entry alive until the call is over.
void FileListFrame::EnterFolder(const std::string& name) {
    folders_.EnterFolder(name);
    EnsureFolder();
    rescan_ = selectFirst_ = true;
}

void FileListFrame::LeaveFolder() {
    if (folders_.IsAtRoot()) return;
    folders_.LeaveFolder();
    rescan_ = selectFirst_ = true;
}

void FileListFrame::MakeSubfolderRoot() {
    folders_.MakeSubfolderRoot();
    rescan_ = true;
}

// The result of TakeRescan is ignored; rescan_ alone decides. Several changes between two draws
// therefore cost one listing.
void FileListFrame::RescanIfNeeded() {
    folders_.TakeRescan();
    if (!rescan_) return;
    rescan_ = false;
    // The defaults are filled into a copy, so checks_ stays empty where the owner set nothing and
    // the next listing takes up a base directory changed since.
    FileListChecks checks = checks_;
    if (!checks.readMap) {
        const std::string base = BaseDirectory();
        checks.readMap = [base](const std::string& path, MapHeaderFacts& out) {
            return ReadMapHeaderFacts(base, path, out);
        };
    }
    if (!checks.readSavedGame) {
        checks.readSavedGame = [base = BaseDirectory()](const std::string& path, std::uint32_t& build) {
            SavedGameInfo info;
            if (!ReadSavedGameInfo((std::filesystem::path(base) / path).string().c_str(), info)) return false;
            build = info.build;
            return true;
        };
    }
    char up[kTextSize];
    if (GetDefinitionString(kUpString, up, sizeof up) == 0) up[0] = '\0';
    // Must be read before Clear, which removes the entry it comes from.
    const std::string selected = GetSelectedName();
    Clear();
    std::error_code error;
    // The pinned path is tested as given, not below the base directory. The error_code overload
    // keeps a file system error from throwing; the file is then just not listed.
    if (!pinned_.path.empty() && IsAtRoot() && std::filesystem::is_regular_file(pinned_.path, error))
        InsertItem(-1, RefPtr<FileListEntry>(new FileListEntry(pinned_)).Get(), nullptr);
    for (FileListEntryData& data :
         ListFileFolder(folders_, BaseDirectory(), checks, up[0] != '\0' ? up : ".."))
        InsertItem(-1, RefPtr<FileListEntry>(new FileListEntry(std::move(data))).Get(), nullptr);
    // After a folder change the first file wins over the old name. Otherwise the old name is
    // looked up again, giving -1 if it has gone.
    if (selectFirst_) {
        selectFirst_ = false;
        SelectFirstFile();
    } else if (!selected.empty()) {
        SetSelectedIndex(FindEntryByName(selected), false);
    }
}

bool FileListFrame::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    RescanIfNeeded();
    return ListBoxFrame::PreDraw(elapsedSeconds, depth, clip);
}

// The first match wins, so a pinned file, being inserted first, is found before a file of the same
// name in the folder.
std::int32_t FileListFrame::FindEntryByName(const std::string& name) const {
    for (std::int32_t i = 0; i < ItemCount(); ++i) {
        const auto* const entry = dynamic_cast<const FileListEntry*>(GetItem(i));
        if (entry != nullptr && entry->data.name == name) return i;
    }
    return -1;
}

// In a folder without files the selection is left as it was.
void FileListFrame::SelectFirstFile() {
    for (std::int32_t i = 0; i < ItemCount(); ++i) {
        const auto* const entry = dynamic_cast<const FileListEntry*>(GetItem(i));
        if (entry != nullptr && entry->data.type != kEntryFolder && entry->data.type != kEntryUp) {
            SetSelectedIndex(i, true);
            return;
        }
    }
}

// The pointer goes into the list's entry, so don't keep it past a rescan.
const FileListEntryData* FileListFrame::GetSelectedEntry() const {
    const auto* const entry = dynamic_cast<const FileListEntry*>(GetItem(GetSelectedIndex()));
    return entry != nullptr ? &entry->data : nullptr;
}

bool FileListFrame::IsFileSelected() const {
    const FileListEntryData* const entry = GetSelectedEntry();
    return entry != nullptr && entry->type != kEntryFolder && entry->type != kEntryUp;
}

std::string FileListFrame::GetSelectedPath() const {
    const FileListEntryData* const entry = GetSelectedEntry();
    return entry != nullptr ? entry->path : std::string();
}

// The pinned path is returned unchanged, while others are joined to the base: "data" and "maps/a"
// give "data/maps/a". Without a selection or a path the result is empty.
std::string FileListFrame::GetSelectedFullPath() const {
    const FileListEntryData* const entry = GetSelectedEntry();
    if (entry == nullptr || entry->path.empty()) return {};
    if (entry->path == pinned_.path) return entry->path;
    return (std::filesystem::path(BaseDirectory()) / entry->path).string();
}

void FileListFrame::SetPinnedFile(std::string path, std::string name) {
    pinned_.type = kEntryFile;
    pinned_.path = std::move(path);
    pinned_.name = std::move(name);
    rescan_ = true;
}

std::string FileListFrame::GetSelectedName() const {
    const FileListEntryData* const entry = GetSelectedEntry();
    return entry != nullptr ? entry->name : std::string();
}

// Switching off clears the stored handler whatever number or listener is passed.
void FileListFrame::SetItemActivateHandler(const std::int32_t number,
                                           platform::objects::EventListener* const listener, const bool on) {
    activateNumber_ = on ? number : 0;
    activateListener_ = on ? listener : nullptr;
}

void FileListFrame::Activate(const std::int32_t index, const std::uint32_t button) {
    const auto* const entry = dynamic_cast<const FileListEntry*>(GetItem(index));
    if (entry == nullptr) return;
    if (entry->data.type == kEntryFolder) {
        EnterFolder(entry->data.name);
        return;
    }
    if (entry->data.type == kEntryUp) {
        LeaveFolder();
        return;
    }
    if (activateListener_ == nullptr) return;
    ListEvent event(kItemActivated, this, index, button, this);
    activateListener_->OnEvent(activateNumber_, &event);
}

// A right click leaves the folder whichever row it hits; the index is not looked at.
int FileListFrame::OnListEvent(const std::int32_t value, platform::objects::Event* const event) {
    const auto* const list = dynamic_cast<const ListEvent*>(event);
    if (list == nullptr) return 1;
    if (value == kActivateHandler) {
        Activate(list->index, list->button);
    } else if (value == kClickHandler && list->button == kRightButton && IsEnabled()) {
        LeaveFolder();
    }
    return 1;
}

// Backspace and Left end here even at the root, where LeaveFolder does nothing. Right on anything
// but a folder goes on to the base list.
void FileListFrame::OnKeyDown(FrameKeyEvent& event) {
    if (!IsEnabled()) return;
    const FileListEntryData* const entry = GetSelectedEntry();
    switch (event.key) {
        case kKeyBackspace:
        case kKeyLeft:
            LeaveFolder();
            return;
        case kKeyRight:
            if (entry != nullptr && entry->type == kEntryFolder) {
                EnterFolder(entry->name);
                return;
            }
            break;
        default:
            break;
    }
    ListBoxFrame::OnKeyDown(event);
}

// The order counts: the handlers are set before the first selection is made, and the listing is
// forced now because SelectFirstFile would otherwise search the old items.
void StartFileList(FileListFrame& list, const int kind, platform::objects::EventListener& screen,
                   const std::int32_t selectedHandler, const std::int32_t activatedHandler) {
    list.SetKind(kind);
    list.SetSelectionChangeHandler(selectedHandler, &screen, true);
    list.SetItemActivateHandler(activatedHandler, &screen, true);
    list.RescanIfNeeded();
    list.SelectFirstFile();
    SetFocus(&list, true, 0, nullptr);
}

}  // namespace tessera::frontend
