/*
 * Shows the first live unit of the shown selection as a model with life and mana numbers. Each
 * PreDraw finds that unit; a change of unit goes through SetUnit, which clears the old state,
 * builds the new model and reads the numbers, while an unchanged unit only has its timers
 * advanced. Sound events arrive separately through HearSound and switch the model between its talk
 * and idle animations. The unit is kept as a handle and looked up again at each use, so a unit
 * that is no longer live reads as null.
 */
#include "ui/game/selection/unit_portrait.h"

#include "game/selection.h"
#include "model/scene_model_instance.h"
#include "object/classes/visible_model.h"
#include "objectdata/object_data_names.h"
#include "objectdata/type_ui_records.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/visuals/unit_visuals.h"
#include "sound/sound_manager.h"
#include "ui/game/game_ui.h"
#include "ui/game/input/command_events.h"
#include "ui/game/selection/console_panel_rules.h"
#include "ui/game/selection/fill_bars.h"
#include "ui/game/selection/panel_parts.h"
#include "ui/game/selection/queue_panel.h"
#include "ui/game/selection/selection_names.h"
#include "ui/game/selection/unit_stat_rules.h"

namespace tessera {
namespace {

namespace names = selection_names;
using platform::objects::RefPtr;

// The animation words' tokens: a portrait model plays its portrait sequences, a unit's own model
// (a type without a portrait) stands; it talks with the talk word, in the alternate form when the
// unit is.
constexpr std::uint32_t kPortraitToken = 10;
constexpr std::uint32_t kStandToken = 4;
constexpr std::uint32_t kAlternateToken = 11;
constexpr std::uint32_t kTalkToken = 21;
constexpr std::uint32_t kPortraitClickButton = 1;

// Asked of the loaded model, not of the unit type: a model without the portrait sequence, or one
// that is not a SceneModelInstance, falls back to standing.
std::uint32_t BaseToken(const ModelInstance& model) {
    const auto* const scene = dynamic_cast<const SceneModelInstance*>(&model);
    return scene != nullptr && scene->HasAnimation(&kPortraitToken, 1, 0) ? kPortraitToken : kStandToken;
}

std::int32_t Whole(const Real value) {
    return static_cast<std::int32_t>(ShownVitalNumber(value));
}

// Writes the pair when either number changed; a text too wide for the portrait is emptied.
bool WritePair(TextFrame& text, std::int32_t (&shown)[2], const std::int32_t now, const std::int32_t most) {
    // Whole numbers are compared, so a change too small to alter what is shown costs no new text.
    if (shown[0] == now && shown[1] == most) return false;
    // Remembered before the width test, so a pair that proves too wide is not laid out again at
    // each refresh.
    shown[0] = now;
    shown[1] = most;
    std::string line = FormatPanelString(names::kLifeFormat, {FormatCount(now), FormatCount(most)});
    if (line.size() > UnitPortrait::kMaxNumberText) line.resize(UnitPortrait::kMaxNumberText);
    // Set before it is measured, because the width is asked of the frame itself.
    SetPartText(&text, line);
    if (text.GetWidthOfChars(static_cast<std::int32_t>(line.size())) > UnitPortrait::kMaxTextWidth) {
        SetPartText(&text, std::string());
    }
    return true;
}

}  // namespace

UnitPortrait* UnitPortrait::Create(Frame* const parent, const std::int32_t creationValue,
                                   const std::int32_t orderValue) {
    return NewHeldFrame<UnitPortrait>(parent, creationValue, orderValue);
}

UnitPortrait::UnitPortrait(Frame* const parent, const std::int32_t creationValue,
                           const std::int32_t orderValue)
    : ModelFrame(parent, creationValue, orderValue) {}

UnitPortrait::~UnitPortrait() {
    RemoveSoundEventListener(soundListener_);
}

bool UnitPortrait::LoadFromDefinition(std::int32_t /*context*/, std::uint32_t /*creatorValue*/) {
    life_ = FindPart<TextFrame>(*this, names::kPortraitLife);
    mana_ = FindPart<TextFrame>(*this, names::kPortraitMana);
    if (life_ == nullptr || mana_ == nullptr) return false;
    // Dropping the earlier listener first keeps a second load from leaving two, which would run
    // HearSound twice for one event.
    RemoveSoundEventListener(soundListener_);
    soundListener_ =
        AddSoundEventListener([self = std::weak_ptr<UnitPortrait*>(self_)](const SoundEvent& event) {
            if (const std::shared_ptr<UnitPortrait*> portrait = self.lock()) (*portrait)->HearSound(event);
        });
    mana_->SetColor(kManaColour);
    life_->Hide();
    mana_->Hide();
    return true;
}

std::string UnitPortrait::PortraitModelPath(const TypeCode type) {
    const TypeUIRecord* const record = GetTypeUIRecord(type);
    // An empty path counts as missing, so a record with neither path filled still ends at the
    // default portrait.
    if (record != nullptr && !record->modelPathAlt.empty()) return record->modelPathAlt;
    if (record != nullptr && !record->modelPath.empty()) return record->modelPath;
    return object_data_names::kDefaultPortrait;
}

Unit* UnitPortrait::unit() const {
    return LiveUnitOf(unit_);
}

void UnitPortrait::ShowModel(const Unit& unit) {
    const RefPtr<ModelInstance> instance = GetVisibleModelServices().CreateModelInstance(kFullModelInstance);
    // With no instance the portrait has no model to draw, but SetUnit goes on to take the unit and
    // show its numbers.
    if (instance == nullptr) return;
    GetVisibleModelServices().LoadModelWithPlayerColour(*instance, PortraitModelPath(unit.typeRecord).c_str(),
                                                        false, kModelLoadDetailPart, unit.ownerIndex);
    // Chosen only after the load, since it depends on which sequences the loaded model has.
    const std::uint32_t base = BaseToken(*instance);
    instance->PlayAnimation(&base, 1, 0);
    SetModel(instance.Get(), 0);
}

void UnitPortrait::PlayIdle() {
    const Unit* const shown = unit();
    ModelInstance* const model = GetModelFrameInstance();
    // A dead unit's model is left in whatever animation it has.
    if (shown == nullptr || model == nullptr || shown->IsDead()) return;
    // The alternate token stands last, so passing a count of 1 leaves it out.
    std::uint32_t tokens[2] = {BaseToken(*model), kAlternateToken};
    const bool alternate = !IsUnitInPlay(*shown, true) && HasUnitAnimTag(*shown, kAlternateToken);
    model->PlayAnimation(tokens, alternate ? 2 : 1, 0);
}

void UnitPortrait::EndTalk() {
    // A talk can end by its sound event or by PreDraw's countdown. Whichever comes first clears
    // the flag, and the other then does not restart the idle animation.
    if (!talking_) return;
    talking_ = false;
    talkLeft_ = 0.0f;
    PlayIdle();
}

void UnitPortrait::HearSound(const SoundEvent& event) {
    const Unit* const shown = unit();
    if (shown == nullptr || !(event.agent == unit_)) return;
    // Handled before the model is looked at, so the talking state is cleared even when there is no
    // model to animate.
    if (event.code == kSoundEventEnded) {
        EndTalk();
        return;
    }
    ModelInstance* const model = GetModelFrameInstance();
    if (event.code != kSoundEventStarted || event.floatValue == 0.0f || model == nullptr ||
        IsUnitInPlay(*shown, true))
        return;
    std::uint32_t tokens[3] = {BaseToken(*model), kTalkToken, kAlternateToken};
    model->PlayAnimation(tokens, HasUnitAnimTag(*shown, kAlternateToken) ? 3 : 2, 0);
    // A length of 2.5 lets PreDraw end the talk after 2.5 seconds; a negative length is stored as
    // 0, which leaves the ending to the sound event. A new start during a talk replaces the time
    // left.
    talkLeft_ = event.floatValue > 0.0f ? event.floatValue : 0.0f;
    talking_ = true;
}

bool UnitPortrait::DrawsModel() const {
    return GetModelFrameInstance() != nullptr && GetCamera() != nullptr;
}

void UnitPortrait::Draw() {
    // Without the model's portrait camera the frame would draw it at the interface's own scale,
    // over the whole screen.
    if (DrawsModel()) DrawInOwnRectangle();
}

void UnitPortrait::ClearUnit() {
    // Reset directly and not through EndTalk, which would start an idle animation on the model
    // about to be dropped.
    talking_ = false;
    talkLeft_ = 0.0f;
    SetModel(nullptr, kNoModelCamera);
    SetCamera(nullptr);  // the next unit's model brings its own camera, or none
    if (life_ != nullptr) life_->Hide();
    if (mana_ != nullptr) mana_->Hide();
    unit_ = kNoHandle;
    // Makes the next unit's numbers count as changed: if both units stand at 250 of 250, the text
    // and its colour are still written anew.
    shownLife_[0] = shownLife_[1] = shownMana_[0] = shownMana_[1] = -1;
}

void UnitPortrait::OnMouseUp(FrameMouseEvent& event) {
    GameUI* const root = GetGameUI();
    // Only the one bit is tested, so other buttons in the mask do not prevent the click; the event
    // still carries the whole mask.
    if (root != nullptr && unit() != nullptr && (event.buttonMask & kPortraitClickButton) != 0) {
        ButtonUnitEvent click(kHeroButtonEvent);
        click.unit = unit_;
        click.button = event.buttonMask;
        root->OnEvent(0, &click);
    }
    ModelFrame::OnMouseUp(event);
}

void UnitPortrait::SetUnit(const Unit* const unit, const bool reload) {
    if (unit == nullptr || LiveUnitOf(unit->Handle()) == nullptr) {
        // PreDraw comes here on every frame without a live unit, so the clearing is done only
        // once.
        if (!(unit_ == kNoHandle)) ClearUnit();
        return;
    }
    // A unit whose model could not be made does not count as the same, so another call for it
    // tries the model again.
    const bool same = unit_ == unit->Handle() && GetModelFrameInstance() != nullptr;
    if (!same || reload) {
        // Must precede ShowModel, because clearing also removes the frame's model.
        ClearUnit();
        ShowModel(*unit);
    }
    // Set after ClearUnit, which empties the handle, and before UpdateTexts, which finds the unit
    // through it.
    unit_ = unit->Handle();
    UpdateTexts();
}

void UnitPortrait::UpdateTexts() {
    const Unit* const shown = unit();
    if (shown == nullptr || life_ == nullptr || mana_ == nullptr) return;
    Real now = 0;
    Real most = 0;
    GetUnitVitalValue(*shown, &now, 0);
    GetUnitVitalValue(*shown, &most, 1);
    const std::int32_t life[2] = {Whole(now), Whole(most)};
    // The colour follows the unrounded values but is renewed only together with the numbers.
    if (WritePair(*life_, shownLife_, life[0], life[1])) life_->SetColor(LifeRampColour(now, most));
    life_->Show();

    GetUnitVitalValue(*shown, &now, 2);
    GetUnitVitalValue(*shown, &most, 3);
    if (most > 0.0f) {
        WritePair(*mana_, shownMana_, Whole(now), Whole(most));
        mana_->Show();
    } else {
        // Hiding keeps the text and shownMana_ in step, so the same pair can be shown again later
        // without a rewrite.
        mana_->Hide();
    }
}

bool UnitPortrait::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    Selection observed;
    const Selection* const selection = ShownSelection(observed);
    const Unit* first = nullptr;
    if (selection != nullptr) {
        for (const Selection::Entry& entry : selection->Entries()) {
            // Entries whose unit is no longer live are passed over, so the portrait moves on to
            // the next one.
            if ((first = LiveUnitOf(entry.unit)) != nullptr) break;
        }
    }
    if (first == nullptr || !(first->Handle() == unit_)) {
        SetUnit(first, false);
        countdown_ = kRefreshInterval;
    } else {
        // The time is reduced only while it is above 0, so a talk stored with 0 never runs out
        // here.
        if (talking_ && talkLeft_ > 0.0f && (talkLeft_ -= elapsedSeconds) <= 0.0f) EndTalk();
        countdown_ -= elapsedSeconds;
        if (countdown_ <= 0.0f) {
            // Restarted in full, without carrying the overshoot: frames of 0.1 seconds take 0.25
            // to -0.05 in three steps, so the numbers are read every 0.3 seconds.
            countdown_ = kRefreshInterval;
            UpdateTexts();
        }
    }
    return ModelFrame::PreDraw(elapsedSeconds, depth, clip);
}

}  // namespace tessera
