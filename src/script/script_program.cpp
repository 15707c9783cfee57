/*
 * Looks up routines and source lines in a compiled program and folds its contents into a checksum.
 * Routine lookups scan the list from the front, while line lookups search the marks by halves and
 * so need them ordered by offset.
 */
#include "script/script_program.h"

#include <algorithm>

#include "base/crc32.h"

namespace tessera {

std::int32_t ScriptProgram::FindRoutine(const std::string_view name) const {
    // Index 0 is the initialiser, which has no name a script can give.
    for (std::size_t index = 1; index < routines.size(); ++index) {
        if (routines[index].name == name) return static_cast<std::int32_t>(index);
    }
    return -1;
}

std::int32_t ScriptProgram::RoutineAt(const std::uint32_t codeOffset) const {
    for (std::size_t index = 0; index < routines.size(); ++index) {
        if (codeOffset >= routines[index].codeStart && codeOffset < routines[index].codeEnd) {
            return static_cast<std::int32_t>(index);
        }
    }
    return -1;
}

std::int32_t ScriptProgram::LineAt(const std::uint32_t codeOffset) const {
    // Finds the first mark beyond the offset; the one before it covers the offset. With marks at
    // 0, 4 and 9, offset 6 stops at 9 and answers the line of mark 4.
    const auto after = std::upper_bound(
        lines.begin(), lines.end(), codeOffset,
        [](const std::uint32_t offset, const ScriptLineMark& mark) { return offset < mark.codeOffset; });
    return after == lines.begin() ? 0 : std::prev(after)->line;
}

// One running state passes through every step, so order counts. Names are not hashed, so a changed
// name alone leaves the value as it was.
std::uint32_t ScriptProgram::ComputeFingerprint() const {
    std::uint32_t state = 0xFFFFFFFFu;
    const auto addWord = [&state](const std::uint32_t word) { TableCrc32(&word, sizeof(word), state); };
    TableCrc32Words32(code.data(), code.size(), state);
    for (const ScriptRoutine& routine : routines) {
        addWord(routine.localCount);
        addWord(static_cast<std::uint32_t>(routine.parameters.size()));
        addWord(static_cast<std::uint32_t>(routine.result));
    }
    for (const ScriptGlobal& global : globals) {
        addWord(static_cast<std::uint32_t>(global.type));
        addWord(global.isArray ? 1u : 0u);
    }
    for (const std::string& text : texts) {
        // The length goes in first so that "ab", "c" and "a", "bc" give different input.
        addWord(static_cast<std::uint32_t>(text.size()));
        TableCrc32(text.data(), text.size(), state);
    }
    return ~state;
}

}  // namespace tessera
