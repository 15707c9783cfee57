#pragma once
// The chat's edit box: besides editing, Alt with N, R or W gives its listener a hot key (code 0
// insert the selected name, 1 whisper to the last whisperer, 2 whisper to the selected name), and
// F1 code 3 (the service's text). Without a listener, or without Alt, a key is edited as in any
// edit box.

#include <cstdint>

#include "platform/objects/event_dispatch.h"
#include "ui/frames/edit_box_frame.h"

namespace tessera {

inline constexpr const char* kOnlineChatEditBoxDefinition = "ChatEditBox";

class OnlineChatEditBox final : public EditBoxFrame {
  public:
    static constexpr std::int32_t kInsertName = 0;
    static constexpr std::int32_t kWhisperBack = 1;
    static constexpr std::int32_t kWhisperSelected = 2;
    static constexpr std::int32_t kServiceText = 3;
    static constexpr std::int32_t kNoHotKey = -1;

    explicit OnlineChatEditBox(Frame* parent) : EditBoxFrame(parent, 0, 0) {}
    // The listener hears an event whose data is the hot key's code; a null listener removes it.
    void SetHotKeyHandler(std::int32_t handler, platform::objects::EventListener* listener);
    void OnKeyDown(FrameKeyEvent& event) override;

    // The hot key of a key (the interface's code: a letter is its upper-case character).
    static std::int32_t HotKeyOf(std::uint32_t key, bool altHeld, bool listening);

  protected:
    ~OnlineChatEditBox() override = default;

  private:
    platform::objects::EventListener* listener_ = nullptr;
    std::int32_t handler_ = 0;
};

}  // namespace tessera
