#pragma once
// The card of a transport: its name, and the units it carries as small portraits in rows, each
// with its life bar and, for units with mana, a mana bar. A unit that takes several slots fills
// the next ones with grey stand-ins; the panel has eight slots and filling stops at the last. A
// click on a portrait goes to the interface root, which unloads that unit.

#include <array>
#include <cstdint>

#include "base/type_code.h"
#include "object/object_handle.h"
#include "platform/objects/ref_object.h"
#include "ui/frames/file_frame.h"
#include "ui/frames/layout_frame.h"
#include "ui/frames/text_frame.h"

namespace tessera {

class Agent;
class GameUI;
class Unit;
class UnitValueBar;
struct CargoHold;

// The rows and columns the slots stand in (CargoSlotLayout gives them for a slot count).
struct CargoGrid {
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    bool operator==(const CargoGrid&) const = default;
};

class CargoSlot final : public LayoutFrame {
  public:
    static constexpr std::uint32_t kFillerColour = 0xFFAAAAAAu;
    static constexpr std::uint32_t kFlaggedColour = 0xFF1460FFu;
    static constexpr std::uint32_t kMarkedColour = 0xFFA04040u;
    static constexpr std::uint32_t kPlainColour = 0xFFFFFFFFu;
    // A unit waiting to be ready shows at this alpha.
    static constexpr std::uint8_t kWaitingAlpha = 0x80;

    static CargoSlot* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    CargoSlot(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    void OnMouseUp(FrameMouseEvent& event) override;

    // A live unit's portrait; a filler stands for a further slot of the unit before it.
    void Update(const Unit& unit, bool showBars, bool waiting, bool filler);
    void SetRoot(GameUI* root) { root_ = root; }

    const ObjectHandle& unit() const { return unit_; }
    bool filler() const { return filler_; }
    bool waiting() const { return waiting_; }
    std::uint32_t iconColour() const { return iconColour_; }
    UnitValueBar* lifeBar() const { return lifeBar_; }
    UnitValueBar* manaBar() const { return manaBar_; }

  private:
    ~CargoSlot() override = default;

    GameUI* root_ = nullptr;
    ObjectHandle unit_;
    TypeCode shownType_ = 0;
    bool filler_ = false;
    bool waiting_ = false;
    std::uint32_t iconColour_ = kPlainColour;
    FileFrame* icon_ = nullptr;
    UnitValueBar* lifeBar_ = nullptr;
    UnitValueBar* manaBar_ = nullptr;
};

class CargoPanel final : public LayoutFrame {
  public:
    static constexpr int kSlots = 8;
    static constexpr float kMarginX = 0.004f;
    static constexpr float kMarginY = 0.004f;
    static constexpr std::uint32_t kBackgroundColour = 0xFF262B40u;

    static CargoPanel* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    CargoPanel(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    // Makes the eight slots from their definition and their backgrounds, all hidden; 2 x 4.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    void SetRoot(GameUI* root);

    // Places the slots and backgrounds of the grid and sizes the panel to it.
    void SetLayout(CargoGrid grid);
    CargoGrid layout() const { return grid_; }
    // Fills the slots from the hold: each loaded unit in order, and the further slots of a unit
    // larger than one as fillers (outside full mode).
    void SetTransport(const CargoHold& hold, bool showBars);
    // Waiting units show dimmed while on.
    void SetDimMode(bool on) { dimMode_ = on; }
    void Clear();

    CargoSlot* slot(int index) const { return slots_[static_cast<std::size_t>(index)]; }
    FileFrame* background(int index) const { return backgrounds_[static_cast<std::size_t>(index)].Get(); }
    int ShownSlots() const;
    int ShownBackgrounds() const;

  private:
    ~CargoPanel() override = default;

    std::array<CargoSlot*, kSlots> slots_{};
    std::array<platform::objects::RefPtr<FileFrame>, kSlots> backgrounds_;
    CargoGrid grid_{};
    bool dimMode_ = true;
};

class CargoInfoCard final : public LayoutFrame {
  public:
    // The slots stand this far below the card's centre.
    static constexpr float kSlotsOffsetY = -0.007f;

    static CargoInfoCard* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    CargoInfoCard(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    // Binds the two texts and makes the slot panel; false when any is missing.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    void SetRoot(GameUI* root);

    // Only units are kept; with refresh the card is filled at once.
    void SetUnit(Agent* object, bool refresh);
    void Update();

    TextFrame* nameText() const { return nameText_; }
    TextFrame* subtitleText() const { return subtitleText_; }
    CargoPanel* slots() const { return slots_; }

  private:
    ~CargoInfoCard() override = default;

    ObjectHandle unit_;
    TextFrame* nameText_ = nullptr;
    TextFrame* subtitleText_ = nullptr;
    CargoPanel* slots_ = nullptr;
};

}  // namespace tessera
