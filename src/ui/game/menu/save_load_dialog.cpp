/*
 * Runs the save and load pages with their overwrite and delete questions as one state machine.
 * HandleEvent receives each button, row, edit box and timer action; SetState swaps the panels, and
 * NameIsValid turns the typed name into the path that saving and deleting use. A successful save
 * keeps the overlay up with busy_ set until the countdown in AdvanceTimer, driven by PreDraw,
 * raises kSavingDone. While busy_ is set, cancel, save, delete and load are refused. Loading uses
 * the path of the selected row instead of a typed name.
 */
#include "ui/game/menu/save_load_dialog.h"

#include <strings.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "sound/sound_plays.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/edit_box_frame.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/text_frame.h"
#include "ui/game/menu/game_menu_host.h"
#include "ui/game/menu/game_menu_names.h"
#include "ui/game/menu/game_menu_services.h"
#include "ui/game/menu/menu_frame_parts.h"
#include "ui/game/menu/save_name.h"
#include "ui/game/menu/saved_game_names.h"

namespace tessera {
namespace {

namespace names = game_menu_names;
namespace support = platform::support;

constexpr std::int32_t kMaxTypedLength = 200;
// The overlay's text colours: the result of the save.
constexpr std::uint32_t kSavedColour = 0xFF40FF40u;
constexpr std::uint32_t kSaveFailedColour = 0xFFFF4040u;

// Both cancel buttons share kCancel and both refusals share kNo, so HandleEvent needs one case for
// each pair. LoadFromDefinition fails when any of these buttons is missing.
constexpr MenuButtonAction kButtons[] = {
    {names::kDialogSaveButton, SaveLoadDialog::kSave},
    {names::kDialogDeleteButton, SaveLoadDialog::kDelete},
    {names::kDialogSaveCancelButton, SaveLoadDialog::kCancel},
    {names::kDialogLoadButton, SaveLoadDialog::kLoad},
    {names::kDialogLoadCancelButton, SaveLoadDialog::kCancel},
    {names::kOverwriteNoButton, SaveLoadDialog::kNo},
    {names::kDeleteYesButton, SaveLoadDialog::kDeleteYes},
    {names::kOverwriteYesButton, SaveLoadDialog::kOverwriteYes},
    {names::kDeleteNoButton, SaveLoadDialog::kNo},
};

}  // namespace

// Gives an empty list when there is no saves folder; the folder is not created here.
std::vector<SavedGameEntry> ListSavedGames() {
    std::vector<SavedGameEntry> list;
    const std::string folder = SavesFolderPath();
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) return list;
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        const std::string file = item.path().filename().string();
        const std::string extension = saved_game_names::kExtension;
        // The extension is compared without regard to case, and a file whose whole name is the
        // extension is skipped, since it would leave no name to show.
        if (!item.is_regular_file(error) || file.size() <= extension.size() ||
            strcasecmp(file.c_str() + file.size() - extension.size(), extension.c_str()) != 0)
            continue;
        list.push_back({SaveNameOfPath(file), item.path().string()});
    }
    std::sort(list.begin(), list.end(), [](const SavedGameEntry& a, const SavedGameEntry& b) {
        // Names sort without regard to case, so "alpha" comes before "Beta". Names that differ
        // only in case fall back to plain comparison, which gives them a fixed order: "Save"
        // before "save".
        const int order = strcasecmp(a.name.c_str(), b.name.c_str());
        return order != 0 ? order < 0 : a.name < b.name;
    });
    return list;
}

SaveLoadDialog::SaveLoadDialog(Frame* const parent) : LayoutFrame(parent, 0, 0) {}

SaveLoadDialog::~SaveLoadDialog() = default;

