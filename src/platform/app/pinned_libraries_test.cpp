#include "platform/app/pinned_libraries.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace tessera {
namespace {

// A driver library closed by its loader after pinning stays mapped (what it holds stays
// reachable at exit instead of turning into leaks of an unknown module).
TEST(PinnedLibrariesTest, APinnedLibraryStaysLoadedAfterItsLastClose) {
    constexpr const char* kLibrary = "libEGL.so.1";
    if (dlopen(kLibrary, RTLD_NOW | RTLD_NOLOAD) != nullptr) GTEST_SKIP() << "already loaded here";
    void* const handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) GTEST_SKIP() << "no such library here";
    PinLoadedLibraries();
    dlclose(handle);
    EXPECT_NE(dlopen(kLibrary, RTLD_NOW | RTLD_NOLOAD), nullptr);
}

}  // namespace
}  // namespace tessera
