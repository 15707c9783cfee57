// The host programs: each finds libtessera.so beside itself, loads it and hands its entry (the
// game's or the editor's, named by the build) control with the command line. The options themselves
// (and -help) belong to the library.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/app/host_args.h"

namespace {

constexpr const char* kLibraryName = "libtessera.so";
constexpr const char* kEntryName = TESSERA_HOST_ENTRY;
constexpr const char* kProgramName = TESSERA_HOST_PROGRAM;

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
        std::fprintf(stderr, "%s: cannot find the folder of this program\n", kProgramName);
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
        std::fprintf(stderr, "%s: cannot load the engine library %s:%s\n", kProgramName, kLibraryName,
                     tried.c_str());
        return tessera::platform::app::kExitHostFailure;
    }
    using Entry = int (*)(void*);
    auto* entry = reinterpret_cast<Entry>(dlsym(library, kEntryName));
    if (entry == nullptr) {
        std::fprintf(stderr, "%s: the engine library has no entry %s\n", kProgramName, kEntryName);
        return tessera::platform::app::kExitHostFailure;
    }
    tessera::platform::app::HostArgs args{argc, argv};
    // A bad command line ends the process inside the library with status 2, -help with status 0;
    // otherwise the entry's result is the exit status (host_args.h).
    return entry(&args);
}
