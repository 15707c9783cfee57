#pragma once
// The saved form of a computer player's lists of references (its delayed orders and the enemies
// its scan has still to look at): a count word, then each entry's references as index, serial
// and extra word. A count above ai_names::kMaxListEntries, or one the bytes left cannot hold,
// fails the stream and leaves the list as it was.

#include <array>
#include <cstdint>
#include <vector>

#include "ai/ai_names.h"
#include "object/classes/value_members.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

template <std::size_t ReferencesPerEntry>
struct AISavedReferenceList {
    using Entry = std::array<AgentHandleField, ReferencesPerEntry>;
    static constexpr std::uint32_t kEntryBytes = 12 * ReferencesPerEntry;

    void Save(platform::objects::MemoryStream& stream) const {
        stream.WriteUInt32(static_cast<std::uint32_t>(entries.size()));
        for (const Entry& entry : entries)
            for (const AgentHandleField& reference : entry) WriteAgentHandleField(stream, reference);
    }
    void Load(platform::objects::MemoryStream& stream) {
        const std::uint32_t count = stream.ReadUInt32();
        if (stream.Failed()) return;
        if (count > ai_names::kMaxListEntries || count > stream.Remaining() / kEntryBytes) {
            stream.MarkFailed();
            return;
        }
        std::vector<Entry> read(count);
        for (Entry& entry : read)
            for (AgentHandleField& reference : entry) ReadAgentHandleFieldCopy(stream, reference);
        if (!stream.Failed()) entries.swap(read);
    }

    std::vector<Entry> entries;
};

}  // namespace tessera
