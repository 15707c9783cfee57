#include "editor/dialogs/doodad_properties_dialog.h"

namespace tessera {
namespace {

DoodadPropertiesDialogStandIn*& Last() {
    static DoodadPropertiesDialogStandIn* last = nullptr;
    return last;
}

}  // namespace

DoodadPropertiesDialogStandIn::~DoodadPropertiesDialogStandIn() {
    if (Last() == this) Last() = nullptr;
}

void DoodadPropertiesDialogStandIn::SetCloseCallback(const CloseCallback callback, void* const context) {
    callback_ = callback;
    context_ = context;
}

int DoodadPropertiesDialogStandIn::Close(const bool ok) {
    if (!shown_ || callback_ == nullptr) return 1;
    // The records are copied: the callback may destroy the dialog's owner's hold on it.
    const std::vector<DoodadPropertiesRecord> records = records_;
    const int result = callback_(context_, ok, records);
    if (result != 0) {
        shown_ = false;
        if (Last() == this) Last() = nullptr;
    }
    return result;
}

void RegisterDoodadPropertiesDialog() {
    class StandInDialogs final : public DoodadPropertiesDialogs {
      public:
        std::unique_ptr<DoodadPropertiesDialog> Open(void* /*editorWindow*/) const override {
            auto dialog = std::make_unique<DoodadPropertiesDialogStandIn>();
            Last() = dialog.get();
            return dialog;
        }
    };
    static const StandInDialogs dialogs;
    DoodadPropertiesDialogPort::Install(dialogs);
}

DoodadPropertiesDialogStandIn* LastDoodadPropertiesDialog() {
    return Last();
}

}  // namespace tessera
