/*
 * Lets the main menu replay the last game through two dialogs over a shade. Open shows the options
 * dialog, whose accept comes back through OnEvent to StartLastReplay; that checks the file and
 * then plays it, reports a problem in a popup, or asks in the version dialog. The path waits in
 * asked_ and the chosen switches in switches_ while that question is open. The dialogs and the
 * shade are made on first use and afterwards only hidden and shown; the destructor closes them.
 */
#include "ui/frontend/menus/last_replay_row.h"

#include "base/game_utilities.h"
#include "net/net_session.h"
#include "net/replay_stream.h"
#include "net/replay_switches.h"
#include "ui/frames/file_frame.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_layout.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/replays/replay_file_name.h"
#include "ui/frontend/replays/replay_options_dialog.h"
#include "ui/frontend/replays/replay_screen_names.h"
#include "ui/frontend/replays/replay_version_dialog.h"
#include "ui/frontend/replays/replay_watch.h"
#include "ui/frontend/screen_lookups.h"
#include "ui/frontend/screen_table.h"

namespace tessera {
namespace {

namespace names = replay_screen_names;
using platform::objects::Event;
using platform::objects::RefPtr;

constexpr std::size_t kTextSize = 512;
constexpr std::uint32_t kShadeColour = 0xAA000000u;
constexpr FramePoint kCentre = 4;

void Popup(const std::string& text) {
    ShowMessagePopup(kPopupLayoutOk, text.c_str(), 0, nullptr, 0, 4, true);
}

std::string Text(const char* const name) {
    return DefinitionTextOr(name, name, kTextSize);
}

// The dialog of the definition, centred over the screen and telling the row its answers.
template <typename Dialog>
Dialog* MakeDialog(const char* const definition, LayoutFrame& screen, RefPtr<LayoutFrame>& holder,
                   LastReplayRow& row, const std::int32_t accepted, const std::int32_t cancelled) {
    // The holder keeps the reference; the returned pointer is a typed view of the same frame and
    // is good only as long as the holder is.
    holder = CreateFrameFromDefinition(definition, &screen, 0, 0);
    auto* const dialog = dynamic_cast<Dialog*>(holder.Get());
    if (dialog == nullptr) {
        // A frame of another type is closed and the holder emptied, so a later call can try again.
        if (holder != nullptr) holder->Close(true);
        holder = nullptr;
        return nullptr;
    }
    // Points set by the definition are dropped, so that the centre alone places the dialog.
    ClearFramePoints(*dialog, false);
    SetFramePoint(*dialog, kCentre, screen, kCentre, 0.0f, 0.0f, true);
    // Each dialog gets its own pair of codes, by which OnEvent tells whose button was pressed.
    dialog->RegisterHandler(kDialogAcceptEvent, &row, accepted);
    dialog->RegisterHandler(kDialogCancelEvent, &row, cancelled);
    return dialog;
}

}  // namespace

// The dialogs have this row registered as their listener, so they are closed together with it.
LastReplayRow::~LastReplayRow() {
    for (RefPtr<LayoutFrame>* const holder : {&optionsHolder_, &versionHolder_}) {
        if (*holder != nullptr) (*holder)->Close(true);
    }
    if (shade_ != nullptr) shade_->Close(true);
}

// Visibility is what counts, since a dialog that was closed still exists, hidden.
bool LastReplayRow::open() const {
    return (options_ != nullptr && options_->IsVisible()) || (version_ != nullptr && version_->IsVisible());
}

void LastReplayRow::ShowShade(const bool shown) {
    if (shade_ == nullptr) {
        // Hiding a shade that was never made does not create one.
        if (!shown) return;
        shade_ = RefPtr<FileFrame>::Adopt(FileFrame::Create(&screen_, 0, 0));
        SetFrameAllPoints(*shade_, screen_, true);
        shade_->SetBlendMode(2);
        shade_->SetColor(kShadeColour);
    }
    SetFrameShown(shade_.Get(), shown);
}

bool LastReplayRow::Open() {
    if (options_ == nullptr)
        options_ = MakeDialog<ReplayOptionsDialog>(kOptionsDefinition, screen_, optionsHolder_, *this,
                                                   kOptionsAccepted, kOptionsCancelled);
    // Returning before the shade is shown keeps the menu from staying dimmed with no dialog to
    // close.
    if (options_ == nullptr) return false;
    ShowShade(true);
    options_->Show();
    return true;
}

void LastReplayRow::Close() {
    if (options_ != nullptr) options_->Hide();
    if (version_ != nullptr) version_->Hide();
    // The path is forgotten here, so a caller that still needs it has to copy it before calling
    // Close.
    asked_.clear();
    ShowShade(false);
}

void LastReplayRow::StartLastReplay() {
    // Runs on the accept of the options dialog, so options_ exists. The switches are kept in the
    // row because the version question may come between this and the playing.
    for (int n = 0; n < 3; ++n) switches_[static_cast<std::size_t>(n)] = options_->IsSwitchChecked(n);
    const std::string path = NetLastReplayPath();
    const frontend::ReplayFacts facts = frontend::CheckReplayFile(path);
    switch (facts.check) {
        case frontend::ReplayCheck::kUnreadable:
            // The dialog and the shade go first, so the message stands over the plain menu.
            Close();
            Popup(frontend::WithName(Text(names::kUnreadableString), facts.reason));
            return;
        case frontend::ReplayCheck::kMapMissing:
            Close();
            Popup(frontend::WithName(Text(names::kMapMissingString), facts.mapPath));
            return;
        case frontend::ReplayCheck::kOtherBuild:
            // Only the dialog is hidden and not the whole row closed: the shade stays up for the
            // version dialog, and asked_ must outlast the question.
            options_->Hide();
            asked_ = path;
            AskAboutVersion(facts.version, facts.build);
            return;
        case frontend::ReplayCheck::kReady:
            Close();
            // The switches are set before the replay starts.
            NetSetReplaySwitches(switches_[0], switches_[1], switches_[2]);
            frontend::WatchReplay(path, kMainMenuRow);
            return;
    }
}

void LastReplayRow::AskAboutVersion(const std::uint32_t version, const std::uint32_t build) {
    if (version_ == nullptr)
        version_ = MakeDialog<ReplayVersionDialog>(kVersionDefinition, screen_, versionHolder_, *this,
                                                   kVersionAccepted, kVersionCancelled);
    if (version_ == nullptr) {
        // Without the question the replay of another build is not played.
        Close();
        return;
    }
    version_->SetFileVersion(version);
    version_->SetFileBuild(build);
    version_->SetProgramVersion(kReplayHeadValue);
    version_->SetProgramBuild(static_cast<std::uint32_t>(kBuildNumber));
    // The qualified call is not dispatched virtually: LayoutFrame's own Show runs, even if the
    // dialog has one of its own.
    version_->LayoutFrame::Show();
}

int LastReplayRow::OnEvent(const std::int32_t value, Event* /*event*/) {
    switch (value) {
        case kOptionsAccepted:
            StartLastReplay();
            return 1;
        case kVersionAccepted: {
            // Copied first, because Close empties asked_.
            const std::string path = asked_;
            Close();
            // Another build's replay is watched with the observer switch on.
            NetSetReplaySwitches(true, switches_[1], switches_[2]);
            if (!path.empty()) frontend::WatchReplay(path, kMainMenuRow);
            return 1;
        }
        case kOptionsCancelled:
        // Both cancels lead back to the menu; cancelling the version question does not reopen the
        // options.
        case kVersionCancelled:
            Close();
            return 1;
        default:
            return 1;
    }
}

}  // namespace tessera
