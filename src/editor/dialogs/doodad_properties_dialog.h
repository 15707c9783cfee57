#pragma once
// The properties dialog of placed doodads and destructables. Until the editor's widget toolkit
// shows it, the dialog keeps the records it is given; Close hands them back as the dialog's OK or
// cancel would, so the editor's code and tests can drive it headless.

#include <memory>
#include <vector>

#include "world/placed/doodad_layer.h"

namespace tessera {

class DoodadPropertiesDialogStandIn final : public DoodadPropertiesDialog {
  public:
    ~DoodadPropertiesDialogStandIn() override;
    void SetCloseCallback(CloseCallback callback, void* context) override;
    void SetRecords(const std::vector<DoodadPropertiesRecord>& records) override { records_ = records; }
    void Show() override { shown_ = true; }
    void EndDialog() override { Close(false); }

    bool IsShown() const { return shown_; }
    std::vector<DoodadPropertiesRecord>& Records() { return records_; }
    // The callback's answer: 0 keeps the dialog open.
    int Close(bool ok);

  private:
    CloseCallback callback_ = nullptr;
    void* context_ = nullptr;
    std::vector<DoodadPropertiesRecord> records_;
    bool shown_ = false;
};

// Makes the layers open this dialog; the last one made is kept for the caller to drive.
void RegisterDoodadPropertiesDialog();
DoodadPropertiesDialogStandIn* LastDoodadPropertiesDialog();

}  // namespace tessera
