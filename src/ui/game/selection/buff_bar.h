#pragma once
// The row of up to eight buff icons on the selection area: the buffs on the one selected unit (the
// observed one during a replay), in the order they are met on its list. A buff type's icon and tip
// are looked up once, the first time the bar meets it, and kept for the whole game; a ninth buff
// is not shown. Its label shows while a buff does. A timed buff's cell adds its time left to the
// tip, read again at every refresh of the selection area.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "base/real.h"
#include "base/type_code.h"
#include "ui/frames/file_frame.h"
#include "ui/frames/layout_frame.h"
#include "ui/frames/text_frame.h"

namespace tessera {

class Unit;

// A cell that shows a texture and, while the pointer is on it, its tip text (none when empty).
class HoverTipCell final : public LayoutFrame {
  public:
    static constexpr std::size_t kMaxTipLength = 63;

    static HoverTipCell* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    HoverTipCell(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    // An empty name keeps the texture it has.
    void SetTexture(const std::string& name);
    // Cut to kMaxTipLength characters.
    void SetTipText(const std::string& text);
    const std::string& tipText() const { return tip_; }
    // A second tip line; empty for none.
    void SetTimeLeftText(const std::string& text);
    const std::string& timeLeftText() const { return timeLeft_; }
    FileFrame* icon() const { return icon_; }
    TypeCode code = 0;

  private:
    ~HoverTipCell() override = default;
    void UpdateTooltip();
    FileFrame* icon_ = nullptr;
    TextFrame* tooltip_ = nullptr;
    std::string tip_;
    std::string timeLeft_;
};

class Buff;
// Seconds until the buff ends, the time a paused one keeps included; none for a buff that stays
// until it is removed.
std::optional<Real> BuffTimeLeft(const Buff& buff);
// "0:00:12", as the timer window counts down; empty for none.
std::string BuffTimeLeftText(std::optional<Real> seconds);

class BuffBar final : public LayoutFrame {
  public:
    static constexpr int kCells = 8;
    static constexpr std::size_t kMaxIconPathLength = 260;
    struct Entry {
        std::string iconPath;
        std::string tipText;
    };

    static BuffBar* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    BuffBar(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    // Makes the eight cells from their definition, side by side from the left, all hidden.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;

    // Finds or makes the entry and copies the texts that are given (null keeps the old one).
    void AddEntry(TypeCode code, const char* iconPath, const char* tipText);
    bool HasEntry(TypeCode code) const { return entries_.count(code) != 0; }
    // The first hidden cell takes the entry; nothing for a code without an entry, for one already
    // shown, or with all cells shown.
    void ShowEntry(TypeCode code, std::optional<Real> timeLeft = std::nullopt);
    void HideAll();
    // Shows the buffs of the unit; null (no single unit) leaves the bar empty.
    void Refresh(const Unit* unit);

    HoverTipCell* cell(int index) const { return cells_[static_cast<std::size_t>(index)]; }
    int ShownCount() const;
    TextFrame* label() const { return label_; }

  private:
    ~BuffBar() override = default;
    // The entry of a buff type from its interface data, the first time the bar meets it.
    void RegisterBuff(TypeCode code);

    std::map<TypeCode, Entry> entries_;
    std::array<HoverTipCell*, kCells> cells_{};
    TextFrame* label_ = nullptr;
};

}  // namespace tessera
