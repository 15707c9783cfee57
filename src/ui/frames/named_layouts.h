#pragma once
// Layout objects other than frames that frames may anchor to, named per context in three kinds
// kept apart: the classes that own such objects register them when they are built from
// definitions. Entries do not hold their objects; owners remove their names.

#include <cstddef>
#include <cstdint>

namespace tessera {

class FrameLayout;

namespace NamedLayoutObjects {
inline constexpr int kKindCount = 3;
// Kind 1 to 3. Always 1; a name already held in the context and kind warns and takes the new
// object.
int Register(int kind, const char* name, FrameLayout* object, std::int32_t context);
// Null for an unknown kind, context or name.
FrameLayout* Find(int kind, const char* name, std::int32_t context);
// A null or empty name, or one not held, changes nothing.
void Remove(int kind, std::int32_t context, const char* name);
void ClearAll();
}  // namespace NamedLayoutObjects

inline FrameLayout* FindNamedLayoutA(const char* name, std::int32_t context) {
    return NamedLayoutObjects::Find(1, name, context);
}
inline FrameLayout* FindNamedLayoutB(const char* name, std::int32_t context) {
    return NamedLayoutObjects::Find(2, name, context);
}
inline FrameLayout* FindNamedLayoutC(const char* name, std::int32_t context) {
    return NamedLayoutObjects::Find(3, name, context);
}

}  // namespace tessera
