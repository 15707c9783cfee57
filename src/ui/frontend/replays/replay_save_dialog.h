#pragma once
// The score screen's dialog that saves the finished game's replay: the replay folder in a file
// list, a name box, and Save, Delete and Cancel. Saving over a file and deleting one ask first.
// While it is shown it holds the owner's keys and disables the owner's buttons.

#include <array>
#include <cstdint>
#include <string>

#include "platform/objects/event_dispatch.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/layout_frame.h"

namespace tessera {

class ControlFrame;
class EditBoxFrame;
class ScoreScreen;

namespace frontend {
class FileListFrame;
}

class ReplaySaveDialog final : public LayoutFrame, public platform::objects::EventListener {
  public:
    static constexpr std::int32_t kSelectionHandler = 0;
    static constexpr std::int32_t kActivateHandler = 1;
    static constexpr std::int32_t kNameChangedHandler = 2;
    static constexpr std::int32_t kOverwriteAnswerHandler = 3;
    static constexpr std::int32_t kDeleteAnswerHandler = 4;
    static constexpr std::int32_t kSaveHandler = 5;
    static constexpr std::int32_t kDeleteHandler = 6;
    static constexpr std::int32_t kCancelHandler = 7;

    explicit ReplaySaveDialog(Frame* parent);

    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;
    void OnKeyDown(FrameKeyEvent& event) override;

    void SetOwner(ScoreScreen* owner) { owner_ = owner; }
    void SetVisible(bool visible);
    // Where replays are saved; the program's base directory unless set.
    void SetBaseDirectory(std::string base);

    frontend::FileListFrame* fileList() const { return list_; }
    EditBoxFrame* nameBox() const { return nameBox_; }
    ControlFrame* saveButton() const { return save_; }
    ControlFrame* deleteButton() const { return delete_; }
    // The full path the name box's text makes; empty when it makes none.
    const std::string& path() const { return path_; }

  protected:
    ~ReplaySaveDialog() override;

  private:
    bool ComposePath();
    std::int32_t FindPathInList() const;
    void UpdateButtons();
    void Save();
    void AskDelete();
    void WriteReplay();
    void Ask(const char* questionString, std::int32_t code, std::int32_t enterResult, std::int32_t escapeResult);
    std::string BaseDirectory() const;

    ScoreScreen* owner_ = nullptr;
    ControlFrame* save_ = nullptr;
    ControlFrame* delete_ = nullptr;
    ControlFrame* cancel_ = nullptr;
    EditBoxFrame* nameBox_ = nullptr;
    LayoutFrame* listArea_ = nullptr;
    LayoutFramePtr listFrame_;
    frontend::FileListFrame* list_ = nullptr;
    bool listed_ = false;
    std::string base_;
    std::string path_;
    std::string fileName_;
};

}  // namespace tessera
