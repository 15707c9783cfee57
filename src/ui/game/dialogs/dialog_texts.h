#pragma once
// What the in-game dialogs share: the texts with a number in them, the check boxes they set
// from the game, and the making of a dialog from its definition.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/objects/event_dispatch.h"
#include "platform/objects/ref_object.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/layout_frame.h"

namespace tessera {

class CheckBoxFrame;
class Frame;

// The longest name a dialog row shows, terminator included.
inline constexpr std::size_t kDialogNameLimit = 64;

// The named definition string with the number where "%d" stands, or after it when it has none;
// cut to limit - 1 characters.
std::string FormatNumberText(const char* formatName, std::int64_t number, std::size_t limit);
// The name of a player without one: the format with the player's number (slot + 1).
inline std::string FormatDefaultName(const char* formatName, const int slot) {
    return FormatNumberText(formatName, slot + 1, kDialogNameLimit);
}

// Checks or unchecks the box as the game says, without telling its listeners.
void SetBoxChecked(CheckBoxFrame* box, bool on);

// Hands the events of a dialog's buttons to its HandleEvent, with the value each was registered
// with.
template <typename Dialog>
class DialogActionListener final : public platform::objects::EventListener {
  public:
    explicit DialogActionListener(Dialog& dialog) : dialog_(dialog) {}
    int OnEvent(std::int32_t value, platform::objects::Event* event) override {
        return event != nullptr ? dialog_.HandleEvent(value) : 0;
    }

  private:
    Dialog& dialog_;
};

// Logs that the definition is missing or not of its class.
void LogMissingDialog(const char* definition);
// The frame of the definition when it is of the class T; null (logged, the made frame closed)
// otherwise.
template <typename T>
platform::objects::RefPtr<T> CreateDialogFrame(const char* definition, Frame* parent, std::int32_t order,
                                               std::int32_t id) {
    auto made = CreateFrameFromDefinition(definition, parent, order, id);
    platform::objects::RefPtr<T> frame(dynamic_cast<T*>(made.Get()));
    if (frame != nullptr) return frame;
    LogMissingDialog(definition);
    if (made != nullptr) made->Close(true);
    return nullptr;
}

}  // namespace tessera
