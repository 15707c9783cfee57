/*
 * Writes messages oldest first, then clears, so a second flush writes nothing.
 */
#include "model/model_load_log.h"

#include "base/message_log.h"

namespace tessera {

void ModelLoadLog::Flush() {
    for (const auto& [level, text] : messages_) LogMessage(text.c_str(), level);
    messages_.clear();
}

}  // namespace tessera
