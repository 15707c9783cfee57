/*
 * Plays one timed message with a speaking portrait. Show clears the previous state through Stop,
 * sets texts, model and animation, and starts the countdowns; PreDraw passes the elapsed time to
 * Advance, which returns the portrait to rest when the talk runs out and calls Stop at the end.
 * Save writes the time left, and Load goes through Show again, so a restored transmission starts
 * like a new one. Stop leaves name_ and message_ alone, and Load relies on that for texts saved
 * empty.
 */
#include "ui/game/dialogs/transmission_frame.h"

#include <algorithm>

#include "model/scene_camera_elements.h"
#include "model/scene_model_instance.h"
#include "object/classes/visible_model.h"
#include "objectdata/type_ui_records.h"
#include "platform/objects/memory_stream.h"
#include "sim/units/types/unit_names.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/model_frame.h"
#include "ui/frames/portrait_light.h"
#include "ui/frames/text_frame.h"

namespace tessera {
namespace {

namespace names = transmission_names;

// What an empty text shows: a blank, so that the text frame keeps its height.
constexpr const char* kBlankText = " ";

// The pointer may lead into text itself, so it holds only as long as that string is unchanged.
const char* ShownText(const std::string& text) {
    return text.empty() ? kBlankText : text.c_str();
}

// The animation words of a speaking portrait.
constexpr std::uint32_t kPortraitWord = 10;
constexpr std::uint32_t kStandWord = 4;
constexpr std::uint32_t kTalkWord = 21;
// The build stops if the word table is renumbered, since PlayPortrait would then ask for other
// animations.
static_assert(unit_names::kAnimKindWords[4].value == kStandWord &&
              unit_names::kAnimKindWords[10].value == kPortraitWord &&
              unit_names::kAnimKindWords[21].value == kTalkWord);

}  // namespace

TransmissionFrame::TransmissionFrame(Frame* const parent) : LayoutFrame(parent, 0, 0) {}

bool TransmissionFrame::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    container_ = GetFrameByName(names::kContainer, context);
    nameText_ = dynamic_cast<TextFrame*>(GetFrameByName(names::kNameText, context));
    messageText_ = dynamic_cast<TextFrame*>(GetFrameByName(names::kMessageText, context));
    portrait_ = dynamic_cast<ModelFrame*>(GetFrameByName(names::kPortrait, context));
    // The container is optional and may stay null; the texts and the portrait are required.
    if (nameText_ == nullptr || messageText_ == nullptr || portrait_ == nullptr) return false;
    LightPortrait(*portrait_);
    ShowParts(false);
    return true;
}

void TransmissionFrame::ShowParts(const bool show) {
    // The casts give the list a single element type, Frame*, without which the loop would not
    // compile.
    for (Frame* const part : {container_, static_cast<Frame*>(nameText_), static_cast<Frame*>(messageText_),
                              static_cast<Frame*>(portrait_)}) {
        if (part == nullptr) continue;
        // Without its portrait camera a model would be drawn at the interface's own scale, over
        // the whole screen.
        if (show && (part != portrait_ || PortraitDrawn())) {
            part->Show();
        } else {
            part->Hide();
        }
    }
}

void TransmissionFrame::Show(const std::uint32_t unitType, const std::uint32_t colour, const char* const name,
                             const char* const message, const float duration, const float talkDuration,
                             const float startOffset) {
    // Written as a negated comparison so that a NaN duration is refused too. It comes before Stop,
    // so a refused call leaves a running transmission as it is.
    if (!(duration > kTransmissionNoTime)) return;
    Stop();
    name_ = name != nullptr ? name : "";
    message_ = message != nullptr ? message : "";
    if (nameText_ != nullptr) nameText_->SetText(ShownText(name_));
    if (messageText_ != nullptr) messageText_->SetText(ShownText(message_));
    // Has to happen before ShowParts(true), which shows the portrait only if it has a model and a
    // camera by then.
    if (unitType != unitType_) LoadPortrait(unitType, colour);
    unitType_ = unitType;
    colour_ = colour;
    // With a duration of 5, an offset of 7 becomes 5 and one of -1 becomes 0.
    startOffset_ = std::clamp(startOffset, 0.0f, duration);
    talking_ = talkDuration > kTransmissionNoTime;
    PlayPortrait(talking_, startOffset_);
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
    // Set to a truly empty text, not the blank, as the parts are hidden just below.
    if (nameText_ != nullptr) nameText_->SetText("");
    if (messageText_ != nullptr) messageText_->SetText("");
    ShowParts(false);
    active_ = false;
}

