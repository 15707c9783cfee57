#pragma once
// The main menu's way to watch the last game again: the replay switches' dialog over a dimmed
// menu; its accept checks the last replay and plays it, asking first in the version dialog when
// another build recorded it. After the replay the front end comes back to the main menu.

#include <array>
#include <cstdint>
#include <string>

#include "platform/objects/event_dispatch.h"
#include "platform/objects/ref_object.h"
#include "ui/frames/file_frame.h"
#include "ui/frames/layout_frame.h"

namespace tessera {

class ReplayOptionsDialog;
class ReplayVersionDialog;

class LastReplayRow final : public platform::objects::EventListener {
  public:
    enum Handler : std::int32_t {
        kOptionsAccepted = 8,
        kOptionsCancelled,
        kVersionAccepted,
        kVersionCancelled
    };
    static constexpr const char* kOptionsDefinition = "ReplayOptionsDialog";
    static constexpr const char* kVersionDefinition = "ReplayVersionDialog";

    // The dialogs stand over the screen, which outlives the row.
    explicit LastReplayRow(LayoutFrame& screen) : screen_(screen) {}
    ~LastReplayRow();
    LastReplayRow(const LastReplayRow&) = delete;
    LastReplayRow& operator=(const LastReplayRow&) = delete;

    // Shows the switches' dialog; false when its definition does not make one.
    bool Open();
    // Closes whichever dialog is open (Escape on the menu).
    void Close();
    bool open() const;
    // The switches taken from the dialog when the replay was accepted.
    const std::array<bool, 3>& switches() const { return switches_; }
    ReplayOptionsDialog* optionsDialog() const { return options_; }
    ReplayVersionDialog* versionDialog() const { return version_; }

    int OnEvent(std::int32_t value, platform::objects::Event* event) override;

  private:
    void StartLastReplay();
    void AskAboutVersion(std::uint32_t version, std::uint32_t build);
    void ShowShade(bool shown);

    LayoutFrame& screen_;
    platform::objects::RefPtr<LayoutFrame> optionsHolder_;
    platform::objects::RefPtr<LayoutFrame> versionHolder_;
    platform::objects::RefPtr<FileFrame> shade_;
    ReplayOptionsDialog* options_ = nullptr;
    ReplayVersionDialog* version_ = nullptr;
    std::string asked_;
    std::array<bool, 3> switches_{};
};

}  // namespace tessera
