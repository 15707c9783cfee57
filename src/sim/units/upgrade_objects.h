#pragma once
// Researched upgrades as agents: one PlayerUpgrade ("+Wup") per player and upgrade code, holding
// the level reached and the handles of up to four upgrade effects; each effect is an agent of one
// of 29 classes below UpgradeEffect ("+Wue") whose code says what it changes and which holds the
// two values the upgrade's data row gives it. The effect classes differ only by their codes.
//
// The record's numbers travel in its state, not in its field block (which stays GameAgent's
// flags word): after GameAgent's state come player, upgradeCode, rowValue, level, rowKind, the
// effects count and that many handles. Its dump prints flags, player, upgradeCode, level,
// rowKind, rowValue and the four handles (ten items, as CountFields says).

#include <array>
#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"

namespace tessera {

inline constexpr TypeCode kPlayerUpgradeCode = CodeFromString("+Wup");
inline constexpr TypeCode kUpgradeEffectCode = CodeFromString("+Wue");

class PlayerUpgrade : public AgentClass<PlayerUpgrade, GameAgent> {
  public:
    static constexpr TypeCode kTypeCode = kPlayerUpgradeCode;
    static constexpr const char* kClassName = "PlayerUpgrade";
    static constexpr std::int32_t kEffectSlots = 4;

    // GameAgent's count plus the nine items the dump adds.
    std::int32_t CountFields(std::int32_t context) const override;
    void DumpFields(DumpSink& sink) const override;
    // A stored effects count above the current count (the capacity when that is 0) fails the
    // stream and leaves the handles as they were.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.player);
        v(self.upgradeCode);
        v(self.rowValue);
        v(self.level);
        v(self.rowKind);
        v(self.effects);
    }

    std::int32_t player = 0;
    TypeCode upgradeCode = 0;
    std::int32_t level = 0;
    // An integer of the upgrade's data row, set when the effects are applied.
    std::int32_t rowValue = 0;
    // A number the upgrade code derives from a text cell of the data row.
    std::int32_t rowKind = 0;
    CountedArray<AgentHandleField, kEffectSlots> effects;
};

class UpgradeEffect : public AgentClass<UpgradeEffect, GameAgent> {
  public:
    static constexpr TypeCode kTypeCode = kUpgradeEffectCode;
    static constexpr const char* kClassName = "UpgradeEffect";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("value1", self.value1);
        v("value2", self.value2);
    }

    RealMember value1;
    RealMember value2;
};

// The code as text, for the name of a class that has none of its own.
template <TypeCode Code>
struct CodeName {
    static constexpr char kText[kTypeCodeTextSize] = {
        static_cast<char>(Code >> 24), static_cast<char>(Code >> 16), static_cast<char>(Code >> 8),
        static_cast<char>(Code), '\0'};
};

// One effect class: UpgradeEffect under its own code.
template <TypeCode Code>
class UpgradeEffectClass final : public AgentClass<UpgradeEffectClass<Code>, UpgradeEffect> {
  public:
    static constexpr TypeCode kTypeCode = Code;
    static constexpr const char* kClassName = CodeName<Code>::kText;
};

// The 29 effect codes in registration order.
inline constexpr std::array<TypeCode, 29> kUpgradeEffectCodes = {
    CodeFromString("rarm"), CodeFromString("ratt"), CodeFromString("ratx"), CodeFromString("radl"),
    CodeFromString("ratd"), CodeFromString("ratr"), CodeFromString("rats"), CodeFromString("rasd"),
    CodeFromString("rasr"), CodeFromString("ratc"), CodeFromString("raud"), CodeFromString("renw"),
    CodeFromString("rent"), CodeFromString("rhpo"), CodeFromString("rhpx"), CodeFromString("rhpr"),
    CodeFromString("rlum"), CodeFromString("rmim"), CodeFromString("rman"), CodeFromString("rmnx"),
    CodeFromString("rmnr"), CodeFromString("rmin"), CodeFromString("rmov"), CodeFromString("rmvx"),
    CodeFromString("rrai"), CodeFromString("rroo"), CodeFromString("rsig"), CodeFromString("rspi"),
    CodeFromString("ruro"),
};

constexpr bool IsUpgradeEffectCode(TypeCode code) {
    for (const TypeCode effect : kUpgradeEffectCodes) {
        if (effect == code) return true;
    }
    return false;
}

