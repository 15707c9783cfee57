#pragma once
// Saving the object model: the object-system part (TypeRegistry::Save / TypeRegistry::Load) and
// one record per agent (Agent::SaveState / Agent::LoadState), on one MemoryStream.
//
// Loading never reports errors itself: a bad count or a read past the end marks the stream
// failed and the readers stop where they test it; callers test stream.Failed() at the end.
// References are stored as {index, serial} and resolved through the handle table when read: the
// engine's first pass has restored every engine object and link with its saved handle by then.
//
// How a class saves its state (every override calls its parent's version first):
//   - field block: override Agent::CountFields / SaveFields / LoadFields / DumpFields (agent.h);
//     Agent's save hook writes the field block, so it is the first thing of the record;
//   - other state: override Agent::SaveState / LoadState and write, after the parent's part,
//     timer members (TimerMember::Save / Load, timer.h), handle references (WriteHandleRefPtr and
//     the kind's reader, handle_ref.h), counted arrays (ReadCountedArrayCount below) and words;
//   - blocks of further subscription codes: SaveSubscriptions / LoadSubscriptions (agent.h).
//
// How other subsystems hook their state into the object-system part:
//   - engine objects (shapes, bodies, regions, listener and value objects): register per category
//     save hooks with the engine's save passes (pathing/engine_save.h). Pass 1 restores each
//     object with its saved index and serial plus state that names no other object; pass 2 the
//     state that names other objects (every object exists by then).
//   - the markers: the save calls the marker table's SaveMarkers and LoadMarkers
//     (object/marker_table.h), which write and read the marker part (uint32 M, M flag bytes,
//     int32 markers in use, then the engine-side marker state), using ReadMarkerFlagArray for
//     the flag array.
//
// SaveObjectModel / LoadObjectModel frame the whole: the object-system part, then every live
// agent in handle order as {index, serial, record length, record}, and nothing after. A load
// fails the stream unless every restored agent gets exactly its record, each read to its stored
// length, and the stream ends with the last one; a failed load leaves the world as it was before
// (restored from a save of it made first). Either way the agents are made anew: callers hold
// handles, not pointers, across a load. The world that stands after it, the loaded one or the
// one restored, then hears Agent::AfterLoad, agent by agent in handle order.

#include <cstdint>
#include <vector>

#include "base/real.h"

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

// Reads uint32 M and M bytes into flags. Unless the stream has already failed: M above the
// current length of flags (or above kMaxMarkerFlagsOnLoad when flags is empty) fails the stream
// and leaves flags as they were; otherwise flags is resized to M and the bytes read one by one,
// stopping when the stream fails. False when the stream has failed.
bool ReadMarkerFlagArray(platform::objects::MemoryStream& stream, std::vector<std::uint8_t>& flags);

// The load's progress callback (increments of the whole) and the re-registration callback.
using LoadProgressFunction = void (*)(Real increment);
using ReregisterFunction = void (*)();

// A load of a marker array longer than the current one (or than this when it is empty) fails.
inline constexpr std::uint32_t kMaxMarkerFlagsOnLoad = 0xFFFF0;

// The whole object model: object-system part, then the per-agent records, the whole stream.
// Both return 1; a failed load is the stream's failed state.
int SaveObjectModel(platform::objects::MemoryStream& stream);
int LoadObjectModel(platform::objects::MemoryStream& stream, LoadProgressFunction progress = nullptr,
                    ReregisterFunction reregister = nullptr);
// LoadObjectModel for a world that is thrown away when its load fails (a saved game's start): a
// failed load leaves the world reset, with no save of the world before it to put back.
int LoadObjectModelOrReset(platform::objects::MemoryStream& stream, LoadProgressFunction progress = nullptr,
                           ReregisterFunction reregister = nullptr);

// Counted-array load: reads a stored count and answers it when it is within bound (the array's
// current count, or its capacity when that is 0); otherwise marks the stream failed and answers
// -1 (also when the stream had already failed). Read exactly that many entries after it.
std::int32_t ReadCountedArrayCount(platform::objects::MemoryStream& stream, std::uint32_t currentCount,
                                   std::uint32_t capacity);
// A count of items of itemBytes each that must fit in what remains of the stream; marks the
// stream failed and answers -1 when it does not. Use before allocating from a stored count.
std::int32_t ReadCheckedCount(platform::objects::MemoryStream& stream, std::uint32_t itemBytes);

// Vector records: 32-bit floats in order.
void WriteVector2(platform::objects::MemoryStream& stream, Real x, Real y);
void WriteVector3(platform::objects::MemoryStream& stream, Real x, Real y, Real z);
void WriteRect4(platform::objects::MemoryStream& stream, const Real (&rect)[4]);
void ReadVector2(platform::objects::MemoryStream& stream, Real& x, Real& y);
void ReadVector3(platform::objects::MemoryStream& stream, Real& x, Real& y, Real& z);
void ReadRect4(platform::objects::MemoryStream& stream, Real (&rect)[4]);

}  // namespace tessera
