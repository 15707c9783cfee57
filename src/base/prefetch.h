#pragma once
// A hint that memory is about to be read, for walks whose next objects are known before their
// fields are wanted: asking early lets the loads of several objects overlap. It changes no value,
// so it cannot change what a walk computes; a null or stale address is harmless.

namespace tessera {

inline void PrefetchForReading(const void* const address) {
    __builtin_prefetch(address, 0, 3);
}

}  // namespace tessera
