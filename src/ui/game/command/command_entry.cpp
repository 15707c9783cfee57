/*
 * Holds the data behind one command button and picks which of its two orders a mouse button
 * triggers. Agents and the ability are stored as handles and resolved on each read, so an entry
 * can outlive the objects it names. The tooltip setters switch the tooltip kind together with the
 * fields that kind uses, and cut their texts to fixed sizes. An entry is reset first and then
 * filled through the setters, since several of them leave fields from an earlier fill alone.
 */
#include "ui/game/command/command_entry.h"

#include "object/handle_table.h"
#include "object/type_registry.h"
#include "sim/abilities/base/ability_base.h"
#include "ui/game/input/command_events.h"

namespace tessera {
namespace {

namespace sf = command_slot_flags;

// The size counts a terminating zero, so a limit of 96 keeps at most 95 characters. Null gives an
// empty string.
std::string Bounded(const char* text, const std::size_t size) {
    if (text == nullptr) return {};
    std::string out(text);
    if (out.size() >= size) out.resize(size - 1);
    return out;
}

// Zero flags mean an unused slot, which answers neither button. A usable slot answers exactly one
// kind: 0x2001 only the right button, 0x1 only the left, and 0x2080 none because its disabled bit
// is set.
bool SlotAnswers(const std::uint32_t flags, const bool right) {
    if (flags == 0 || (flags & sf::kDisabled) != 0) return false;
    return ((flags & sf::kRightButton) != 0) == right;
}

}  // namespace

// An agent that is no AbilityAAsp counts as 0, which SetAbility reads as ready now.
Real CooldownRemaining(Agent& agent) {
    const auto* const spell = dynamic_cast<const AbilityAAsp*>(&agent);
    return spell != nullptr ? spell->AbilityCooldownRemaining() : Real(0);
}

Real CooldownElapsed(Agent& agent) {
    const auto* const spell = dynamic_cast<const AbilityAAsp*>(&agent);
    return spell != nullptr ? spell->AbilityCooldownDone() : Real(0);
}

void CommandEntry::Reset() {
    words = {};
    orders = {interface_orders::kEmptySlot, interface_orders::kEmptySlot};
    flags = {};
    agents = {};
    tooltipKind = TooltipKind::kNone;
    title.clear();
    secondLine.clear();
    description.clear();
    cost1 = cost2 = shortValue = cost3 = 0;
    column = row = 0;
    hotKey = -1;
    highlight = cardFlagA = cardFlagB = false;
    number = 0;
    numberShown = false;
    iconName.clear();
    iconColour = kWhite;
    ability_ = kNoHandle;
}

std::int32_t CommandEntry::FindSlot(const std::int32_t buttonKind) const {
    if (buttonKind != kLeftButtonKind && buttonKind != kRightButtonKind) return -1;
    // The lower slot wins when both answer the same button.
    for (int slot = 0; slot < 2; ++slot) {
        if (SlotAnswers(flags[static_cast<std::size_t>(slot)], buttonKind == kRightButtonKind)) return slot;
    }
    return -1;
}

void CommandEntry::SetSlot(const int slot, const OrderId order, const std::uint32_t slotFlags) {
    if (slot < 0 || slot > 1) return;
    orders[static_cast<std::size_t>(slot)] = order;
    flags[static_cast<std::size_t>(slot)] = slotFlags;
}

void CommandEntry::SetSlotAgent(const Agent* const agent, const int slot) {
    if (slot < 0 || slot > 1) return;
    agents[static_cast<std::size_t>(slot)] = agent != nullptr ? agent->Handle() : kNoHandle;
}

Agent* CommandEntry::GetSlotAgent(const int slot) const {
    if (slot < 0 || slot > 1) return nullptr;
    return ResolveHandle(agents[static_cast<std::size_t>(slot)]);
}

void CommandEntry::SetIconName(const char* const name) {
    iconName = Bounded(name, kIconNameSize);
}

void CommandEntry::SetFullTooltip(const char* const text, const char* const second, const std::int32_t c1,
                                  const std::int32_t c2, const std::int32_t c3) {
    // A null title leaves the previous tooltip whole, kind and costs included.
    if (text == nullptr) return;
    tooltipKind = TooltipKind::kFull;
    title = Bounded(text, kTitleSize);
    secondLine = Bounded(second, kSecondLineSize);
    cost1 = c1;
    cost2 = c2;
    cost3 = c3;
    shortValue = 0;
}

void CommandEntry::SetFullTooltipWithDescription(const char* const text, const char* const second,
                                                 const char* const details, const std::int32_t c1,
                                                 const std::int32_t c2, const std::int32_t c3) {
    if (text == nullptr) return;
    // The plain setter does not touch the description, so it is written separately afterwards.
    SetFullTooltip(text, second, c1, c2, c3);
    SetDescription(details);
}

void CommandEntry::SetShortTooltip(const char* const text, const std::int32_t value) {
    if (text == nullptr) return;
    tooltipKind = TooltipKind::kShort;
    title = Bounded(text, kTitleSize);
    secondLine.clear();
    cost1 = cost2 = cost3 = 0;
    shortValue = value;
}

void CommandEntry::SetShortTooltipWithDescription(const char* const text, const char* const details,
                                                  const std::int32_t value) {
    if (text == nullptr) return;
    SetShortTooltip(text, value);
    SetDescription(details);
}

void CommandEntry::SetDescription(const char* const text) {
    description = Bounded(text, kDescriptionSize);
}

int CommandEntry::SetAbility(Agent* const agent) {
    if (agent == nullptr) {
        ability_ = kNoHandle;
        return 1;
    }
    // Ties keep the held ability: with 5 seconds left on it, a newcomer at 5 is refused and one at
    // 3 goes on to the type check. A held handle that no longer resolves skips the comparison.
    if (Agent* const held = GetAbility()) {
        if (CooldownRemaining(*agent) >= CooldownRemaining(*held)) return 0;
    }
    ability_ = IsA(agent->GetTypeCode(), kAbilityCode) ? agent->Handle() : kNoHandle;
    return 1;
}

Agent* CommandEntry::GetAbility() const {
    return ResolveHandle(ability_);
}

}  // namespace tessera
