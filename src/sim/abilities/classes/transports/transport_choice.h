#pragma once
// The choice of the units a group transport takes along: who may go (the caster's own units that
// can move and are not already on their way), and, when more may go than are kept, which go
// first: units like the caster, then heroes, then higher levels, then nearer ones, and between
// equals the one with the higher handle index.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/real.h"
#include "base/type_code.h"

namespace tessera {

class Unit;

// The marker a unit carries while it is on its way.
inline constexpr TypeCode kInTransitCode = CodeFromString("Btrv");

// The refusals of a unit, smallest first wins: in transit, cannot move, another player's.
inline constexpr std::int32_t kTransportInTransit = 170;
inline constexpr std::int32_t kTransportCannotMove = 95;
inline constexpr std::int32_t kTransportOtherPlayer = 97;

// 0 when the unit may go with the caster, else its refusal.
std::int32_t CanTransport(const Unit& unit, const Unit& caster);

struct TransportCandidate {
    Unit* unit = nullptr;
    // The whole part of the squared distance to the gathering point.
    std::int32_t distance = 0;
    // A hero's experience level, else its unit type's level.
    std::int32_t level = 0;
    bool isHero = false;
    // Of the caster's unit type.
    bool matchesCaster = false;
    std::uint32_t handleIndex = 0;
};

// The units found around a point that may go, and the smallest refusal of the others (97 when
// nobody was seen).
struct TransportGathering {
    std::vector<TransportCandidate> candidates;
    std::int32_t bestRefusal = kTransportOtherPlayer;

    // Takes the unit when it may go; otherwise keeps its refusal when it is the smallest yet.
    void Consider(Unit& unit, const Unit& caster, Real x, Real y, Real z);
};

TransportCandidate DescribeCandidate(Unit& unit, const Unit& caster, Real x, Real y, Real z);

// Whether a goes before b.
bool GoesFirst(const TransportCandidate& a, const TransportCandidate& b);

// Keeps the first `kept` in the order of GoesFirst (the order found when there are no more).
void KeepFirstChosen(std::vector<TransportCandidate>& candidates, std::size_t kept);

}  // namespace tessera
