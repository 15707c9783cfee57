#pragma once
// The console's portrait: the selected unit's portrait model in a model frame (the observed unit
// during a replay), in its owner's team colour, with its life and mana below it. The life number
// runs from green at full life through yellow to red; the mana number shows only for units with
// mana. The numbers are read again four times a second and rewritten only when one changes.
// While the shown unit's voice plays, its portrait plays the talk animation. A click on it centres
// the camera on the unit.

#include <cstdint>
#include <memory>
#include <string>

#include "base/type_code.h"
#include "object/object_handle.h"
#include "ui/frames/model_frame.h"
#include "ui/frames/text_frame.h"

namespace tessera {

class Unit;
struct SoundEvent;

class UnitPortrait final : public ModelFrame {
  public:
    static constexpr float kRefreshInterval = 0.25f;
    static constexpr std::size_t kMaxNumberText = 40;
    static constexpr std::uint32_t kManaColour = 0xFFC3DBFFu;
    // A number text wider than this is shown empty rather than cut.
    static constexpr float kMaxTextWidth = 0.07f;

    static UnitPortrait* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    UnitPortrait(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    // Binds the life and mana texts (both required) and listens for the units' speech.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    // Follows the shown selection's first unit and reads its numbers on the interval.
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;

    // A live unit is shown (its model made again when it is another unit, or with reload); a dead
    // one or none clears the portrait.
    void SetUnit(const Unit* unit, bool reload);
    // A left click centres the camera on the shown unit (the click on a unit's button, which the
    // current input mode takes: the aiming makes the unit its target).
    void OnMouseUp(FrameMouseEvent& event) override;
    // The model is drawn only through its own portrait camera.
    bool DrawsModel() const;
    void Draw() override;
    void ClearUnit();
    // Rewrites a number only when it changed.
    void UpdateTexts();

    // A unit's voice started or ended (the sound manager's notified plays): only the shown,
    // living unit talks, and a structure never does. A start with a positive length talks at
    // most that long.
    void HearSound(const SoundEvent& event);
    bool talking() const { return talking_; }

    Unit* unit() const;
    TextFrame* lifeText() const { return life_; }
    TextFrame* manaText() const { return mana_; }
    // The portrait model of a unit type: its own portrait file when there is one, else its model.
    static std::string PortraitModelPath(TypeCode type);

  private:
    ~UnitPortrait() override;
    void ShowModel(const Unit& unit);
    void PlayIdle();
    void EndTalk();

    ObjectHandle unit_;
    TextFrame* life_ = nullptr;
    TextFrame* mana_ = nullptr;
    std::int32_t shownLife_[2] = {-1, -1};
    std::int32_t shownMana_[2] = {-1, -1};
    float countdown_ = kRefreshInterval;
    bool talking_ = false;
    // Seconds the talk goes on without its end being heard; 0: until it is.
    float talkLeft_ = 0.0f;
    // The sound listener reaches the portrait through this while it lives.
    std::shared_ptr<UnitPortrait*> self_ = std::make_shared<UnitPortrait*>(this);
    // Removed with the portrait, so that the manager keeps no listener of a portrait gone.
    std::uint32_t soundListener_ = 0;
};

}  // namespace tessera
