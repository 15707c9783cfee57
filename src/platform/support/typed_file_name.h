#pragma once
// A name the user typed for a file of one folder (a saved game, a replay), made the file's name
// without its extension. A name can only ever name a file directly inside that folder:
// separators, a leading dot and ".." are refused rather than cleaned away, and so is every
// character some file system does not take, so that the files can move between systems.

#include <cstddef>
#include <string>

namespace tessera::platform::support {

// What the length limit of a name counts. Either way the name is cut only between characters:
// a cut inside a multi-byte character would leave a broken name.
enum class NameLength { kCharacters, kBytes };

// The typed name without surrounding blanks, cut to `limit` characters or bytes (and the blanks
// the cut uncovers taken off); empty when that is empty, starts with a dot, holds "..", a
// control character, a separator or one of : * ? " < > |.
std::string CleanTypedFileName(const std::string& typed, std::size_t limit, NameLength unit);

}  // namespace tessera::platform::support
