#pragma once
// The small member objects that game agents hold their numbers in, and the stream forms every
// class's field block uses for them:
//
//   RealMember          a Real value, stored only through SetValue
//   RealMember16        a Real value kept inside [minimum, maximum]
//   CountedArray<T, N>  a count word (N at construction) and N entries; the per-level triples
//                       RealMemberTriple, IntTriple and RealMember16Triple are N = 3
//   AgentHandleField    {index, serial, extra word}, (-1, -1, 0) when empty
//
// Saving writes each item one by one; loading reads it back through the member's own set
// operation, so a bounded value is clamped by the bounds it has when it is loaded.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "base/real.h"
#include "base/shared_constants.h"
#include "object/object_handle.h"
#include "object/object_save.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

class AgentLink;
class HandleObject;

// The constants members start from: zero and the largest finite magnitude of either sign.
inline constexpr Real kRealLowest = kMinusLargestFloat;
inline constexpr Real kRealHighest = kLargestFloat;

class RealMember {
  public:
    RealMember() = default;
    RealMember(const RealMember&) = default;
    RealMember& operator=(const RealMember&) = default;
    virtual ~RealMember() = default;

    // Every store goes through here, loads included.
    virtual void SetValue(const Real& v) { value_ = v; }
    Real Value() const { return value_; }

  protected:
    Real value_ = kRealZero;
};

class RealMember16 : public RealMember {
  public:
    // Replaces both bounds; the value is left as it is (store it again to clamp it).
    void InitBounds(const Real* lo, const Real* hi) {
        minimum_ = *lo;
        maximum_ = *hi;
    }
    // Below the minimum gives the minimum, above the maximum the maximum. Plain float compares:
    // a NaN passes both tests and is stored as it is.
    void SetValue(const Real& v) override {
        if (v < minimum_) {
            value_ = minimum_;
        } else if (v > maximum_) {
            value_ = maximum_;
        } else {
            value_ = v;
        }
    }
    // A saved member: its bounds, then its value through the clamping store. Bounds out of order
    // (a lower bound raised past the upper one, which the game allows) give back the other bound
    // from each store, so the saved value is kept as it stands: a load then saves what it read.
    void RestoreSaved(const Real& v, const Real& lo, const Real& hi) {
        InitBounds(&lo, &hi);
        if (hi < lo) {
            value_ = v;
        } else {
            SetValue(v);
        }
    }
    Real Minimum() const { return minimum_; }
    Real Maximum() const { return maximum_; }

  private:
    Real minimum_ = kRealLowest;
    Real maximum_ = kRealHighest;
};

// out := a + m.value; answers out.
inline Real& RealAddMember(Real& out, const Real& a, const RealMember& m) {
    out = a + m.Value();
    return out;
}

// A reference to another agent by its link: index and serial of the link, and a word the holder
// uses as it likes.
class Agent;

struct AgentHandleField {
    std::int32_t index = -1;
    std::int32_t serial = -1;
    std::int32_t extra = 0;

    // Index and serial of the link, or (-1, -1) for null; the extra word as given.
    void Set(const HandleObject* link, std::int32_t extraWord);
    void Set(const AgentLink* link, std::int32_t extraWord);
    void Set(std::nullptr_t, std::int32_t extraWord) { *this = AgentHandleField{-1, -1, extraWord}; }
    void Clear() { *this = AgentHandleField{}; }
    ObjectHandle Handle() const { return ObjectHandle{index, serial}; }
    bool IsEmpty() const { return index == -1; }
    friend bool operator==(const AgentHandleField&, const AgentHandleField&) = default;
};

// Names the agent when it is live in the handle table; otherwise (null, removed, or an object the
// table does not hold) names nothing. The extra word is kept either way.
void SetToLiveAgent(AgentHandleField& field, const Agent* agent);

// Sets a two-word handle from a link ((-1, -1) for null); answers the serial.
std::int32_t SetHandleFromLink(ObjectHandle& handle, const HandleObject* link);
std::int32_t SetHandleFromLink(ObjectHandle& handle, const AgentLink* link);

// A count word followed by N entries. The count is N at construction; a load may store any count
// up to its bound, and a save writes the count and exactly that many entries.
template <typename T, std::int32_t N>
struct CountedArray {
    static constexpr std::int32_t kCapacity = N;

