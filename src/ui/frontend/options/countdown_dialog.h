#pragma once
// A confirmation that answers itself: unless the player accepts (the accept button or Enter) or
// cancels (the cancel button or Escape) within 15 seconds, it cancels, as if Escape was pressed.
// The seconds left show in its text and count down once a second; each showing starts again at
// 15, and the count stops once the dialog has been answered. A definition without one of its
// named parts does not open.

#include <cstdint>

#include "platform/objects/event_dispatch.h"
#include "ui/frames/dialog_frame.h"

namespace tessera {

class TextFrame;

inline constexpr const char* kCountdownAcceptButton = "CountdownAcceptButton";
inline constexpr const char* kCountdownCancelButton = "CountdownCancelButton";
inline constexpr const char* kCountdownText = "CountdownText";

class CountdownDialog final : public DialogFrame {
  public:
    static constexpr std::uint32_t kSeconds = 15;

    CountdownDialog(Frame* parent, std::int32_t creationValue, std::int32_t orderValue)
        : DialogFrame(parent, creationValue, orderValue) {}

    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    void Show() override;
    void Hide() override;
    void OnKeyDown(FrameKeyEvent& event) override;
    // Closed: its keys and its count go with it.
    void Detach() override;
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;

    // The time passing: a second step for each whole second, the last one cancelling.
    void Advance(float seconds);
    std::uint32_t secondsLeft() const { return secondsLeft_; }
    bool counting() const { return counting_; }
    TextFrame* countdownText() const { return text_; }

  protected:
    ~CountdownDialog() override = default;

  private:
    // The dialog's own answers end the count before its owner hears them.
    class Ending final : public platform::objects::EventListener {
      public:
        explicit Ending(CountdownDialog& dialog) : dialog_(dialog) {}
        int OnEvent(std::int32_t, platform::objects::Event*) override {
            dialog_.StopCounting();
            return 0;
        }

      private:
        CountdownDialog& dialog_;
    };

    void StartCounting();
    void StopCounting();
    void BindKeys();

    TextFrame* text_ = nullptr;
    Ending ending_{*this};
    std::uint32_t secondsLeft_ = 0;
    float sinceStep_ = 0.0f;
    bool counting_ = false;
};

}  // namespace tessera