using UpgradeEffectRarm = UpgradeEffectClass<CodeFromString("rarm")>;
using UpgradeEffectRatt = UpgradeEffectClass<CodeFromString("ratt")>;
using UpgradeEffectRatx = UpgradeEffectClass<CodeFromString("ratx")>;
using UpgradeEffectRadl = UpgradeEffectClass<CodeFromString("radl")>;
using UpgradeEffectRatd = UpgradeEffectClass<CodeFromString("ratd")>;
using UpgradeEffectRatr = UpgradeEffectClass<CodeFromString("ratr")>;
using UpgradeEffectRats = UpgradeEffectClass<CodeFromString("rats")>;
using UpgradeEffectRasd = UpgradeEffectClass<CodeFromString("rasd")>;
using UpgradeEffectRasr = UpgradeEffectClass<CodeFromString("rasr")>;
using UpgradeEffectRatc = UpgradeEffectClass<CodeFromString("ratc")>;
using UpgradeEffectRaud = UpgradeEffectClass<CodeFromString("raud")>;
using UpgradeEffectRenw = UpgradeEffectClass<CodeFromString("renw")>;
using UpgradeEffectRent = UpgradeEffectClass<CodeFromString("rent")>;
using UpgradeEffectRhpo = UpgradeEffectClass<CodeFromString("rhpo")>;
using UpgradeEffectRhpx = UpgradeEffectClass<CodeFromString("rhpx")>;
using UpgradeEffectRhpr = UpgradeEffectClass<CodeFromString("rhpr")>;
using UpgradeEffectRlum = UpgradeEffectClass<CodeFromString("rlum")>;
using UpgradeEffectRmim = UpgradeEffectClass<CodeFromString("rmim")>;
using UpgradeEffectRman = UpgradeEffectClass<CodeFromString("rman")>;
using UpgradeEffectRmnx = UpgradeEffectClass<CodeFromString("rmnx")>;
using UpgradeEffectRmnr = UpgradeEffectClass<CodeFromString("rmnr")>;
using UpgradeEffectRmin = UpgradeEffectClass<CodeFromString("rmin")>;
using UpgradeEffectRmov = UpgradeEffectClass<CodeFromString("rmov")>;
using UpgradeEffectRmvx = UpgradeEffectClass<CodeFromString("rmvx")>;
using UpgradeEffectRrai = UpgradeEffectClass<CodeFromString("rrai")>;
using UpgradeEffectRroo = UpgradeEffectClass<CodeFromString("rroo")>;
using UpgradeEffectRsig = UpgradeEffectClass<CodeFromString("rsig")>;
using UpgradeEffectRspi = UpgradeEffectClass<CodeFromString("rspi")>;
using UpgradeEffectRuro = UpgradeEffectClass<CodeFromString("ruro")>;

// --- The upgrade services of the units code. They need the registry with the classes. ---

// The first live "+Wup" agent (in visit order) of the player and code, or null.
PlayerUpgrade* FindPlayerUpgrades(std::int32_t player, TypeCode upgradeCode);
// The level of the player's record for the code; 0 when the player has none.
std::int32_t GetPlayerUpgradeLevel(std::int32_t player, TypeCode upgradeCode);

// One effect named by the upgrade's data row: its code and its two values.
struct UpgradeEffectValues {
    TypeCode code = 0;
    Real value1 = kRealZero;
    Real value2 = kRealZero;
};

// What the upgrade code gives a record: who, which upgrade, the level reached, the two row
// numbers and the (up to four) effects of the data row, in slot order.
struct UpgradeRecordValues {
    std::int32_t player = 0;
    TypeCode upgradeCode = 0;
    std::int32_t level = 0;
    std::int32_t rowValue = 0;
    std::int32_t rowKind = 0;
    std::array<UpgradeEffectValues, PlayerUpgrade::kEffectSlots> effects{};
};

// Fills the player's record for the code, made on first use with its effects: slot i gets an
// agent of effect i's code holding its two values, or stays empty when the code is none of the
// 29. A record that exists already takes the level and row numbers and keeps its effects (there
// is one record per player and code, and its effects live as long as it). Null when the record
// could not be made; an effect that cannot be made leaves its slot empty.
PlayerUpgrade* ApplyUpgradeEffect(const UpgradeRecordValues& values);

}  // namespace tessera
