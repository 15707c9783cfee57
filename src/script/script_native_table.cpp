/*
 * Turns the shared native list into one constant array and declares its entries in an engine,
 * pairing each name with a supplied body or the fallback.
 */
#include "script/script_native_table.h"

#include "script/script_engine.h"

namespace tessera {
namespace {

// The macro must be defined around the include: each list line becomes one entry, its name turned
// into a string literal.
constexpr ScriptNativeEntry kTable[] = {
#define SCRIPT_NATIVE(name, signature) {#name, signature},
#include "script/native_table.def"
#undef SCRIPT_NATIVE
};

}  // namespace

std::span<const ScriptNativeEntry> ScriptNativeTable() {
    return kTable;
}

std::size_t DeclareTableNatives(ScriptEngine& engine, const std::span<const ScriptNativeBodyEntry> bodies,
                                const ScriptNativeBody fallback, void* const bodyData) {
    std::size_t declared = 0;
    for (const ScriptNativeEntry& entry : kTable) {
        // Natives the engine already knows keep their bodies, so those declared before this call
        // win over the table.
        if (engine.FindNative(entry.name) != nullptr) continue;
        ScriptNativeBody body = fallback;
        for (const ScriptNativeBodyEntry& candidate : bodies) {
            // Compares the characters, not the pointers; with duplicate names in bodies, the last
            // one wins.
            if (candidate.name == entry.name) body = candidate.body;
        }
        if (engine.DeclareNative(body, entry.name, entry.signature, bodyData)) ++declared;
    }
    return declared;
}

void ScriptNativeStub(ScriptNativeCall& call) {
    call.ReturnWord(0);
}

}  // namespace tessera
