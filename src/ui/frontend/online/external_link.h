#pragma once
// Opening a web address the online service gave (a banner's) in the system's browser: only
// http and https addresses without blanks or control characters, handed to xdg-open as its one
// argument, started without a shell. Tests (and a run with TESSERA_NO_EXTERNAL_LINKS set)
// replace the opener, so that nothing starts.

#include <functional>
#include <string>

namespace tessera::frontend {

// An http or https address of printable characters without blanks, at most 255 characters.
bool IsOpenableAddress(const std::string& address);

// True when the address was handed to the opener; false when it is refused or cannot start.
bool OpenExternalLink(const std::string& address);

using LinkOpener = std::function<bool(const std::string& address)>;
// Replaces the opener (null: the system's again).
void SetLinkOpener(LinkOpener opener);

}  // namespace tessera::frontend
