// The host program: finds libtessera.so beside itself, loads it and hands it control with the
// command line. The options themselves (and -help) belong to the library's application framework.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/app/host_args.h"

namespace {

constexpr const char* kLibraryName = "libtessera.so";

// The folder of the running program; empty when the system cannot say.
std::string ProgramFolder() {
    std::vector<char> path(4096);
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) {
        return {};
    }
    std::string folder(path.data(), static_cast<std::size_t>(length));
    const auto slash = folder.rfind('/');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

bool IsFile(const std::string& path) {
    return access(path.c_str(), R_OK) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = ProgramFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "tessera: cannot find the folder of this program\n");
        return tessera::platform::app::kExitHostFailure;
    }
    // Installed, the library sits beside the program; in the build tree one folder up.
    const std::string candidates[] = {folder + "/" + kLibraryName, folder + "/../" + kLibraryName};
    void* library = nullptr;
    std::string tried;
    for (const std::string& path : candidates) {
        if (!IsFile(path)) {
            tried += "\n  " + path + ": not found";
            continue;
        }
        library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library != nullptr) {
            break;
        }
        // The loader's message names the file already.
        const char* error = dlerror();
        tried += "\n  " + (error != nullptr ? std::string(error) : path + ": cannot be loaded");
    }
    if (library == nullptr) {
        std::fprintf(stderr, "tessera: cannot load the engine library %s:%s\n", kLibraryName, tried.c_str());
        return tessera::platform::app::kExitHostFailure;
    }
    using Entry = int (*)(void*);
    auto* entry = reinterpret_cast<Entry>(dlsym(library, "GameMain"));
    if (entry == nullptr) {
        std::fprintf(stderr, "tessera: the engine library has no entry GameMain\n");
        return tessera::platform::app::kExitHostFailure;
    }
    tessera::platform::app::HostArgs args{argc, argv};
    // A bad command line ends the process inside the library with status 2, -help with status 0;
    // otherwise the entry's result is the exit status (host_args.h).
    return entry(&args);
}
