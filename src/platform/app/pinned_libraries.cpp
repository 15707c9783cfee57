#include "platform/app/pinned_libraries.h"

#include <dlfcn.h>
#include <link.h>

namespace tessera {
namespace {

int PinLibrary(dl_phdr_info* const info, size_t, void*) {
    // Opening a loaded library again with no-delete marks it to stay until exit; no-load keeps
    // this from loading anything new.
    if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

}  // namespace

void PinLoadedLibraries() {
    dl_iterate_phdr(PinLibrary, nullptr);
}

}  // namespace tessera
