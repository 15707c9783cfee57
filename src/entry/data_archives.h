#pragma once
// The data archives: the base archive, the second, the optional third behind a marker file, and
// one selectable set archive.

#include <optional>

namespace tessera {

// 1, or 0 after showing the failure message (the base archive did not open).
int OpenDataArchives();
// Closes every open archive (set, third, second, base) and forgets the chosen set.
void CloseDataArchives();
// 1 on success or when nothing had to change; 0 when the set's archive failed to open. Sets 0
// and 1 have an archive; 2 and any other value mean none.
int SelectDataArchiveSet(int set);
// The set last selected; none before the first selection or after a failed one.
std::optional<int> GetCurrentArchiveSet();

}  // namespace tessera
