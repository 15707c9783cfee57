#pragma once
// What the screens share that list the files of one kind beside the map of the one selected (a
// saved game to continue or to host, a replay to watch): the list and the map panel made under
// their areas, an action button and a back button, a new selection shown on the panel, and Back
// or Escape leaving to the screen the player came from, never while the screen's request runs.

#include <cstdint>

#include "platform/objects/ref_object.h"
#include "ui/frontend/control_lock.h"
#include "ui/frontend/front_end_screen.h"

namespace tessera {

class ControlFrame;
class MapInfoPanelFrame;

namespace frontend {
class FileListFrame;
}

class FileLoadScreen : public FrontEndScreen {
  public:
    enum Handler : std::int32_t {
        kAction = kFirstScreenHandler,
        kBack,
        kSelected,
        // A screen numbers its own handlers from here.
        kFirstFileScreenHandler,
    };

    // The names the screen's definition gives its parts.
    struct FrameNames {
        const char* listDefinition;
        const char* listArea;
        const char* mapDefinition;
        const char* mapArea;
        const char* actionButton;
        const char* backButton;
    };

    void OnKeyDown(FrameKeyEvent& event) override;

    bool busy() const { return lock_.locked(); }
    frontend::FileListFrame* list() const { return list_; }

  protected:
    FileLoadScreen(Frame* parent, std::uint32_t backdropWord, const FrameNames& names, int backRow);
    ~FileLoadScreen() override;

    // Makes the list and the map panel and finds the two buttons; false when one is missing.
    bool FindFileFrames(std::int32_t context);
    // The buttons and Escape reach the screen, it enters, and the files of the kind are listed
    // with the first one selected (the focus on Back when there is none).
    void ShowFileList(int fileKind);

    // The action button's click, or a file's activation.
    virtual bool RunAction() = 0;
    // The list's selection changed.
    virtual void ShowSelection() = 0;
    // A handler number of the screen's own.
    virtual int OnFileScreenEvent(std::int32_t /*value*/, platform::objects::Event* /*event*/) { return 1; }

    // The map of the selected saved game on the panel; a file that no longer reads is listed again.
    void ShowSelectedSavedGameMap();
    // The buttons and the list stay disabled until the request's end unlocks them.
    void LockControls();
    void UnlockControls() { lock_.Unlock(); }
    void Leave(int row);

    MapInfoPanelFrame* mapInfo() const { return mapInfo_; }
    ControlFrame* actionButton() const { return action_; }
    ControlFrame* backButton() const { return back_; }

  private:
    int OnScreenEvent(std::int32_t value, platform::objects::Event* event) final;

    const FrameNames names_;
    const int backRow_;
    frontend::FileListFrame* list_ = nullptr;
    MapInfoPanelFrame* mapInfo_ = nullptr;
    ControlFrame* action_ = nullptr;
    ControlFrame* back_ = nullptr;
    ControlLock lock_;
    platform::objects::RefPtr<LayoutFrame> listFrame_;
    platform::objects::RefPtr<LayoutFrame> mapFrame_;
};

}  // namespace tessera