// For example, with 5 seconds left, 3 of them talk, a step of 3.5 ends the talk, puts the portrait
// back to its resting animation and leaves 1.5 seconds.
void TransmissionFrame::Advance(const float seconds) {
    if (!active_ || !(seconds > 0.0f)) return;
    if (talkLeft_ > 0.0f) {
        // Clamping to exactly zero is what makes the equality test below reliable, here and for
        // endLeft_.
        talkLeft_ = std::max(talkLeft_ - seconds, 0.0f);
        if (talkLeft_ == 0.0f) {
            talking_ = false;
            PlayPortrait(false, 0.0f);
        }
    }
    endLeft_ = std::max(endLeft_ - seconds, 0.0f);
    if (endLeft_ == 0.0f) Stop();
}

bool TransmissionFrame::PortraitDrawn() const {
    return portrait_ != nullptr && portrait_->GetModelFrameInstance() != nullptr &&
           portrait_->GetCamera() != nullptr;
}

// Takes the alternative model path when the type has one, else the normal one. The old model and
// camera go first, so each early return below leaves an empty portrait, which ShowParts then keeps
// hidden.
void TransmissionFrame::LoadPortrait(const std::uint32_t unitType, const std::uint32_t colour) {
    if (portrait_ == nullptr) return;
    const TypeUIRecord* const record = GetTypeUIRecord(unitType);
    const std::string* path = nullptr;
    if (record != nullptr) path = !record->modelPathAlt.empty() ? &record->modelPathAlt : &record->modelPath;
    portrait_->SetModel(nullptr, kNoModelCamera);
    portrait_->SetCamera(nullptr);  // the next model brings its own camera, or none
    if (path == nullptr || path->empty()) return;
    const auto instance = GetVisibleModelServices().CreateModelInstance(kFullModelInstance);
    if (instance == nullptr) return;
    GetVisibleModelServices().LoadModelWithPlayerColour(*instance, path->c_str(), false, kModelLoadDetailPart,
                                                        colour);
    portrait_->SetModel(instance.Get(), 0);
}

// Asks for the portrait animation if the model has one, else for the standing one, and adds the
// talk word while talking: {10, 21} for a talking portrait, {4} for a resting model without one.
// The request is kept even when there is no model to play it.
void TransmissionFrame::PlayPortrait(const bool talking, const float offset) {
    ModelInstance* const model = portrait_ != nullptr ? portrait_->GetModelFrameInstance() : nullptr;
    auto* const scene = dynamic_cast<SceneModelInstance*>(model);
    const bool hasPortrait = scene != nullptr && scene->HasAnimation(&kPortraitWord, 1, 0);
    portraitRequest_ = {hasPortrait ? kPortraitWord : kStandWord};
    if (talking) portraitRequest_.push_back(kTalkWord);
    if (model == nullptr) return;
    model->PlayAnimation(portraitRequest_.data(), static_cast<std::int32_t>(portraitRequest_.size()), 0);
    // Moves the animation on by the offset, so that a transmission joined midway does not start
    // from its first frame.
    if (scene != nullptr && offset > 0.0f) scene->Advance(offset);
}

bool TransmissionFrame::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    // Runs before the base class draws, so a transmission that ends in this step has its parts
    // hidden first.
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

// Returns false only if the record cannot be read. An inactive record is a success that changes
// nothing, so whatever is shown stays.
bool TransmissionFrame::Load(platform::objects::MemoryStream& stream) {
    TransmissionRecord record;
    if (!LoadTransmission(stream, record)) return false;
    if (!record.active) return true;
    // A text saved empty keeps the one shown now.
    if (record.name.empty()) record.name = name_;
    if (record.message.empty()) record.message = message_;
    // Taken over here because Show does not set them, and a later Save has to write them again.
    savedA_ = record.savedA;
    savedB_ = record.savedB;
    Show(record.unitType, record.colour, record.name.c_str(), record.message.c_str(), record.timeLeft,
         record.talkTimeLeft, record.savedA - record.timeLeft);
    return true;
}

}  // namespace tessera
