/*
 * Keeps the list of ports behind port_registry, each with its readable interface name and two
 * function pointers, so that code can query or reset ports without knowing their types. Taking
 * ports back leaves them listed.
 */
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/port.h"

namespace tessera::port_registry {
namespace {

struct Entry {
    std::string name;
    bool (*isDefault)();
    void (*takeBack)();
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

std::string Demangled(const std::type_info& type) {
    int status = 0;
    // The demangled name is allocated with malloc, so it is copied and then freed; freeing null
    // after a failure does nothing.
    char* const name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string text = status == 0 && name != nullptr ? name : type.name();
    std::free(name);
    return text;
}

}  // namespace

void Add(const std::type_info& type, bool (*const isDefault)(), void (*const takeBack)()) {
    Entries().push_back({Demangled(type), isDefault, takeBack});
}

void ForEach(void (*const visit)(const char* name, bool isDefault, void* context), void* const context) {
    for (const Entry& entry : Entries()) visit(entry.name.c_str(), entry.isDefault(), context);
}

void TakeAllBack() {
    for (const Entry& entry : Entries()) entry.takeBack();
}

}  // namespace tessera::port_registry
