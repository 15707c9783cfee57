#pragma once
// The name a player types for a saved game, made into a file name of the saves folder. A name
// can only ever name a file directly inside that folder: separators, a leading dot and ".." are
// refused rather than cleaned away.

#include <string>

namespace tessera {

// The typed name cut to its first 40 characters with surrounding blanks taken off; empty when
// it is empty, holds a character no file name may hold (a separator, a colon, a control
// character, one of * ? " < > |), starts with a dot or holds "..".
std::string CleanSaveName(const std::string& typed);

// The saves folder under the base directory, ending in '/'; empty when there is no base
// directory or the path would be longer than 260 bytes.
std::string SavesFolderPath();
// The full path of the cleaned name's file in the saves folder (the extension appended); empty
// for a name that does not clean or a path longer than 260 bytes.
std::string SavedGamePathOf(const std::string& typed);
// The file's name without its folder part (up to the last separator) and its extension (from
// the first dot): what the saved-game list shows.
std::string SaveNameOfPath(const std::string& path);

}  // namespace tessera
