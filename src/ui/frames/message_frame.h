#pragma once
// The on-screen message log: a stack of short-lived text messages, each in its own font and
// colour. A message lives until its timer runs out, then fades out over a few updates and leaves
// the display.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/text/fonts.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/layout_frame.h"

namespace tessera {

// Arrangement flags.
inline constexpr std::uint32_t kMessagesFromTop = 0x1;
inline constexpr std::uint32_t kMessagesOneLine = 0x2;
// Text flag: a shadow under every message.
inline constexpr std::uint32_t kMessageShadow = 0x4;
inline constexpr float kDefaultMessageLineSpacing = 0.002f;
// The alpha a fading message loses each update.
inline constexpr std::uint32_t kMessageFadeStep = 10;

class MessageFrame : public LayoutFrame {
  public:
    static MessageFrame* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    MessageFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    // A duration of 0 or less never fades. With continueLine the message ends the newest line.
    void AddMessage(const char* text, float duration, FrameFont* font, std::uint32_t color, bool continueLine);
    void ClearAll();
    // Puts the displayed messages aside in the pool every message frame shares, then clears the
    // frame; a restore gives them to this frame again, each with its timer from the start.
    void StashMessages();
    void RestoreMessages();
    // Frees what the pool holds (the frame system's stop and the tests).
    static void FreeMessagePool();
    static std::size_t MessagePoolSize();

    void SetLineSpacing(float spacing);
    float GetLineSpacing() const { return lineSpacing_; }
    void SetArrangementFlags(std::uint32_t bits) { arrangement_.Set(bits); }
    void ClearArrangementFlags(std::uint32_t bits) { arrangement_.Clear(bits); }
    bool HasArrangementFlags(std::uint32_t bits) const { return arrangement_.Has(bits); }
    void SetTextFlags(std::uint32_t bits);
    void ClearTextFlags(std::uint32_t bits);
    bool HasTextFlags(std::uint32_t bits) const { return textFlags_.Has(bits); }

    // The texts and alphas shown, newest first.
    std::vector<std::string> DisplayedTexts() const;
    std::vector<std::uint32_t> DisplayedAlphas() const;
    // The position a displayed message was placed at last, by its place in the display list.
    bool DisplayedPosition(std::size_t index, float out[2]) const;

    // Starts the pending timers, advances the running ones, fades and arranges.
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;
    void Draw() override;
    void OnRectChanging(const UIRect& newRect) override;

  protected:
    ~MessageFrame() override = default;

  private:
    struct Message {
        std::string text;
        FontRef font;
        std::uint32_t color = 0;
        FontStringRef textObject;
        float duration = 0.0f;
        bool laidOut = false;
        bool lineEnd = true;
        float position[2] = {0.0f, 0.0f};
    };
    struct Timer {
        Message* message;
        float remaining;
    };

    static std::vector<std::unique_ptr<Message>>& Pool();
    bool LayOutMessage(Message& message);
    void AdvanceTimers(float elapsedSeconds);
    void Fade();
    void Arrange();
    void ForgetLaidOut();

    ControlBits arrangement_;
    ControlBits textFlags_;
    float lineSpacing_ = kDefaultMessageLineSpacing;
    bool relayout_ = false;
    std::vector<std::unique_ptr<Message>> all_;
    std::vector<Message*> display_;
    std::vector<Message*> fading_;
    std::vector<Timer> running_;
    std::vector<Timer> pending_;
};

}  // namespace tessera
