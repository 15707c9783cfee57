#pragma once
// The registry singleton's read, inline: the simulation asks for it in every query and pass, and
// most of its callers need nothing else of the registry's header.

namespace tessera {

class TypeRegistry;

namespace type_registry_detail {
// Set by CreateTypeRegistry, cleared by DestroyTypeRegistry.
extern TypeRegistry* gRegistry;
}  // namespace type_registry_detail

// The registry singleton: null before CreateTypeRegistry and after DestroyTypeRegistry.
inline TypeRegistry* GetTypeRegistry() {
    return type_registry_detail::gRegistry;
}

}  // namespace tessera
