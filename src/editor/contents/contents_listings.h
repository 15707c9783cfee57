#pragma once
// The nine builders of the contents trees: from the current map, which groups exist, what each
// counts, which entries hang below which, and where the triggers that use an object are listed.

#include <cstdint>

#include "editor/contents/contents_entry.h"

namespace tessera {

class MapDocument;
class TriggerReferenceIndex;
class TriggerSet;

enum ListingKind : int {
    kListingUnits = 0,
    kListingItems = 1,
    kListingDoodads = 2,
    kListingRegions = 3,
    kListingCameras = 4,
    kListingTriggers = 5,
    kListingFunctions = 6,
    kListingVariables = 7,
    kListingSounds = 8,
};
inline constexpr int kListingCount = 9;

struct ListingSources {
    MapDocument* document = nullptr;
    TriggerSet* triggers = nullptr;
};

// The reference kinds a listing shows, as the index's mask.
std::uint32_t ListingReferenceMask(int listing);
// Rebuilds the index for the listing, then fills the root's children, label and count.
void BuildContentsListing(int listing, const ListingSources& sources, TriggerReferenceIndex& index,
                          ContentsEntry& root);
// The label and icon of a non-group entry, from the map.
void SetEntryTexts(ContentsEntry& entry, const ListingSources& sources);
// The tab that lists entries of the kind as their own; -1 for none. A drop item's is the items tab.
int TabOfEntryKind(std::int32_t kind);

}  // namespace tessera
