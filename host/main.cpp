// The host program: loads libtessera.so and hands it control.
#include <dlfcn.h>

#include <cstdio>

int main() {
    void* lib = dlopen("libtessera.so", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        std::fprintf(stderr, "tessera: cannot load the engine library: %s\n", dlerror());
        return 1;
    }
    using Entry = int (*)(void*);
    auto entry = reinterpret_cast<Entry>(dlsym(lib, "GameMain"));
    if (!entry) {
        std::fprintf(stderr, "tessera: the engine library has no GameMain\n");
        return 1;
    }
    return entry(nullptr);
}
