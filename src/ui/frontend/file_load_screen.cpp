/*
 * Runs the common part of a screen that lists files beside a map panel. A derived screen calls
 * FindFileFrames first and ShowFileList only after it returned true, since the list and buttons
 * are then used unchecked. Clicks and list events arrive at OnScreenEvent, which hands them to the
 * derived screen's methods or leaves.
 */
#include "ui/frontend/file_load_screen.h"

#include "sound/sound_plays.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"
#include "ui/frontend/controls/file_list_frame.h"
#include "ui/frontend/maps/map_info_panel_frame.h"
#include "ui/frontend/saves/saved_game_file.h"
#include "ui/frontend/screen_lookups.h"

namespace tessera {

using platform::objects::Event;

FileLoadScreen::FileLoadScreen(Frame* const parent, const std::uint32_t backdropWord, const FrameNames& names,
                               const int backRow)
    : FrontEndScreen(parent, backdropWord), names_(names), backRow_(backRow) {}

FileLoadScreen::~FileLoadScreen() {
    // Covers a screen destroyed without having gone through Leave.
    FrameRegistry::Unregister(this);
}

bool FileLoadScreen::FindFileFrames(const std::int32_t context) {
    // All four parts are looked up before the check, so a false result can leave some of them set.
    list_ =
        CreateUnderArea<frontend::FileListFrame>(names_.listDefinition, names_.listArea, context, listFrame_);
    mapInfo_ = CreateUnderArea<MapInfoPanelFrame>(names_.mapDefinition, names_.mapArea, context, mapFrame_);
    action_ = FindNamedFrame<ControlFrame>(names_.actionButton, context);
    back_ = FindNamedFrame<ControlFrame>(names_.backButton, context);
    return list_ != nullptr && mapInfo_ != nullptr && action_ != nullptr && back_ != nullptr;
}

void FileLoadScreen::ShowFileList(const int fileKind) {
    action_->SetHandler(kControlClickEvent, this, kAction, true);
    back_->SetHandler(kControlClickEvent, this, kBack, true);
    FrameRegistry::Register(this, kKeyEscape);
    Enter();
    // Activating a file sends the same number as the action button, so both end in RunAction.
    frontend::StartFileList(*list_, fileKind, *this, kSelected, kAction);
    if (!list_->IsFileSelected()) SetFocus(back_, true, 0, nullptr);
}

void FileLoadScreen::ShowSelectedSavedGameMap() {
    // Cleared first, so neither an empty selection nor an unreadable file leaves the previous map
    // showing.
    mapInfo_->Clear();
    if (!list_->IsFileSelected()) return;
    frontend::SavedGameFile file;
    if (file.ReadHeader(list_->GetSelectedFullPath().c_str()) != 1) {
        list_->RequestRescan();
        return;
    }
    mapInfo_->SetMapPath(file.mapPath().c_str());
}

void FileLoadScreen::LockControls() {
    lock_.Lock({action_, back_, list_});
}

void FileLoadScreen::Leave(const int row) {
    // A second request during the fade-out is dropped, and the first row stands.
    if (leaving()) return;
    FrameRegistry::Unregister(this);
    LeaveToRow(row);
}

void FileLoadScreen::OnKeyDown(FrameKeyEvent& event) {
    // Leave checks leaving() too, but without the test here the sound would play again on each
    // Escape during the fade-out.
    if (event.key != kKeyEscape || busy() || leaving()) return;
    PlayInterfaceSoundA();
    Leave(backRow_);
}

int FileLoadScreen::OnScreenEvent(const std::int32_t value, Event* const event) {
    switch (value) {
        case kAction:
            RunAction();
            return 1;
        case kBack:
            if (!busy()) Leave(backRow_);
            return 1;
        case kSelected:
            ShowSelection();
            return 1;
        default:
            return OnFileScreenEvent(value, event);
    }
}

}  // namespace tessera
