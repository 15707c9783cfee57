#pragma once
// The registration slot of a services interface: the layer that provides the services registers
// one implementation (Set); until it does, and after it goes (Set(nullptr)), Get answers the
// interface's own defaults, which do the least.

namespace tessera {

template <typename Services>
class ServiceSlot {
  public:
    static Services& Get() {
        static Services defaults;
        Services* const registered = Registered();
        return registered != nullptr ? *registered : defaults;
    }
    // The caller keeps the object alive while it is registered.
    static void Set(Services* services) { Registered() = services; }

  private:
    static Services*& Registered() {
        static Services* registered = nullptr;
        return registered;
    }
};

}  // namespace tessera