bool SaveLoadDialog::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        panels_[i] = FindMenuChild<LayoutFrame>(names::kDialogPanels[i], context);
        if (panels_[i] == nullptr) return false;
        panels_[i]->Hide();
    }
    if (!BindMenuButtons(kButtons, context, this)) return false;
    saveButton_ = FindMenuChild<ControlFrame>(names::kDialogSaveButton, context);
    deleteButton_ = FindMenuChild<ControlFrame>(names::kDialogDeleteButton, context);
    loadButton_ = FindMenuChild<ControlFrame>(names::kDialogLoadButton, context);
    overwriteText_ = FindMenuChild<TextFrame>(names::kOverwriteText, context);
    deleteText_ = FindMenuChild<TextFrame>(names::kDeleteText, context);
    messageText_ = FindMenuChild<TextFrame>(names::kDialogMessage, context);
    nameEdit_ = FindMenuChild<EditBoxFrame>(names::kNameEdit, context);
    overlay_ = FindMenuChild<LayoutFrame>(names::kSavingOverlay, context);
    overlayText_ = FindMenuChild<TextFrame>(names::kSavingOverlayText, context);
    // The three buttons need no test, since BindMenuButtons has already found them. The message
    // text may be missing: ShowMessage then only keeps the text in message_.
    if (overwriteText_ == nullptr || deleteText_ == nullptr || nameEdit_ == nullptr || overlay_ == nullptr ||
        overlayText_ == nullptr)
        return false;
    nameEdit_->SetMaxLength(kMaxTypedLength);
    nameEdit_->SetHandler(kEditTextChangedEvent, this, kNameChanged, true);
    // Enter and Escape in the edit box send the same actions as the save and cancel buttons, so
    // they pass the same checks.
    nameEdit_->SetHandler(kEditEnterEvent, this, kSave, true);
    nameEdit_->SetHandler(kEditEscapeEvent, this, kCancel, true);
    for (int n = 0; n < names::kListRows; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, names::kListRowFormat, n);
        // Row n sends kFirstRow + n, and HandleEvent subtracts kFirstRow to get the index back.
        // Rows and their texts are kept at the same index.
        ControlFrame* const row = BindMenuButton(name, context, this, kFirstRow + n);
        std::snprintf(name, sizeof name, names::kListRowTextFormat, n);
        TextFrame* const text = FindMenuChild<TextFrame>(name, context);
        if (row == nullptr || text == nullptr) return false;
        rows_.push_back(row);
        rowTexts_.push_back(text);
    }
    overlay_->Hide();
    state_ = kClosed;
    return true;
}

// Row n shows listing_[n]. With 3 games, rows 0 to 2 are filled and the rest are hidden. Games
// beyond the last row have no row but stay in listing_, where ListedIndexOfName still finds them.
void SaveLoadDialog::RefreshListing() {
    listing_ = ListSavedGames();
    for (std::size_t n = 0; n < rows_.size(); ++n) {
        const bool used = n < listing_.size();
        ShowMenuPart(rows_[n], used);
        rowTexts_[n]->SetText(used ? listing_[n].name.c_str() : "");
    }
}

void SaveLoadDialog::Select(const std::int32_t index) {
    // An index outside the list becomes -1, which means no selection and unchecks every row.
    selected_ = index >= 0 && index < static_cast<std::int32_t>(listing_.size()) ? index : -1;
    for (std::size_t n = 0; n < rows_.size(); ++n) {
        if (static_cast<std::int32_t>(n) == selected_) {
            rows_[n]->SetStateBits(kControlChecked);
        } else {
            rows_[n]->ClearStateBits(kControlChecked);
        }
    }
}

// Entering the current state again does nothing: neither the list nor the typed name is reset.
// Panel 2 is the list shared by both pages; 0 belongs to the save page, 1 to the load page, 3 to
// the overwrite question and 4 to the delete question. Any other state, such as kClosed, leaves
// all of them hidden.
void SaveLoadDialog::SetState(const std::int32_t state) {
    if (state == state_) return;
    for (LayoutFrame* const panel : panels_) panel->Hide();
    // Cleared before the list is read again, so that no selection points into the old listing.
    Select(-1);
    ShowMessage("");
    switch (state) {
        case kSavePage:
            RefreshListing();
            panels_[2]->Show();
            panels_[0]->Show();
            nameEdit_->SetText("", true);
            SetFocus(nameEdit_, true, 0, nullptr);
            break;
        case kLoadPage:
            RefreshListing();
            EnableMenuControl(loadButton_, false);
            // No row is selected on a fresh load page, and an empty path makes kLoad return.
            path_.clear();
            panels_[2]->Show();
            panels_[1]->Show();
            break;
        case kDeleteQuestion:
            panels_[4]->Show();
            break;
        case kOverwriteQuestion:
            panels_[3]->Show();
            break;
        default:
            break;
    }
    state_ = state;
}

// More than a test: it also sets cleanName_, savePath_ and path_ from the edit box, and the save,
// delete and question steps read them afterwards. An empty cleaned name returns early and leaves
// both paths as they were, so use them only after a true result.
bool SaveLoadDialog::NameIsValid() {
    cleanName_ = CleanSaveName(nameEdit_->GetText());
    if (cleanName_.empty()) return false;
    savePath_ = SavedGamePathOf(cleanName_);
    path_ = savePath_;
    return !savePath_.empty();
}

// Compares without regard to case, so typing "castle" finds a listed "Castle" and leads to the
// overwrite question. Call it after NameIsValid, which sets cleanName_.
std::int32_t SaveLoadDialog::ListedIndexOfName() const {
    for (std::size_t n = 0; n < listing_.size(); ++n) {
        if (strcasecmp(listing_[n].name.c_str(), cleanName_.c_str()) == 0)
            return static_cast<std::int32_t>(n);
    }
    return -1;
}

