/*
 * Keeps a replaceable preload function, with a default that opens a plain file only to tell the
 * system that its pages will be wanted soon.
 */
#include "gfx/images/file_preload.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "platform/support/archives.h"
#include "platform/support/files.h"

namespace tessera {

namespace {

FilePreloadCall& Call() {
    // Never null, because SetFilePreloadCall turns null into the default, so it can be called
    // without a check.
    static FilePreloadCall call = &PreloadFileAhead;
    return call;
}

}  // namespace

void PreloadFileAhead(const char* const name) {
    if (name == nullptr || *name == '\0' || platform::support::ArchiveFileExists(name)) return;
    const std::string path = platform::support::FindPathNoCase(name);
    if (path.empty()) return;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::posix_fadvise(fd, 0, 0, POSIX_FADV_WILLNEED);
    ::close(fd);
}

void SetFilePreloadCall(const FilePreloadCall call) {
    Call() = call != nullptr ? call : &PreloadFileAhead;
}

FilePreloadCall GetFilePreloadCall() {
    return Call();
}

}  // namespace tessera
