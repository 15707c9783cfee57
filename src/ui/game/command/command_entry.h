#pragma once
// What a command button stands for: up to two orders (the left-button one and the right-button
// one) with their flags and the agents they use, the tooltip texts and costs, the place on the
// card, the hot key, the icon and the ability whose cooldown the button shows. The command card
// lends its entries to its buttons; a button made for one purpose owns a private one.

#include <array>
#include <cstdint>
#include <string>

#include "base/real.h"
#include "object/object_handle.h"
#include "sim/units/orders/order_id.h"

namespace tessera {

class Agent;

// Slot flags.
namespace command_slot_flags {
inline constexpr std::uint32_t kDisabled = 0x80;
inline constexpr std::uint32_t kMarker = 0x1000;
inline constexpr std::uint32_t kRightButton = 0x2000;
}  // namespace command_slot_flags

// The mouse button kinds a slot is asked for.
inline constexpr std::int32_t kLeftButtonKind = 1;
inline constexpr std::int32_t kRightButtonKind = 4;

enum class TooltipKind : std::int32_t { kFull = 0, kShort = 1, kNone = 2 };

// The time left on the spell's cooldown, and how far into it the spell is (0 for agents that
// are no spells or when it is not cooling down).
Real CooldownRemaining(Agent& agent);
Real CooldownElapsed(Agent& agent);

class CommandEntry {
  public:
    static constexpr std::size_t kTitleSize = 96;
    static constexpr std::size_t kSecondLineSize = 256;
    static constexpr std::size_t kDescriptionSize = 1024;
    static constexpr std::size_t kIconNameSize = 260;
    static constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

    CommandEntry() { Reset(); }
    virtual ~CommandEntry() = default;

    // The per-refresh counts, the state word and the colour state are the card's: kept.
    void Reset();
    // 0 or 1, or -1 when no usable slot answers the mouse button kind.
    std::int32_t FindSlot(std::int32_t buttonKind) const;

    void SetSlot(int slot, OrderId order, std::uint32_t flags);
    void SetSlotAgent(const Agent* agent, int slot);
    // The agent while its handle still names it; null after it died or was replaced.
    Agent* GetSlotAgent(int slot) const;

    void SetIconName(const char* name);
    void SetFullTooltip(const char* title, const char* secondLine, std::int32_t cost1, std::int32_t cost2,
                        std::int32_t cost3);
    void SetFullTooltipWithDescription(const char* title, const char* secondLine, const char* description,
                                       std::int32_t cost1, std::int32_t cost2, std::int32_t cost3);
    void SetShortTooltip(const char* title, std::int32_t value);
    void SetShortTooltipWithDescription(const char* title, const char* description, std::int32_t value);
    void SetDescription(const char* text);
    void SetHotKey(std::int32_t key) { hotKey = key; }

    // Over a selection the ability that will be ready first is kept: a new agent replaces a live
    // held one only when its cooldown is shorter. Only abilities are held. 1 when it changed.
    int SetAbility(Agent* agent);
    Agent* GetAbility() const;

    std::array<std::uint32_t, 2> words{};
    std::array<OrderId, 2> orders{};
    std::array<std::uint32_t, 2> flags{};
    std::array<ObjectHandle, 2> agents{};
    TooltipKind tooltipKind = TooltipKind::kNone;
    std::string title;
    std::string secondLine;
    std::string description;
    std::int32_t cost1 = 0;
    std::int32_t cost2 = 0;
    std::int32_t shortValue = 0;
    std::int32_t cost3 = 0;
    std::int32_t column = 0;
    std::int32_t row = 0;
    std::uint32_t selectedCount = 0;
    std::uint32_t secondCount = 0;
    std::int32_t hotKey = -1;
    bool highlight = false;
    bool cardFlagA = false;
    bool cardFlagB = false;
    std::uint32_t stateWord = 0;
    std::int32_t number = 0;
    bool numberShown = false;
    std::string iconName;
    std::uint32_t iconColour = kWhite;
    // 0 unset, 1 set, 2 forced back to white.
    std::int32_t iconColourState = 0;

  private:
    ObjectHandle ability_;
};

}  // namespace tessera