void SaveLoadDialog::ShowSavingOverlay() {
    // Back to white, because an earlier save may have left its result colour on the text.
    overlayText_->SetColor(0xFFFFFFFFu);
    overlay_->Show();
    busy_ = true;
}

void SaveLoadDialog::FinishSaving(const bool success, const bool close) {
    overlayText_->SetText(MenuString(success ? names::kSavedString : names::kSaveFailedString).c_str());
    overlayText_->SetColor(success ? kSavedColour : kSaveFailedColour);
    // Starts the countdown that AdvanceTimer runs down to kSavingDone.
    if (close) closeIn_ = kCloseDelaySeconds;
}

// Expects savePath_ and cleanName_ from an earlier NameIsValid.
void SaveLoadDialog::Save() {
    ShowSavingOverlay();
    // The overlay shows the result, so the save page's message from before goes.
    ShowMessage("");
    const bool saved = SaveGameAndTell(savePath_, cleanName_);
    if (saved) {
        FinishSaving(true, true);
        return;
    }
    // A save that failed leaves the dialog open on its page, the typed name kept and the failure
    // told there, so the player may try another name or give up.
    overlay_->Hide();
    busy_ = false;
    // Read before SetState, which empties the edit box when it returns from the overwrite
    // question. The message is set last for the same reason, since SetState clears it too. After a
    // save straight from the save page SetState changes nothing.
    const std::string typed = nameEdit_->GetText();
    SetState(kSavePage);
    nameEdit_->SetText(typed.c_str(), true);
    ShowMessage(MenuString(names::kSaveFailedString));
}

// Answers a refused or finished question. A dialog opened on its own closes the menus, otherwise
// the save page comes back with a fresh list. The flag is cleared first, so it counts for one
// closing only.
void SaveLoadDialog::Back() {
    if (openedAlone_) {
        openedAlone_ = false;
        if (controller_ != nullptr) controller_->CloseMenus();
        return;
    }
    SetState(kSavePage);
}

void SaveLoadDialog::ShowMessage(const std::string& text) {
    message_ = text;
    if (messageText_ != nullptr) messageText_->SetText(text.c_str());
}

