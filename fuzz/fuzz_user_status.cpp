// A user status text as the online service reports it (the input up to its first zero byte):
// the parser never reads past the text and keeps the tag within its width.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ui/frontend/online/user_status.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera::frontend;
    const std::string text(reinterpret_cast<const char*>(data), size);
    UserEntry entry;
    ParseUserStatus(text.c_str(), entry);
    if (strnlen(entry.tag.data(), entry.tag.size()) >= entry.tag.size()) std::abort();
    return 0;
}
