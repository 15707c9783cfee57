#include "ui/game/dialogs/transmission_frame.h"

#include <algorithm>

#include "platform/objects/memory_stream.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/text_frame.h"

namespace tessera {
namespace {

namespace names = transmission_names;

// What an empty text shows: a blank, so that the text frame keeps its height.
constexpr const char* kBlankText = " ";

const char* ShownText(const std::string& text) {
    return text.empty() ? kBlankText : text.c_str();
}

}  // namespace

TransmissionFrame::TransmissionFrame(Frame* const parent) : LayoutFrame(parent, 0, 0) {}

bool TransmissionFrame::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    container_ = GetFrameByName(names::kContainer, context);
    nameText_ = dynamic_cast<TextFrame*>(GetFrameByName(names::kNameText, context));
    messageText_ = dynamic_cast<TextFrame*>(GetFrameByName(names::kMessageText, context));
    if (nameText_ == nullptr || messageText_ == nullptr) return false;
    ShowParts(false);
    return true;
}

void TransmissionFrame::ShowParts(const bool show) {
    for (Frame* const part :
         {container_, static_cast<Frame*>(nameText_), static_cast<Frame*>(messageText_)}) {
        if (part == nullptr) continue;
        if (show) {
            part->Show();
        } else {
            part->Hide();
        }
    }
}

void TransmissionFrame::Show(const std::uint32_t unitType, const std::uint32_t colour, const char* const name,
                             const char* const message, const float duration, const float talkDuration,
                             const float startOffset) {
    if (!(duration > kTransmissionNoTime)) return;
    Stop();
    name_ = name != nullptr ? name : "";
    message_ = message != nullptr ? message : "";
    if (nameText_ != nullptr) nameText_->SetText(ShownText(name_));
    if (messageText_ != nullptr) messageText_->SetText(ShownText(message_));
    unitType_ = unitType;
    colour_ = colour;
    startOffset_ = std::clamp(startOffset, 0.0f, duration);
    talking_ = talkDuration > kTransmissionNoTime;
    endLeft_ = duration;
    // A talk as long as the whole transmission talks to its end without a timer of its own.
    talkLeft_ = talkDuration != kTransmissionNoTime && talkDuration < duration ? talkDuration : 0.0f;
    ShowParts(true);
    active_ = true;
}

void TransmissionFrame::Stop() {
    endLeft_ = 0.0f;
    talkLeft_ = 0.0f;
    talking_ = false;
    if (nameText_ != nullptr) nameText_->SetText("");
    if (messageText_ != nullptr) messageText_->SetText("");
    ShowParts(false);
    active_ = false;
}

void TransmissionFrame::Advance(const float seconds) {
    if (!active_ || !(seconds > 0.0f)) return;
    if (talkLeft_ > 0.0f) {
        talkLeft_ = std::max(talkLeft_ - seconds, 0.0f);
        if (talkLeft_ == 0.0f) talking_ = false;
    }
    endLeft_ = std::max(endLeft_ - seconds, 0.0f);
    if (endLeft_ == 0.0f) Stop();
}

bool TransmissionFrame::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    Advance(elapsedSeconds);
    return LayoutFrame::PreDraw(elapsedSeconds, depth, clip);
}

void TransmissionFrame::Save(platform::objects::MemoryStream& stream) const {
    TransmissionRecord record;
    record.active = active_;
    record.unitType = unitType_;
    record.colour = colour_;
    record.name = name_;
    record.message = message_;
    record.savedA = savedA_;
    record.savedB = savedB_;
    record.timeLeft = endLeft_;
    record.talkTimeLeft = talkLeft_;
    SaveTransmission(record, stream);
}

bool TransmissionFrame::Load(platform::objects::MemoryStream& stream) {
    TransmissionRecord record;
    if (!LoadTransmission(stream, record)) return false;
    if (!record.active) return true;
    // A text saved empty keeps the one shown now.
    if (record.name.empty()) record.name = name_;
    if (record.message.empty()) record.message = message_;
    savedA_ = record.savedA;
    savedB_ = record.savedB;
    Show(record.unitType, record.colour, record.name.c_str(), record.message.c_str(), record.timeLeft,
         record.talkTimeLeft, record.savedA - record.timeLeft);
    return true;
}

}  // namespace tessera
