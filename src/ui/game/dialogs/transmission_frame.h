#pragma once
// The transmission frame of the cinematic modes: a speaker's name and message shown for a given
// time, talking for part of it. Its state goes into a saved game (transmission_record.h), so
// that a transmission running at the save goes on after the load for the time it had left. The
// speaker's portrait model shows in the speaker's player colour, talking while the talk lasts.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/frames/layout_frame.h"
#include "ui/game/dialogs/transmission_record.h"

namespace tessera {

class ModelFrame;
class TextFrame;

namespace platform::objects {
class MemoryStream;
}

namespace transmission_names {
inline constexpr const char* kContainer = "TransmissionContainer";
inline constexpr const char* kNameText = "TransmissionSpeaker";
inline constexpr const char* kMessageText = "TransmissionText";
inline constexpr const char* kPortrait = "TransmissionPortrait";
}  // namespace transmission_names

// Durations at or below this show nothing; a talk time at or below it does not talk.
inline constexpr float kTransmissionNoTime = 0.0f;

class TransmissionFrame final : public LayoutFrame {
  public:
    explicit TransmissionFrame(Frame* parent);
    // The texts and the portrait are required; the container is optional (without it the texts
    // and the portrait show and hide).
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;

    // The frame's own show stays at hand beside the transmission's.
    using LayoutFrame::Show;
    // Nothing happens unless duration is above kTransmissionNoTime; else a running transmission
    // is replaced. The start offset is clamped to 0..duration.
    void Show(std::uint32_t unitType, std::uint32_t colour, const char* name, const char* message,
              float duration, float talkDuration, float startOffset);
    void Stop();
    // The timers run down by the elapsed seconds.
    void Advance(float seconds);

    void Save(platform::objects::MemoryStream& stream) const;
    // False, and the frame unchanged, when the record does not read.
    bool Load(platform::objects::MemoryStream& stream);

    bool active() const { return active_; }
    bool talking() const { return talking_; }
    bool talkTimerRunning() const { return talkLeft_ > 0.0f; }
    float timeLeft() const { return endLeft_; }
    float startOffset() const { return startOffset_; }
    std::uint32_t unitType() const { return unitType_; }
    const std::string& name() const { return name_; }
    ModelFrame* portrait() const { return portrait_; }
    // The portrait shows only with a model that brings its own camera.
    bool PortraitDrawn() const;
    // The animation words the portrait was last asked to play.
    const std::vector<std::uint32_t>& portraitRequest() const { return portraitRequest_; }

    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;

  protected:
    ~TransmissionFrame() override = default;

  private:
    void ShowParts(bool show);
    // The type's portrait model in the player colour; a type without one clears the portrait.
    void LoadPortrait(std::uint32_t unitType, std::uint32_t colour);
    // The portrait's stand (its portrait sequence when it has one), talking or not, advanced by
    // the offset.
    void PlayPortrait(bool talking, float offset);

    bool active_ = false;
    float endLeft_ = 0.0f;
    float talkLeft_ = 0.0f;
    bool talking_ = false;
    float startOffset_ = 0.0f;
    Frame* container_ = nullptr;
    TextFrame* nameText_ = nullptr;
    TextFrame* messageText_ = nullptr;
    ModelFrame* portrait_ = nullptr;
    std::vector<std::uint32_t> portraitRequest_;
    std::uint32_t unitType_ = 0;
    std::uint32_t colour_ = 0xFFFFFFFFu;
    std::string name_;
    std::string message_;
    float savedA_ = 0.0f;
    float savedB_ = 0.0f;
};

}  // namespace tessera
