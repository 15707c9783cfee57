/*
 * Runs a dialog that copies the saved replay to a typed name and deletes listed replays. Button,
 * edit box, list and popup events all arrive in OnEvent, which passes them on to Save, AskDelete,
 * UpdateButtons or WriteReplay. ComposePath turns the box's text into fileName_ and path_, which
 * the list lookup, the questions and the file operations then share. LoadFromDefinition must
 * succeed before the dialog is shown, and while it is shown its owner's keys and frames are off.
 */
#include "ui/frontend/replays/replay_save_dialog.h"

#include <filesystem>
#include <system_error>

#include "net/net_names.h"
#include "net/net_session.h"
#include "platform/app/application.h"
#include "platform/support/debug_log.h"
#include "ui/frames/button_frame.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/edit_box_frame.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_registry.h"
#include "ui/frontend/controls/file_list_frame.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/replays/replay_file_name.h"
#include "ui/frontend/score/score_screen.h"

namespace tessera {
namespace {

using platform::objects::Event;

constexpr std::size_t kTextSize = 512;
// Longer than a file name may be: ReplayFileNameOf shortens the text to 40 bytes by default, so 50
// typed "x" are saved as 40.
constexpr std::int32_t kNameBoxLength = 200;
// A popup with two buttons answering 1 and 2.

constexpr const char* kSaveButtonName = "ReplaySaveButton";
constexpr const char* kDeleteButtonName = "ReplayDeleteButton";
constexpr const char* kCancelButtonName = "ReplayCancelButton";
constexpr const char* kNameBoxName = "ReplayNameBox";
constexpr const char* kListAreaName = "ReplayListArea";
// The file list is made from the definition its class is registered under.
constexpr const char* kListDefinition = "FileList";
constexpr const char* kOverwriteString = "ReplayOverwriteQuestion";
constexpr const char* kDeleteString = "ReplayDeleteQuestion";

std::string DefinitionText(const char* const name) {
    char text[kTextSize];
    return GetDefinitionString(name, text, sizeof text) != 0 ? text : "";
}

}  // namespace

ReplaySaveDialog::ReplaySaveDialog(Frame* const parent) : LayoutFrame(parent, 0, 0) {}

ReplaySaveDialog::~ReplaySaveDialog() {
    // SetVisible registers the dialog for Escape, and a destroyed dialog must not stay in the
    // registry.
    FrameRegistry::Unregister(this);
}

bool ReplaySaveDialog::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    save_ = dynamic_cast<ControlFrame*>(GetFrameByName(kSaveButtonName, context));
    delete_ = dynamic_cast<ControlFrame*>(GetFrameByName(kDeleteButtonName, context));
    cancel_ = dynamic_cast<ControlFrame*>(GetFrameByName(kCancelButtonName, context));
    nameBox_ = dynamic_cast<EditBoxFrame*>(GetFrameByName(kNameBoxName, context));
    listArea_ = dynamic_cast<LayoutFrame*>(GetFrameByName(kListAreaName, context));
    if (save_ == nullptr || delete_ == nullptr || cancel_ == nullptr || nameBox_ == nullptr || listArea_ == nullptr)
        return false;
    save_->SetHandler(kControlClickEvent, this, kSaveHandler, true);
    delete_->SetHandler(kControlClickEvent, this, kDeleteHandler, true);
    cancel_->SetHandler(kControlClickEvent, this, kCancelHandler, true);
    save_->SetEnabled(false);
    delete_->SetEnabled(false);
    nameBox_->SetMaxLength(kNameBoxLength);
    // Enter reaches Save without passing the button, which is why Save itself tests whether the
    // button is enabled.
    nameBox_->SetHandler(kEditEnterEvent, this, kSaveHandler, true);
    nameBox_->SetHandler(kEditEscapeEvent, this, kCancelHandler, true);
    listFrame_ = CreateFrameFromDefinition(kListDefinition, listArea_, 0, context);
    list_ = dynamic_cast<frontend::FileListFrame*>(listFrame_.Get());
    if (list_ == nullptr) {
        platform::support::DebugLog(platform::support::LogLevel::kWarning, "ReplaySaveDialog lacks its %s",
                                    kListDefinition);
        return false;
    }
    SetFrameAllPoints(*list_, *listArea_, true);
    list_->SetSelectionChangeHandler(kSelectionHandler, this, true);
    list_->SetItemActivateHandler(kActivateHandler, this, true);
    return true;
}

void ReplaySaveDialog::SetBaseDirectory(std::string base) {
    base_ = std::move(base);
    if (list_ != nullptr) list_->SetBaseDirectory(base_);
}

std::string ReplaySaveDialog::BaseDirectory() const {
    if (!base_.empty()) return base_;
    char base[260] = {};
    platform::app::GetBaseDirectory(base, sizeof base);
    return base;
}

void ReplaySaveDialog::SetVisible(const bool visible) {
    if (visible) {
        // Done on the first showing only; later ones keep the list's kind and root as they are.
        if (!listed_) {
            list_->SetKind(frontend::kFileKindReplays);
            list_->MakeSubfolderRoot();
            listed_ = true;
        }
        // The owner gives up its keys before the dialog takes Escape; hiding undoes this in
        // reverse, unregistering the dialog before the owner binds its keys again.
        if (owner_ != nullptr) {
            FrameRegistry::Unregister(owner_);
            owner_->EnableOwnFrames(false);
        }
        FrameRegistry::Register(this, kKeyEscape);
        Show();
        nameBox_->SetHandler(kEditTextChangedEvent, this, kNameChangedHandler, true);
        SetFocus(nameBox_, true, 0, nullptr);
        // Opening is no text change, so the buttons are brought in line with the box by hand.
        UpdateButtons();
        return;
    }
    FrameRegistry::Unregister(this);
    if (owner_ != nullptr) {
        owner_->BindKeys();
        owner_->EnableOwnFrames(true);
    }
    Hide();
}

