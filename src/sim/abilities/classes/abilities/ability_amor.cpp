/*
 * Saves and loads the ability's state as a plain sequence of values, after the state of its base
 * class. SaveState writes no field names, so LoadState must read the same values in the same order
 * and widths, and a change to one needs the same change in the other. The pair list is the only
 * part of varying length here, and its count is checked before the list is resized.
 */
#include "sim/abilities/classes/abilities/ability_amor.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

// Two words of one stored pair.
constexpr std::uint32_t kPairBytes = 8;

}  // namespace

void AbilityAmor::SaveState(MemoryStream& stream) {
    AbilityAAsp::SaveState(stream);
    timerA.Save(stream);
    timerB.Save(stream);
    timerC.Save(stream);
    for (const std::uint32_t word : {wordA, wordB, wordC, wordD, wordE}) stream.WriteUInt32(word);
    stream.WriteFloat(realA);
    stream.WriteUInt32(wordF);
    stream.WriteFloat(realB);
    stream.WriteFloat(realC);
    stream.WriteFloat(realD);
    stream.WriteUInt32(wordG);
    stream.WriteFloat(realE);
    // The count goes ahead of the entries because the loader needs it to check and size the list
    // before reading them.
    stream.WriteUInt32(static_cast<std::uint32_t>(pairList.size()));
    for (const Pair& pair : pairList) {
        stream.WriteUInt32(pair.first);
        stream.WriteUInt32(pair.second);
    }
    stream.WriteFloat(realF);
    stream.WriteFloat(realG);
}

void AbilityAmor::LoadState(MemoryStream& stream) {
    AbilityAAsp::LoadState(stream);
    StateLoader load{stream};
    for (TimerMember* timer : {&timerA, &timerB, &timerC}) load(*timer);
    for (std::uint32_t* word : {&wordA, &wordB, &wordC, &wordD, &wordE}) load(*word);
    load(realA);
    load(wordF);
    load(realB);
    load(realC);
    load(realD);
    load(wordG);
    load(realE);
    if (stream.Failed()) return;
    const std::uint32_t stored = stream.ReadUInt32();
    if (stream.Failed()) return;
    // A list that already has entries limits the count to its own size. With 3 pairs held, a
    // stored count of 4 fails the load, and a count of 2 shrinks the list to 2.
    const std::uint32_t bound =
        pairList.empty() ? kMaxPairsOnLoad : static_cast<std::uint32_t>(pairList.size());
    // The entries must also be there to read: no list is grown from a count the data cannot hold.
    if (stored > bound || stored > stream.Remaining() / kPairBytes) {
        // Dividing the bytes left, instead of multiplying the count, cannot overflow: 20 bytes
        // left hold 2 whole pairs, so a count of 3 ends here. pairList still has its old entries
        // at this point, though the members read above have been loaded.
        stream.MarkFailed();
        return;
    }
    pairList.resize(stored);
    for (Pair& pair : pairList) {
        load(pair.first);
        load(pair.second);
    }
    load(realF);
    load(realG);
}

TESSERA_BIND_CLASS(AbilityAmor, "Amor")

}  // namespace tessera