    std::int32_t count = N;
    std::array<T, N> entries{};

    T& operator[](std::int32_t i) { return entries[static_cast<std::size_t>(i)]; }
    const T& operator[](std::int32_t i) const { return entries[static_cast<std::size_t>(i)]; }
};

// One value per ability level (level index 0, 1, 2).
using RealMemberTriple = CountedArray<RealMember, 3>;
using IntTriple = CountedArray<std::int32_t, 3>;
using RealMember16Triple = CountedArray<RealMember16, 3>;

// --- Stream forms. Each returns the stream. ---
using platform::objects::MemoryStream;

MemoryStream& WriteRealMember(MemoryStream& stream, const RealMember& member);
// Reads one Real and stores it through the member's SetValue.
MemoryStream& ReadRealMember(MemoryStream& stream, RealMember& member);
// Value, minimum, maximum.
MemoryStream& WriteRealMember16Bounds(MemoryStream& stream, const RealMember16& member);
// Value into a temporary, then both bounds, then the value through SetValue: clamped by the
// bounds just read.
MemoryStream& ReadRealMember16Bounds(MemoryStream& stream, RealMember16& member);
MemoryStream& StreamReadIntTo(MemoryStream& stream, std::uint32_t& field);
MemoryStream& StreamReadIntTo(MemoryStream& stream, std::int32_t& field);
// Index and serial as unsigned words, then the extra word signed.
MemoryStream& WriteAgentHandleField(MemoryStream& stream, const AgentHandleField& field);
// Reads the three words straight into the field.
MemoryStream& ReadAgentHandleField(MemoryStream& stream, AgentHandleField& field);
// Reads into a temporary preset to (-1, -1, 0), then stores all three words at once (the form
// field-block loads use).
MemoryStream& ReadAgentHandleFieldCopy(MemoryStream& stream, AgentHandleField& field);

// Entry forms of the counted arrays.
inline void WriteEntry(MemoryStream& stream, const std::int32_t& v) {
    stream.WriteInt32(v);
}
inline void WriteEntry(MemoryStream& stream, const std::uint32_t& v) {
    stream.WriteUInt32(v);
}
inline void WriteEntry(MemoryStream& stream, const RealMember& v) {
    WriteRealMember(stream, v);
}
inline void WriteEntry(MemoryStream& stream, const AgentHandleField& v) {
    WriteAgentHandleField(stream, v);
}
inline void ReadEntry(MemoryStream& stream, std::int32_t& v) {
    v = stream.ReadInt32();
}
inline void ReadEntry(MemoryStream& stream, std::uint32_t& v) {
    v = stream.ReadUInt32();
}
inline void ReadEntry(MemoryStream& stream, RealMember& v) {
    ReadRealMember(stream, v);
}
inline void ReadEntry(MemoryStream& stream, AgentHandleField& v) {
    ReadAgentHandleFieldCopy(stream, v);
}

// The count, then each of the first `count` entries (never more than the capacity).
template <typename T, std::int32_t N>
MemoryStream& WriteCountedArray(MemoryStream& stream, const CountedArray<T, N>& array) {
    const std::int32_t count = array.count < 0 ? 0 : (array.count > N ? N : array.count);
    stream.WriteInt32(count);
    for (std::int32_t i = 0; i < count; ++i) WriteEntry(stream, array[i]);
    return stream;
}

// The counted-array load: the bound is the current count, or the capacity when the count is 0. A
// stored count above the bound fails the stream and leaves the array as it was; a failed stream
// is not read into. Entries stop as soon as the stream fails.
template <typename T, std::int32_t N>
MemoryStream& ReadCountedArray(MemoryStream& stream, CountedArray<T, N>& array) {
    const std::uint32_t current =
        array.count < 0 || array.count > N ? N : static_cast<std::uint32_t>(array.count);
    const std::int32_t stored = ReadCountedArrayCount(stream, current, N);
    if (stored < 0) return stream;
    array.count = stored;
    for (std::int32_t i = 0; i < stored && !stream.Failed(); ++i) ReadEntry(stream, array[i]);
    return stream;
}

}  // namespace tessera
