#pragma once
// The small box shown while the pointer rests on a unit in the world view: its owner's name in
// the owner's colour, its name (a hero's, a mine's or a marked unit's), and a line that changes
// while it shows (a hero's level, the amount a mine holds). The box fits its lines.

#include <cstdint>
#include <string>

#include "object/object_handle.h"
#include "ui/frames/layout_frame.h"
#include "ui/frames/text_frame.h"

namespace tessera {

class GameUI;
class Unit;

// What the tip shows of a unit; an empty text is a line not used.
struct UnitTipContent {
    std::string player;
    std::uint32_t playerColour = 0xFFFFFFFFu;
    std::string name;
    enum ChangingLine { kNone, kLevel, kAmount } changing = kNone;
};
inline constexpr std::uint32_t kTipNamedUnitFlag = 0x40000u;
// Owners 12 and above are neutral and show no player line.
UnitTipContent TipContentFor(const Unit& unit);

class UnitInfoTip final : public LayoutFrame {
  public:
    static constexpr float kInsetX = 0.006f;
    static constexpr float kInsetY = 0.005f;
    static constexpr float kLineGap = 0.002f;
    static constexpr float kRefreshInterval = 0.25f;

    static UnitInfoTip* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    UnitInfoTip(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    // Binds the three lines (all required); the tip starts hidden.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    // Follows the unit under the pointer in the root's world view.
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;
    void SetRoot(GameUI* root) { root_ = root; }

    // A unit that is gone, or one that shows no line, hides the tip; the unit already shown
    // changes nothing.
    void SetObject(const ObjectHandle& object);
    void RefreshChangingLine();
    void Relayout();

    // Whether the box shows (the tip frame itself always does).
    bool showing() const { return showing_; }
    TextFrame* line(int index) const { return lines_[index]; }
    bool lineUsed(int index) const { return used_[index]; }
    int layouts() const { return layouts_; }

  private:
    ~UnitInfoTip() override = default;

    void ShowBox(bool on);

    GameUI* root_ = nullptr;
    ObjectHandle object_ = kNoHandle;
    LayoutFrame* back_ = nullptr;
    bool showing_ = false;
    TextFrame* lines_[3] = {};
    bool used_[3] = {};
    UnitTipContent::ChangingLine changing_ = UnitTipContent::kNone;
    int layouts_ = 0;
    float countdown_ = kRefreshInterval;
};

}  // namespace tessera
