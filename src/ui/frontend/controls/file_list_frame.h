#pragma once
// A front-end list of the files of one kind below the kind's root folder, with the subfolders as
// entries to step into and an up entry below the root. Enter or a double-click on a folder enters
// it and on the up entry leaves the folder; Backspace, Left and a right-button click leave the
// folder, Right enters a selected folder. Activating a file is told to the item-activate handler.
// Every change of folder or kind lists the folder again at the next update.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/objects/event_dispatch.h"
#include "ui/frontend/controls/file_list_model.h"
#include "ui/frontend/controls/list_box_frame.h"

namespace tessera::frontend {

class FileListEntry final : public ListEntry {
  public:
    explicit FileListEntry(FileListEntryData data) : data(std::move(data)) {}
    const FileListEntryData data;

  private:
    ~FileListEntry() override = default;
};

// A row with the entry's name and, for a map, its player slots.
class FileListRow final : public ListRowFrame {
  public:
    explicit FileListRow(Frame* parent, ListClock clock = nullptr);
    void BindEntry(ListEntry* entry) override;
    TextFrame* numberText() const { return number_; }

  protected:
    ~FileListRow() override = default;

  private:
    TextFrame* number_ = nullptr;
};

class FileListFrame final : public ListBoxFrame {
  public:
    explicit FileListFrame(Frame* parent, ListClock clock = nullptr);

    void SetKind(int kind);
    void EnterFolder(const std::string& name);
    void LeaveFolder();
    void MakeSubfolderRoot();
    void RequestRescan() { rescan_ = true; }
    bool IsAtRoot() const { return folders_.IsAtRoot(); }
    // Lists the folder now when a change asked for it (the update does it otherwise).
    void RescanIfNeeded();

    std::int32_t FindEntryByName(const std::string& name) const;
    void SelectFirstFile();
    const FileListEntryData* GetSelectedEntry() const;
    bool IsFileSelected() const;
    std::string GetSelectedPath() const;
    // The selected file's path for opening it: below the base directory, or the pinned file's.
    std::string GetSelectedFullPath() const;
    std::string GetSelectedName() const;
    const std::string& GetSubfolder() const { return folders_.subfolder(); }
    const std::string& GetRootFolder() const { return folders_.root(); }
    int kind() const { return folders_.kind(); }

    // The readers that check files; the defaults read map headers through the map header cache
    // and a saved game's build from its file's own part.
    void SetChecks(FileListChecks checks) { checks_ = std::move(checks); }
    // Where the kinds' folders are; the program's base directory unless set.
    void SetBaseDirectory(std::string base) { base_ = std::move(base); }
    // A file of another folder listed first at the root, under the name, while it exists; an empty
    // path lists none.
    void SetPinnedFile(std::string path, std::string name);
    // Files activated (Enter or a double-click on a file) reach this handler.
    void SetItemActivateHandler(std::int32_t number, platform::objects::EventListener* listener, bool on);

    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;
    void OnKeyDown(FrameKeyEvent& event) override;

  protected:
    ~FileListFrame() override;
    ListRowFrame* CreateRow() override;

  private:
    class Relay final : public platform::objects::EventListener {
      public:
        explicit Relay(FileListFrame& list) : list_(list) {}
        int OnEvent(std::int32_t value, platform::objects::Event* event) override {
            return list_.OnListEvent(value, event);
        }

      private:
        FileListFrame& list_;
    };
    int OnListEvent(std::int32_t value, platform::objects::Event* event);
    // Enter, a double-click: step through a folder or the up entry, else tell of the file.
    void Activate(std::int32_t index, std::uint32_t button);
    std::string BaseDirectory() const;
    void EnsureFolder();

    ListClock clock_;
    Relay relay_{*this};
    FileListFolders folders_;
    FileListChecks checks_;
    std::string base_;
    FileListEntryData pinned_;
    bool rescan_ = true;
    bool selectFirst_ = false;
    std::int32_t activateNumber_ = 0;
    platform::objects::EventListener* activateListener_ = nullptr;
};

// A screen's list of files of the kind: its selection and activation handlers on the screen,
// listed now with the first file selected and the keyboard focus in it.
void StartFileList(FileListFrame& list, int kind, platform::objects::EventListener& screen,
                   std::int32_t selectedHandler, std::int32_t activatedHandler);

}  // namespace tessera::frontend