bool ReplaySaveDialog::ComposePath() {
    // Cleared first, so a refused name leaves both path_ and fileName_ empty and no earlier path
    // can be used by mistake.
    path_.clear();
    fileName_ = frontend::ReplayFileNameOf(nameBox_->GetText());
    if (fileName_.empty()) return false;
    // The name holds no separator, so the file lands in the list's folder below the replay root.
    path_ = (std::filesystem::path(BaseDirectory()) / (list_->GetRootFolder() + list_->GetSubfolder() + fileName_ +
                                                       net_names::kReplayExtension))
                .string();
    return true;
}

std::int32_t ReplaySaveDialog::FindPathInList() const {
    // Looks up the cleaned name without its extension, not the raw text of the box; -1 means there
    // is no such entry.
    return fileName_.empty() ? -1 : list_->FindEntryByName(fileName_);
}

void ReplaySaveDialog::UpdateButtons() {
    // Off while the list and buttons change, so that no text change made here calls this method
    // again; both branches reach the line that turns it back on.
    nameBox_->SetHandler(kEditTextChangedEvent, this, kNameChangedHandler, false);
    list_->RescanIfNeeded();
    if (ComposePath()) {
        // Any accepted name can be saved, but only a listed one deleted: a new "my game" gives -1,
        // which leaves save on and delete off.
        const std::int32_t found = FindPathInList();
        list_->SetSelectedIndex(found, false);
        save_->SetEnabled(true);
        delete_->SetEnabled(found >= 0);
    } else {
        list_->SetSelectedIndex(-1, false);
        save_->SetEnabled(false);
        delete_->SetEnabled(false);
    }
    nameBox_->SetHandler(kEditTextChangedEvent, this, kNameChangedHandler, true);
}

void ReplaySaveDialog::Ask(const char* const questionString, const std::int32_t code, const std::int32_t enterResult,
                           const std::int32_t escapeResult) {
    // Cut after the name is in, so the whole question stays within 511 bytes however long the
    // definition's text is.
    const std::string text = frontend::WithName(DefinitionText(questionString), fileName_).substr(0, kTextSize - 1);
    ShowMessagePopup(kPopupLayoutTwo, text.c_str(), code, this, enterResult, escapeResult, true);
}

void ReplaySaveDialog::Save() {
    // Composed again from the box, so the lookup and the write use the name as it stands now.
    if (!save_->IsEnabled() || !ComposePath()) return;
    if (FindPathInList() < 0) {
        WriteReplay();
        return;
    }
    // Enter answers 1, which OnEvent takes as consent to write; Escape answers 2, which changes
    // nothing.
    Ask(kOverwriteString, kOverwriteAnswerHandler, 1, 2);
}

void ReplaySaveDialog::AskDelete() {
    if (!delete_->IsEnabled() || !ComposePath()) return;
    // Enter and Escape both keep the file: only the popup's first button deletes.
    Ask(kDeleteString, kDeleteAnswerHandler, 2, 4);
}

void ReplaySaveDialog::WriteReplay() {
    // On failure the dialog stays open with the typed name, so the user can try another.
    if (!NetCopySavedReplay(path_.c_str())) {
        platform::support::DebugLog(platform::support::LogLevel::kWarning, "the replay cannot be saved as %s",
                                    path_.c_str());
        return;
    }
    list_->RequestRescan();
    // The owner is told while the dialog is still up; hiding it then gives the owner its keys and
    // frames back.
    if (owner_ != nullptr) owner_->ReplaySaved();
    SetVisible(false);
}

void ReplaySaveDialog::OnKeyDown(FrameKeyEvent& event) {
    if (event.key == kKeyEscape) SetVisible(false);
}

int ReplaySaveDialog::OnEvent(const std::int32_t value, Event* const event) {
    switch (value) {
        case kSelectionHandler:
            // Copying the selected name into the box lets Save and AskDelete work from the box
            // alone.
            if (list_->IsFileSelected()) nameBox_->SetText(list_->GetSelectedName().c_str(), true);
            return 1;
        // Activating a list entry takes the same route as the save button and Enter, including the
        // overwrite question.
        case kActivateHandler:
        case kSaveHandler:
            Save();
            return 1;
        case kNameChangedHandler:
            UpdateButtons();
            return 1;
        case kOverwriteAnswerHandler:
            // Writes to the path_ that Save composed before it asked.
            if (event != nullptr && event->data == 1) WriteReplay();
            return 1;
        case kDeleteAnswerHandler:
            if (event != nullptr && event->data == 1 && ComposePath()) {
                std::error_code error;
                // With an error_code a failed removal does not throw; the rescan then has the list
                // follow what is on disk.
                std::filesystem::remove(path_, error);
                list_->RequestRescan();
                nameBox_->SetText("", true);
            }
            return 1;
        case kDeleteHandler:
            AskDelete();
            return 1;
        case kCancelHandler:
            SetVisible(false);
            return 1;
        default:
            return 1;
    }
}

}  // namespace tessera
