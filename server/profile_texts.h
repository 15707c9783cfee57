#pragma once
// A user's profile texts as the service hands them out and takes them in: the texts are named by
// the keys of protocol::kProfileTextKeys. Anyone may read them; only the account's owner changes
// the first two, and nobody through the service changes the third (the title the operator gives).

#include <optional>
#include <vector>

#include "protocol/online_messages.h"
#include "storage.h"

namespace tessera::online {

// The account's texts of the keys in the order asked; an unknown key has an empty text. The
// status is the caller's to fill.
protocol::ProfileTexts ProfileTextsOf(const AccountRecord& account,
                                      const std::vector<protocol::ProfileTextKey>& keys);

// The change the owner's texts ask for; none when a text is not the owner's to change (the title,
// or a key the service has no text of) or when there is no text.
std::optional<ProfileTextChange> OwnerProfileChange(const std::vector<protocol::ProfileText>& texts);

}  // namespace tessera::online
