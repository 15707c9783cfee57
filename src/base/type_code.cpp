#include "base/type_code.h"

namespace tessera {

void CodeToString(TypeCode code, char* buffer) {
    int length = 0;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((code >> shift) & 0xFF);
        // Leading zero bytes are padding; after the first character every byte is written, so
        // an inner zero byte terminates the text early.
        if (c == '\0' && length == 0) continue;
        buffer[length++] = c;
    }
    buffer[length] = '\0';
}

void CodeToChars(const TypeCode code, char* buffer) {
    for (int i = 0; i < 4; ++i) buffer[i] = static_cast<char>((code >> (8 * i)) & 0xFF);
    buffer[4] = '\0';
}

}  // namespace tessera