void SaveLoadDialog::HandleEvent(const std::int32_t action) {
    // A row click selects the row and then runs on as kListSelection, so the page's own reaction
    // is written once.
    if (action >= kFirstRow && action < kFirstRow + static_cast<std::int32_t>(rows_.size())) {
        Select(action - kFirstRow);
        HandleEvent(kListSelection);
        return;
    }
    switch (action) {
        case kCancel:
            if (busy_) return;
            if (openedAlone_) {
                openedAlone_ = false;
                if (controller_ != nullptr) controller_->CloseMenus();
                return;
            }
            // Closed before the menu page is shown, so that the next opening is a change of state
            // and sets up its page again.
            SetState(kClosed);
            if (controller_ != nullptr) controller_->ShowMenuPage(GameMenuPage::kMenu);
            return;
        case kSave:
            if (busy_ || !NameIsValid()) return;
            // A name not yet in the list is saved at once; a listed one goes through the overwrite
            // question and is saved on kOverwriteYes.
            if (ListedIndexOfName() < 0) {
                Save();
                return;
            }
            overwriteText_->SetText(MenuString(names::kOverwriteQuestion, cleanName_.c_str()).c_str());
            SetState(kOverwriteQuestion);
            return;
        case kDelete:
            if (busy_ || !NameIsValid() || ListedIndexOfName() < 0) return;
            // The text is set from cleanName_, while path_, set by the same NameIsValid call, is
            // the file kDeleteYes removes.
            deleteText_->SetText(MenuString(names::kDeleteQuestion, cleanName_.c_str()).c_str());
            SetState(kDeleteQuestion);
            return;
        case kLoad: {
            const GameMenuServices& services = GetGameMenuServices();
            if (busy_ || path_.empty() || !services.OffersLoads()) return;
            // Only kStarted closes the dialog. The other results leave the load page open with its
            // selection, so the player can pick another game.
            switch (services.LoadSavedGame(path_.c_str())) {
                case SavedGameLoad::kStarted:
                    SetState(kClosed);
                    if (controller_ != nullptr) controller_->CloseMenus();
                    return;
                case SavedGameLoad::kMapMissing:
                    ShowMessage(MenuString(names::kMapMissingString));
                    return;
                case SavedGameLoad::kMapMismatch:
                    ShowMessage(MenuString(names::kMapMismatchString));
                    return;
                case SavedGameLoad::kLoadFailed:
                    ShowMessage(MenuString(names::kLoadFailedString));
                    return;
            }
            return;
        }
        case kNo:
            Back();
            return;
        case kOverwriteYes:
        case kSaveNow:
            // kOverwriteYes follows a kSave that has already checked the name, so it uses the
            // stored path. kSaveNow has no such step before it and checks the name itself.
            if (busy_ || (action == kSaveNow && !NameIsValid())) return;
            Save();
            return;
        case kDeleteYes: {
            std::error_code error;
            // The path is made from a cleaned name: a file directly in the saves folder.
            std::filesystem::remove(path_, error);
            // The file is removed before this, because returning to the save page reads the folder
            // again.
            Back();
            RefreshListing();
            return;
        }
        case kSavingDone:
            overlay_->Hide();
            // Below zero the countdown is off; without this the next frame would raise kSavingDone
            // again.
            closeIn_ = -1.0f;
            SetState(kClosed);
            busy_ = false;
            if (controller_ != nullptr) {
                controller_->ShowMenuPage(GameMenuPage::kMenu);
                // Asked after ShowMenuPage, so that the menus close only when the controller's
                // menu is the current one.
                if (controller_->IsMenuCurrent()) controller_->CloseMenus();
            }
            return;
        case kListSelection:
        case kListActivation:
            // On the save page a chosen row fills in the name, and activation goes on to kSave,
            // where the overwrite question waits. On the load page it sets the path, and
            // activation loads at once. An empty selection disables the load button and clears the
            // path.
            if (state_ == kSavePage && selected_ >= 0) {
                nameEdit_->SetText(listing_[static_cast<std::size_t>(selected_)].name.c_str(), true);
                if (action == kListActivation) HandleEvent(kSave);
            } else if (state_ == kLoadPage) {
                EnableMenuControl(loadButton_, selected_ >= 0);
                path_ = selected_ >= 0 ? listing_[static_cast<std::size_t>(selected_)].path : std::string();
                if (action == kListActivation && selected_ >= 0) HandleEvent(kLoad);
            }
            return;
        case kNameChanged: {
            // A change notice that arrives while one is being handled is dropped.
            if (holdNameNotice_) return;
            holdNameNotice_ = true;
            const bool valid = NameIsValid();
            // ListedIndexOfName is asked only for a valid name. Typing a listed name therefore
            // checks its row and enables delete, while a new name enables save alone.
            const std::int32_t listed = valid ? ListedIndexOfName() : -1;
            Select(listed);
            EnableMenuControl(deleteButton_, listed >= 0);
            EnableMenuControl(saveButton_, valid);
            holdNameNotice_ = false;
            return;
        }
        default:
            return;
    }
}

// Only the two pages can be opened from outside; the questions need a name that HandleEvent has
// checked.
void SaveLoadDialog::ShowSubPage(const std::int32_t n) {
    if (n == kSavePage || n == kLoadPage) SetState(n);
}

int SaveLoadDialog::HandleKey(FrameKeyEvent& event) {
    const std::uint32_t key = event.key;
    if (!IsMenuLeaveKey(key)) return 0;
    // Escape is taken but does nothing while the result of a save is on show.
    if (key == kKeyEscape && busy_) return 1;
    PlayInterfaceSoundA();
    if (state_ == kSavePage || state_ == kLoadPage) {
        // Leaving goes back one step: from a page out of the dialog, from a question to Back.
        HandleEvent(kCancel);
    } else if (state_ == kDeleteQuestion || state_ == kOverwriteQuestion) {
        HandleEvent(kNo);
    }
    return 1;
}

int SaveLoadDialog::OnEvent(const std::int32_t value, platform::objects::Event* /*event*/) {
    // Buttons click; row choices and name changes are silent.
    if (value == kSave || value == kDelete || value == kLoad || value == kCancel || value == kNo ||
        value == kOverwriteYes || value == kDeleteYes)
        PlayInterfaceSoundA();
    HandleEvent(value);
    return 1;
}

// With 0.5 seconds left and frames of 0.2, the time falls to 0.3, 0.1 and then below zero, so the
// third frame raises kSavingDone.
void SaveLoadDialog::AdvanceTimer(const float seconds) {
    if (closeIn_ < 0.0f) return;
    closeIn_ -= seconds;
    if (closeIn_ <= 0.0f) HandleEvent(kSavingDone);
}

// The countdown moves only when the dialog is drawn, and before the base class draws, so an
// overlay that has run out is hidden in the same frame.
bool SaveLoadDialog::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    AdvanceTimer(elapsedSeconds);
    return LayoutFrame::PreDraw(elapsedSeconds, depth, clip);
}

}  // namespace tessera
