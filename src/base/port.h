#pragma once
// A port: how a lower layer reaches the implementation of a higher one. The interface's own
// defaults do the least; the providing layer installs one implementation in one place (the
// entry, at start-up or at a game's start) and takes it back at the end, after which the
// defaults answer again. Every port that was ever installed is listed, so a test can check that
// each one is back at its defaults.

#include <typeinfo>

namespace tessera {

namespace port_registry {
// Called once per port, at its first installation.
void Add(const std::type_info& type, bool (*isDefault)(), void (*takeBack)());
// Calls visit for each listed port with its demangled interface name and whether it is at its
// defaults.
void ForEach(void (*visit)(const char* name, bool isDefault, void* context), void* context);
// Takes every listed port back.
void TakeAllBack();
}  // namespace port_registry

template <typename Interface>
class Port {
  public:
    static Interface& Get() {
        static Interface defaults;
        Interface* const installed = Installed();
        return installed != nullptr ? *installed : defaults;
    }
    // The caller keeps the implementation alive while it is installed.
    static void Install(Interface& implementation) {
        static const bool listed = (port_registry::Add(typeid(Interface), &IsDefault, &TakeBack), true);
        (void)listed;
        Installed() = &implementation;
    }
    static void TakeBack() { Installed() = nullptr; }
    // Install for an implementation, TakeBack for null.
    static void Set(Interface* const implementation) {
        if (implementation != nullptr) {
            Install(*implementation);
        } else {
            TakeBack();
        }
    }
    static bool IsDefault() { return Installed() == nullptr; }

  private:
    static Interface*& Installed() {
        static Interface* installed = nullptr;
        return installed;
    }
};

}  // namespace tessera
